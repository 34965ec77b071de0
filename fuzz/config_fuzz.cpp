// Fuzz target: the machine's configuration with arbitrary variable values.
//
// Input: records separated by NUL bytes; a record's first byte picks the
// variable (modulo the number of names), the rest is its value. Example:
// "\x00C=/tmp\0\x0bheadless" sets VRX_DRIVES="C=/tmp" and VRX_MEMORY="headless".
// Either a configuration comes back that the machine can use, or an error.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/config.h"

namespace {

const char* const names[] = {"VRX_DRIVES", "VRX_FRONTEND", "VRX_KEYS", "VRX_SCREENS", "VRX_LPT1",
                             "VRX_LPT2",   "VRX_LPT3",     "VRX_COM1", "VRX_COM2",    "VRX_COM3",
                             "VRX_COM4",   "VRX_MEMORY",   "VRX_BELL", "VRX_BLINK",   "ESCDELAY",
                             "VRX_FAULTS", "VRX_START_DRIVE"};
constexpr size_t name_count = sizeof names / sizeof names[0];

void check(const vrx::machine::ConfigResult& result) {
    if (result.config.has_value() == !result.error.empty()) std::abort();
    if (!result.config) return;
    const vrx::machine::Config& config = *result.config;
    bool has_c = false;
    for (size_t i = 0; i < config.drives.size(); ++i) {
        const vrx::machine::DriveMapping& d = config.drives[i];
        if (d.letter < 'A' || d.letter > 'Z' || d.host_root.empty() || d.host_root[0] != '/') std::abort();
        for (size_t j = 0; j < i; ++j)
            if (config.drives[j].letter == d.letter) std::abort();
        has_c = has_c || d.letter == 'C';
        // A drive that takes diskettes has two or more, the first in it.
        if (d.diskettes.size() == 1 || (!d.diskettes.empty() && d.diskettes[0] != d.host_root)) std::abort();
        for (const std::string& diskette : d.diskettes)
            if (diskette.empty() || diskette[0] != '/') std::abort();
    }
    if (!has_c) std::abort();
    bool start_mapped = false;
    for (const auto& d : config.drives) start_mapped = start_mapped || d.letter == config.current_drive;
    if (!start_mapped) std::abort();
    if (config.arena_kib != 0 && (config.arena_kib < 16 || config.arena_kib > 600)) std::abort();
    if (config.esc_delay_ms < 0 || config.esc_delay_ms > 10000) std::abort();
    if (config.frontend == vrx::machine::FrontendKind::console) std::abort();  // never from the environment
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string start_dir = std::filesystem::temp_directory_path().string();
    std::vector<std::pair<std::string, std::string>> vars;
    size_t at = 0;
    while (at < size) {
        size_t end = at;
        while (end < size && data[end] != 0) ++end;
        if (end > at)
            vars.emplace_back(names[data[at] % name_count],
                              std::string(reinterpret_cast<const char*>(data + at + 1), end - at - 1));
        at = end + 1;
    }
    check(vrx::machine::parse_config(start_dir, vars));
    return 0;
}
