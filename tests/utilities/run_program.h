// Running a built program as a process for whole-program tests: its
// environment, standard input given, standard output and error collected,
// with a time limit so that a test never hangs.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vrx::test {

struct ProgramRun {
    int status = -1;  // exit status; -1 when killed at the time limit or not started
    std::string out, err;
};

// With input_once_shown, the input is given only once standard output
// holds that text, as a person answers a question once it is asked.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& environment,
                       const std::string& input,
                       std::chrono::seconds limit = std::chrono::seconds(120),
                       const std::string& input_once_shown = {});

// A fresh temporary directory, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& tag);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

std::string read_host_file(const std::filesystem::path& path);
void write_host_file(const std::filesystem::path& path, const std::string& bytes);
// The file in dir whose name matches ignoring case (DOS names are
// case-insensitive); empty when there is none.
std::filesystem::path find_ignoring_case(const std::filesystem::path& dir, const std::string& name);
// The names of the files in dir, upper-cased and sorted.
std::vector<std::string> upper_names(const std::filesystem::path& dir);
// The lines of a file the system writes; a failure of the test when one
// does not end in CR LF.
std::vector<std::string> crlf_lines(const std::string& bytes);

}  // namespace vrx::test
