// An installed system for the whole-program tests, made as the run command
// makes it: scripts/install_system.sh runs this build's installer on its
// distribution diskettes with the checked-in full installation's keys.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vrx::test {

inline std::filesystem::path program_build_dir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// Installs into dir (made if missing, or refreshed when it holds an
// installation). True when the script succeeded; otherwise *errors (when
// given) holds what it wrote, the installer's last screen.
inline bool install_system(const std::filesystem::path& dir, std::string* errors = nullptr) {
    char pattern[] = "/tmp/vrx-install-errors-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    const std::string command = std::string(VRX_SOURCE_DIR) + "/scripts/install_system.sh '" + dir.string() + "' '" +
                                program_build_dir().string() + "' >/dev/null 2>" + pattern;
    const bool done = std::system(command.c_str()) == 0;
    if (errors) {
        std::ifstream in(pattern);
        std::stringstream text;
        text << in.rdbuf();
        *errors = text.str();
    }
    std::filesystem::remove(pattern);
    return done;
}

}  // namespace vrx::test
