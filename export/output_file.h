// A file written under a side name in its folder and renamed over its own
// name only when complete, so that the name holds the old file or the new
// one, whole, at every moment.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace vrx::exporter {

class OutputFile {
public:
    explicit OutputFile(std::filesystem::path path);
    ~OutputFile();  // a file not committed is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool ok() const { return file_ != nullptr && error_.empty(); }
    const std::string& error() const { return error_; }
    // The side file, for writing; null when it could not be made.
    std::FILE* stream() { return file_; }
    // Flushes it to the disk and renames it over the name.
    bool commit();

private:
    std::filesystem::path path_, side_;
    std::FILE* file_ = nullptr;
    std::string error_;
};

}  // namespace vrx::exporter
