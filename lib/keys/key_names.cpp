// Key names: control characters by the control-name table, extended keys
// by the scan-code table, every other character as itself.
#include "lib/keys/key_names.h"

#include <array>
#include <string_view>

#include "lib/keys/keys_context.h"

namespace vrx {

namespace {

using machine::FarPtr;

std::string control_name(uint8_t c) {
    switch (c) {
    case 8: return "Bs";
    case 9: return "Tb";
    case 13: return "Cr";
    case 27: return "Esc";
    case 28: return "^\\";
    case 29: return "^]";
    case 30: return "^6";
    case 31: return "^-";
    case 20: return " ^T";  // three characters: a blank before the caret
    default: return std::string{'^', char('A' + c - 1)};
    }
}

// Names by scan code from 0x10 to 0x84; "" where a scan code has none.
constexpr std::array<std::string_view, 0x85 - 0x10> scan_names = {
    // 0x10 - 0x1F: the Alt-letter keys of the top letter row, then Alt-A
    "aQ", "aW", "aE", "aR", "aT", "aY", "aU", "aI", "aO", "aP", "", "", "", "", "aA", "aS",
    // 0x20 - 0x2F: the rest of the middle row, then Alt-Z ...
    "aD", "aF", "aG", "aH", "aJ", "aK", "aL", "", "", "", "", "", "aZ", "aX", "aC", "aV",
    // 0x30 - 0x3F: Alt-B, N, M; 0x39 the space bar; 0x3B F1 ...
    "aB", "aN", "aM", "", "", "", "", "", "", " ", "", "F1", "F2", "F3", "F4", "F5",
    // 0x40 - 0x4F: F6 to F10, then the cursor pad
    "F6", "F7", "F8", "F9", "F10", "", "", "Hm", "Up", "PU", "", "Lt", "", "Rt", "", "En",
    // 0x50 - 0x5F: Down, PgDn, Ins, Del; Shift-F1 to Shift-F10; Ctrl-F1, Ctrl-F2
    "Dn", "PD", "In", "De", "sF1", "sF2", "sF3", "sF4", "sF5", "sF6", "sF7", "sF8", "sF9", "sF10", "^F1", "^F2",
    // 0x60 - 0x6F: Ctrl-F3 to Ctrl-F10, Alt-F1 to Alt-F8
    "^F3", "^F4", "^F5", "^F6", "^F7", "^F8", "^F9", "^F10", "aF1", "aF2", "aF3", "aF4", "aF5", "aF6", "aF7", "aF8",
    // 0x70 - 0x7F: Alt-F9, Alt-F10, -, Ctrl-Left ... Ctrl-Home, Alt-1 to Alt-8
    "aF9", "aF10", "", "^Lt", "^Rt", "^En", "^PD", "^Hm", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8",
    // 0x80 - 0x84: Alt-9, Alt-0, Alt-minus, Alt-equals, Ctrl-PgUp
    "a9", "a0", "a-", "a=", "^PU",
};

// Bounds a walk over a far string that lacks its ending 0.
constexpr uint16_t max_walk = 0x7FFF;

}  // namespace

std::string key_name(uint16_t code) {
    uint8_t low = uint8_t(code);
    if (low >= 32) return std::string(1, char(low));
    if (low != 0) return control_name(low);
    uint8_t scan = uint8_t(code >> 8);
    if (scan < 0x10 || scan > 0x84) return {};
    return std::string(scan_names[scan - 0x10]);
}

uint16_t macro_width(std::span<const uint16_t> codes) {
    uint16_t width = 0;
    for (uint16_t code : codes) {
        if (code == 0) break;
        width = uint16_t(width + key_name(code).size());
    }
    return width;
}

uint16_t macro_width(KeysContext& ctx, FarPtr string) {
    uint16_t width = 0;
    for (uint16_t i = 0; i < max_walk; ++i) {
        uint16_t code = ctx.machine.memory.read16(string.plus(uint16_t(2 * i)));
        if (code == 0) break;
        width = uint16_t(width + key_name(code).size());
    }
    return width;
}

uint16_t macro_length(KeysContext& ctx, FarPtr string) {
    uint16_t n = 0;
    while (n < max_walk && ctx.machine.memory.read16(string.plus(uint16_t(2 * n))) != 0) ++n;
    return n;
}

void copy_macro(KeysContext& ctx, FarPtr destination, FarPtr source) {
    uint16_t n = macro_length(ctx, source);
    ctx.machine.memory.copy(destination, source, size_t(2) * (n + 1));
}

}  // namespace vrx
