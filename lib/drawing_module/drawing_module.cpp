// Finding and opening the drawing module.
#include "lib/drawing_module/drawing_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>

#include "platform/program_about.h"

namespace vrx::drawing {

namespace {

// The folder of the running program, with its final slash; empty when
// the kernel does not tell it.
std::string program_folder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || size_t(length) >= sizeof path) return {};
    const std::string_view whole(path, size_t(length));
    return std::string(whole.substr(0, whole.rfind('/') + 1));
}

std::mutex opening;
const DrawingEntries* opened = nullptr;  // written under `opening` only

}  // namespace

const DrawingEntries* open_drawing_module(const std::string& path, std::string& problem) {
    // Its symbols stay its own (RTLD_LOCAL), and a library it needs that is
    // missing is told here, not at the first call of an entry (RTLD_NOW).
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* error = dlerror();
        problem = error ? error : path + ": cannot be loaded";
        return nullptr;
    }
    using Table = const DrawingEntries* (*)();
    const auto table = reinterpret_cast<Table>(dlsym(module, drawing_entries_symbol));
    const DrawingEntries* entries = table ? table() : nullptr;
    if (!entries) {
        problem = path + ": no " + drawing_entries_symbol;
    } else if (entries->interface != drawing_interface || machine::vrx_version() != entries->version) {
        problem = path + ": made by another build (version " + entries->version + ", interface " +
                  std::to_string(entries->interface) + ")";
        entries = nullptr;
    }
    // A module taken stays open for the process, as its table is handed out.
    if (!entries) dlclose(module);
    return entries;
}

const DrawingEntries* drawing_entries() {
    std::lock_guard lock(opening);
    if (opened) return opened;
    const std::string folder = program_folder();
    std::string problem;
    for (const char* relative : {VRX_DRAWING_MODULE_NAME, VRX_DRAWING_MODULE_FROM_PROGRAM "/" VRX_DRAWING_MODULE_NAME})
        if ((opened = open_drawing_module(folder + relative, problem))) break;
    return opened;
}

}  // namespace vrx::drawing
