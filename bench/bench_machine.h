// The machines the benchmarks time the library on: a scratch folder as
// drive C:, removed with it, and a started machine on it with a library
// context as start-up leaves it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "lib/utilities/utilities_context.h"
#include "lib/screen/screen_ops.h"
#include "platform/frontend/frontend.h"
#include "platform/machine.h"
#include "platform/terminal/run_on_machine.h"

namespace vrx::bench {

// A new folder under the temporary directory ("vrx-list-bench" gives
// /tmp/vrx-list-bench-XXXXXX), removed with everything in it.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string host(const std::string& name) const { return (std::filesystem::path(root) / name).string(); }

    std::string root;
};

// A headless machine with the folder as drive C: (not yet started).
inline std::unique_ptr<machine::Machine> machine_on(const std::string& root) {
    machine::Config config;
    config.frontend = machine::FrontendKind::headless;
    config.drives.push_back(machine::DriveMapping{'C', root});
    return std::make_unique<machine::Machine>(config, machine::make_frontend(config));
}

// A started machine on the folder with a library context.
struct LibraryMachine {
    explicit LibraryMachine(const std::string& root) : machine(machine_on(root)) {
        machine->start();
        ctx = std::make_unique<Context>(*machine);
        fill_screen_op_table(*ctx);
    }
    ~LibraryMachine() {
        ctx.reset();
        machine->stop();
    }
    LibraryMachine(const LibraryMachine&) = delete;
    LibraryMachine& operator=(const LibraryMachine&) = delete;

    std::unique_ptr<machine::Machine> machine;
    std::unique_ptr<Context> ctx;
};

}  // namespace vrx::bench
