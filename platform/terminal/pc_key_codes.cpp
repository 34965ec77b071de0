// The US keyboard's scan codes and the BIOS key words built from them.
#include "platform/terminal/pc_key_codes.h"

#include <array>
#include <string_view>

namespace vrx::machine::pc_keys {

namespace {

// Each row: the characters of one key row, lower and upper, and the scan
// code of the row's first key; the row's keys have consecutive codes.
struct KeyRow {
    std::string_view plain, shifted;
    uint8_t first_scan;
};

constexpr std::array<KeyRow, 5> key_rows{{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
    {" ", " ", 0x39},
}};

bool is_letter(uint8_t c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

std::optional<uint16_t> word(uint8_t scan, uint8_t character) {
    return uint16_t(scan << 8 | character);
}

// Alt with a digit, minus or equals: the codes 0x78 to 0x83 of the top row.
std::optional<uint16_t> alt_top_row(uint8_t c) {
    if (c >= '1' && c <= '9') return word(uint8_t(0x78 + (c - '1')), 0);
    if (c == '0') return word(0x81, 0);
    if (c == '-') return word(0x82, 0);
    if (c == '=') return word(0x83, 0);
    return std::nullopt;
}

std::optional<uint16_t> control_of(uint8_t c) {
    if (is_letter(c)) return word(scan_code_of(c), uint8_t(c & 0x1F));
    switch (c) {
    case '[': return word(0x1A, 0x1B);
    case '\\': return word(0x2B, 0x1C);
    case ']': return word(0x1B, 0x1D);
    case '6': case '^': return word(0x07, 0x1E);
    case '-': case '_': return word(0x0C, 0x1F);
    case '2': case '@': case ' ': return word(0x03, 0x00);
    default: return std::nullopt;
    }
}

}  // namespace

uint8_t scan_code_of(uint8_t ascii) {
    for (const KeyRow& row : key_rows) {
        size_t at = row.plain.find(char(ascii));
        if (at == std::string_view::npos) at = row.shifted.find(char(ascii));
        if (at != std::string_view::npos) return uint8_t(row.first_scan + at);
    }
    return 0;
}

std::optional<uint16_t> character_key(uint8_t c, int modifiers) {
    if (modifiers & alt) {
        if (is_letter(c)) return word(scan_code_of(c), 0);
        return alt_top_row(c);
    }
    if (modifiers & ctrl) return control_of(c);
    if (c >= 0x80) return word(0, c);
    // Control characters as the terminal sends them for Ctrl and a key.
    if (c < 0x20) {
        switch (c) {
        case 0x00: return word(0x03, 0x00);
        case 0x08: return word(0x0E, 0x08);
        case 0x09: return word(0x0F, 0x09);
        case 0x0A: return word(0x1C, 0x0A);
        case 0x0D: return word(0x1C, 0x0D);
        case 0x1B: return word(0x01, 0x1B);
        default: break;
        }
        if (c <= 0x1A) return word(scan_code_of(uint8_t('a' + c - 1)), c);
        return control_of(uint8_t(c + 0x40));
    }
    if (c == 0x7F) return word(0x0E, 0x08);  // DEL is the Backspace key
    return word(scan_code_of(c), c);
}

std::optional<uint16_t> special_key(Special key, int modifiers) {
    using S = Special;
    const bool with_alt = modifiers & alt, with_ctrl = modifiers & ctrl,
               with_shift = modifiers & shift;
    if (key >= S::f1 && key <= S::f10) {
        int n = int(key) - int(S::f1);
        if (with_alt) return word(uint8_t(0x68 + n), 0);
        if (with_ctrl) return word(uint8_t(0x5E + n), 0);
        if (with_shift) return word(uint8_t(0x54 + n), 0);
        return word(uint8_t(0x3B + n), 0);
    }
    if (key == S::f11 || key == S::f12) return std::nullopt;  // extended keystrokes only
    switch (key) {
    case S::enter:
        if (with_alt) return std::nullopt;
        return word(0x1C, with_ctrl ? 0x0A : 0x0D);
    case S::escape:
        if (with_alt) return std::nullopt;
        return word(0x01, 0x1B);
    case S::tab:
        if (with_alt || with_ctrl) return std::nullopt;
        return word(0x0F, with_shift ? 0x00 : 0x09);
    case S::backspace:
        if (with_alt) return std::nullopt;
        return word(0x0E, with_ctrl ? 0x7F : 0x08);
    default: break;
    }
    // The navigation keys: Shift changes nothing; Ctrl has codes for six of
    // them; Alt has none.
    struct Nav { S key; uint8_t plain, with_ctrl; };
    static constexpr std::array<Nav, 10> nav{{
        {S::up, 0x48, 0}, {S::down, 0x50, 0}, {S::left, 0x4B, 0x73}, {S::right, 0x4D, 0x74},
        {S::home, 0x47, 0x77}, {S::end, 0x4F, 0x75}, {S::page_up, 0x49, 0x84},
        {S::page_down, 0x51, 0x76}, {S::insert, 0x52, 0}, {S::del, 0x53, 0},
    }};
    for (const Nav& n : nav) {
        if (n.key != key) continue;
        if (with_alt) return std::nullopt;
        if (with_ctrl) return n.with_ctrl ? word(n.with_ctrl, 0) : std::nullopt;
        return word(n.plain, 0);
    }
    return std::nullopt;
}

}  // namespace vrx::machine::pc_keys
