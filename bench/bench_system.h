// An installed system in a scratch folder, as the run command makes it
// (scripts/install_system.sh with this build's installer), removed with
// the folder: for the benchmarks that run the vrx program itself.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vrx::bench {

struct InstalledSystem {
    InstalledSystem(const std::string& source_dir, const std::string& build_dir, const std::string& prefix) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) return;
        scratch = pattern;
        dir = scratch / "system";
        const std::string install =
            source_dir + "/scripts/install_system.sh '" + dir.string() + "' '" + build_dir + "' >/dev/null";
        ok = std::system(install.c_str()) == 0;
    }
    ~InstalledSystem() {
        std::error_code ignored;
        if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
    }
    InstalledSystem(const InstalledSystem&) = delete;
    InstalledSystem& operator=(const InstalledSystem&) = delete;

    std::filesystem::path scratch, dir;
    bool ok = false;
};

}  // namespace vrx::bench
