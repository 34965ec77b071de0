// The output's side file: made beside the output with mkstemp, given the
// mode a new file gets (the umask's), synced and renamed in.
#include "export/output_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vrx::exporter {

OutputFile::OutputFile(std::filesystem::path path) : path_(std::move(path)) {
    std::filesystem::path folder = path_.parent_path();
    std::string pattern = (folder.empty() ? std::filesystem::path(".") : folder) / ("." + path_.filename().string() + ".XXXXXX");
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    side_ = pattern;
    mode_t mask = umask(0);
    umask(mask);
    struct stat old {};
    // A file replaced keeps its mode; a new one has the umask's.
    fchmod(fd, stat(path_.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~mask));
    file_ = fdopen(fd, "wb");
    if (!file_) {
        error_ = std::strerror(errno);
        close(fd);
    }
}

OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
    if (!side_.empty()) unlink(side_.c_str());
}

bool OutputFile::commit() {
    if (!ok()) return false;
    bool written = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
    int saved = errno;
    bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed) {
        error_ = std::strerror(written ? errno : saved);
        return false;
    }
    if (std::rename(side_.c_str(), path_.c_str()) != 0) {
        error_ = std::strerror(errno);
        return false;
    }
    side_.clear();
    // The folder's entry on the disk too.
    std::filesystem::path folder = path_.parent_path();
    int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

}  // namespace vrx::exporter
