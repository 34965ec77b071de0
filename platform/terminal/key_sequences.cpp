// Tables of the escape sequences that terminals send for keys, and the
// parsers of CSI and SS3 sequences that look keys up in them.
#include "platform/terminal/key_sequences.h"

#include <array>
#include <string>
#include <vector>

#include "platform/frontend/cp437.h"
#include "platform/terminal/pc_key_codes.h"

namespace vrx::machine::key_sequences {

namespace {

using pc_keys::Special;
using Status = Parsed::Status;

constexpr char esc = 0x1B;
constexpr size_t longest_sequence = 64;  // longer CSI strings are noise

Parsed event_of(std::optional<uint16_t> word, size_t length) {
    if (!word) return Parsed{Status::ignored, length};
    return Parsed{Status::event, length, KeyEvent{KeyEvent::Kind::key, *word}};
}

Parsed special(Special key, int modifiers, size_t length) {
    return event_of(pc_keys::special_key(key, modifiers), length);
}

// Final bytes shared by CSI and SS3: cursor keys and F1-F4.
std::optional<Special> letter_key(char final) {
    switch (final) {
    case 'A': return Special::up;
    case 'B': return Special::down;
    case 'C': return Special::right;
    case 'D': return Special::left;
    case 'H': return Special::home;
    case 'F': return Special::end;
    case 'P': return Special::f1;
    case 'Q': return Special::f2;
    case 'R': return Special::f3;
    case 'S': return Special::f4;
    default: return std::nullopt;
    }
}

// rxvt's lower-case finals: Shift (CSI) or Ctrl (SS3) with an arrow.
std::optional<Special> rxvt_arrow(char final) {
    switch (final) {
    case 'a': return Special::up;
    case 'b': return Special::down;
    case 'c': return Special::right;
    case 'd': return Special::left;
    default: return std::nullopt;
    }
}

struct TildeKey {
    int number;
    Special key;
    int modifiers;
};

// "\e[<number>~": VT220 editing keys and function keys, shared by xterm,
// VTE, Konsole, kitty, tmux, rxvt and the Linux console.
constexpr std::array<TildeKey, 20> tilde_keys{{
    {1, Special::home, 0},   {2, Special::insert, 0}, {3, Special::del, 0},
    {4, Special::end, 0},    {5, Special::page_up, 0}, {6, Special::page_down, 0},
    {7, Special::home, 0},   {8, Special::end, 0},  // rxvt
    {11, Special::f1, 0},    {12, Special::f2, 0},  {13, Special::f3, 0},
    {14, Special::f4, 0},    {15, Special::f5, 0},  {17, Special::f6, 0},
    {18, Special::f7, 0},    {19, Special::f8, 0},  {20, Special::f9, 0},
    {21, Special::f10, 0},   {23, Special::f11, 0}, {24, Special::f12, 0},
}};

// The shifted function keys as F13 and up: the Linux console numbers
// Shift-F1..F8 from 25, rxvt Shift-F1..F10 from 23 (so its F11, F12 are
// Shift-F1, F2).
constexpr std::array<int, 8> linux_shifted{25, 26, 28, 29, 31, 32, 33, 34};
constexpr std::array<int, 10> rxvt_shifted{23, 24, 25, 26, 28, 29, 31, 32, 33, 34};

std::optional<std::pair<Special, int>> tilde_key(int number, TerminalFlavour flavour) {
    if (flavour == TerminalFlavour::rxvt) {
        for (size_t i = 0; i < rxvt_shifted.size(); ++i)
            if (rxvt_shifted[i] == number)
                return std::pair{Special(int(Special::f1) + int(i)), pc_keys::shift};
    } else {
        for (size_t i = 0; i < linux_shifted.size(); ++i)
            if (linux_shifted[i] == number)
                return std::pair{Special(int(Special::f1) + int(i)), pc_keys::shift};
    }
    for (const TildeKey& k : tilde_keys)
        if (k.number == number) return std::pair{k.key, k.modifiers};
    return std::nullopt;
}

// A modifier parameter: 1 + bits (Shift 1, Alt 2, Ctrl 4; kitty adds Super,
// Hyper, Meta, Caps Lock and Num Lock above, which the PC has no use for).
int modifier_bits(int parameter) {
    if (parameter < 2) return 0;
    return (parameter - 1) & (pc_keys::shift | pc_keys::alt | pc_keys::ctrl);
}

struct Csi {
    char private_marker = 0;  // '?', '>', '<', '=' before the parameters
    std::vector<std::vector<int>> params;  // ';'-separated, each ':'-separated
    char final = 0;
    int param(size_t i, int fallback) const {
        return i < params.size() && !params[i].empty() && params[i][0] >= 0 ? params[i][0] : fallback;
    }
    int sub(size_t i, size_t j, int fallback) const {
        return i < params.size() && j < params[i].size() && params[i][j] >= 0 ? params[i][j] : fallback;
    }
};

// Reads "<marker><params><intermediates><final>" from `at`; the length read,
// or 0 when the bytes end first, or npos when the bytes are no sequence.
size_t read_csi(std::string_view bytes, size_t at, Csi& csi) {
    size_t i = at;
    if (i < bytes.size() && (bytes[i] == '?' || bytes[i] == '>' || bytes[i] == '<' || bytes[i] == '='))
        csi.private_marker = bytes[i++];
    csi.params.assign(1, {});
    csi.params.back().push_back(-1);
    for (; i < bytes.size(); ++i) {
        if (i - at > longest_sequence) return std::string_view::npos;
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= '0' && c <= '9') {
            int& v = csi.params.back().back();
            v = (v < 0 ? 0 : v) * 10 + (c - '0');
            if (v > 0x10FFFF) v = 0x10FFFF;
        } else if (c == ';') {
            csi.params.push_back({-1});
        } else if (c == ':') {
            csi.params.back().push_back(-1);
        } else if (c >= 0x20 && c <= 0x2F) {
            // intermediate bytes: none of the key sequences use them
        } else if (c >= 0x40 && c <= 0x7E) {
            csi.final = char(c);
            return i + 1;
        } else {
            return std::string_view::npos;
        }
    }
    return 0;
}

Parsed interpret_csi(const Csi& csi, size_t length, int extra, const KeyDecoderOptions& options) {
    if (csi.private_marker == '?' && csi.final == 'u')
        return Parsed{Status::event, length, KeyEvent{KeyEvent::Kind::kitty_reply, 0}};
    if (csi.private_marker == '?' && csi.final == 'c') {
        // "\e[?62;4;22c": the terminal's class, then what it has; 4 is sixel.
        uint16_t sixel = 0;
        for (size_t i = 1; i < csi.params.size(); ++i)
            if (csi.param(i, 0) == 4) sixel = 1;
        return Parsed{Status::event, length, KeyEvent{KeyEvent::Kind::attributes, sixel}};
    }
    if (csi.private_marker) return Parsed{Status::ignored, length};
    int modifiers = modifier_bits(csi.param(1, 1)) | extra;
    const bool plain = csi.params.size() < 2;
    auto console = [&](int mods) {
        if (plain && options.flavour == TerminalFlavour::linux_console && options.console_modifiers)
            mods |= options.console_modifiers();
        return mods;
    };
    if (auto key = letter_key(csi.final)) return special(*key, console(modifiers), length);
    if (auto key = rxvt_arrow(csi.final)) return special(*key, modifiers | pc_keys::shift, length);
    switch (csi.final) {
    case 'Z': return special(Special::tab, modifiers | pc_keys::shift, length);
    case 'u': {
        if (csi.sub(1, 1, 1) == 3) return Parsed{Status::ignored, length};  // key release
        return from_code_point(char32_t(csi.param(0, 0)), modifiers);
    }
    case '~': case '^': case '$': case '@': {
        int number = csi.param(0, 0);
        if (number == 27 && csi.final == '~')  // modifyOtherKeys
            return from_code_point(char32_t(csi.param(2, 0)), modifiers);
        auto key = tilde_key(number, options.flavour);
        if (!key) return Parsed{Status::ignored, length};
        int mods = key->second | modifiers;
        if (csi.final == '^') mods |= pc_keys::ctrl;
        if (csi.final == '$') mods |= pc_keys::shift;
        if (csi.final == '@') mods |= pc_keys::ctrl | pc_keys::shift;
        return special(key->first, console(mods), length);
    }
    default: return Parsed{Status::ignored, length};
    }
}

// The application keypad's SS3 finals.
std::optional<char> keypad_character(char final) {
    static constexpr std::string_view finals = "jkmnopqrstuvwxyX";
    static constexpr std::string_view chars = "*+-./0123456789=";
    size_t at = finals.find(final);
    if (at == std::string_view::npos) return std::nullopt;
    return chars[at];
}

Parsed parse_ss3(std::string_view bytes, size_t at, bool at_end, int extra) {
    // Konsole and some others put the modifier between O and the final:
    // "\eO5P" is Ctrl-F1.
    int parameter = 0;
    size_t i = at;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) {
        parameter = bytes[i] == ';' ? 0 : parameter * 10 + (bytes[i] - '0');
        if (++i - at > 8) return Parsed{Status::ignored, i};
    }
    if (i >= bytes.size()) {
        if (at_end) return Parsed{Status::ignored, i};
        return Parsed{Status::incomplete};
    }
    char final = bytes[i];
    size_t length = i + 1;
    int modifiers = modifier_bits(parameter) | extra;
    if (auto key = letter_key(final)) return special(*key, modifiers, length);
    if (auto key = rxvt_arrow(final)) return special(*key, modifiers | pc_keys::ctrl, length);
    if (final == 'M') return special(Special::enter, modifiers, length);
    Parsed p{Status::ignored, length};
    if (auto c = keypad_character(final)) p = from_code_point(char32_t(*c), modifiers);
    p.length = length;
    return p;
}

}  // namespace

Parsed from_code_point(char32_t code, int modifiers) {
    const bool ctrl = modifiers & pc_keys::ctrl, alt = modifiers & pc_keys::alt;
    switch (code) {
    case 27: return special(Special::escape, modifiers, 0);
    case 13: return special(Special::enter, modifiers, 0);
    case 9: return special(Special::tab, modifiers, 0);
    case 8: case 127: return special(Special::backspace, modifiers, 0);
    default: break;
    }
    if (code >= 0xE000 && code <= 0xF8FF) {
        // kitty's private-use codes: the keypad, which the PC reads as
        // digits and operators.
        static constexpr std::string_view keypad = "0123456789./*-+\r=";
        if (code >= 57399 && code < 57399 + keypad.size())
            return from_code_point(char32_t(keypad[code - 57399]), modifiers);
        return Parsed{Status::ignored, 0};
    }
    if (code < 0x80) {
        char32_t lower = (code >= 'A' && code <= 'Z') ? code + 0x20 : code;
        if (ctrl && !alt && lower == 'c')
            return Parsed{Status::event, 0, KeyEvent{KeyEvent::Kind::ctrl_break, 0}};
        if (ctrl && !alt && lower == 'z')
            return Parsed{Status::event, 0, KeyEvent{KeyEvent::Kind::suspend, 0}};
        if (ctrl && !alt && lower == ']') return Parsed{Status::prefix, 0};
        // Alt with a control character: Ctrl-Alt-letter reads as Alt-letter.
        if (code < 0x20 && (alt || ctrl)) code += 0x60;
        return event_of(pc_keys::character_key(uint8_t(code), modifiers), 0);
    }
    std::optional<uint8_t> byte = unicode_to_cp437(code);
    if (!byte) return Parsed{Status::ignored, 0};
    if (*byte >= 0x20 && *byte < 0x7F) return from_code_point(char32_t(*byte), modifiers);
    return event_of(uint16_t(*byte), 0);  // a glyph typed: the character alone, scan code 0
}

Parsed parse_escape(std::string_view bytes, bool at_end, const KeyDecoderOptions& options) {
    auto need_more = [&](Parsed at_end_result) {
        return at_end ? at_end_result : Parsed{Status::incomplete};
    };
    const Parsed lone_escape = special(Special::escape, 0, 1);
    if (bytes.size() < 2) return need_more(lone_escape);
    size_t at = 1;
    int extra = 0;
    if (bytes[1] == esc) {
        // rxvt's Alt: an Esc in front of a whole sequence.
        if (bytes.size() < 3) return need_more(lone_escape);
        if (bytes[2] != '[' && bytes[2] != 'O') return lone_escape;
        at = 2;
        extra = pc_keys::alt;
    }
    const char introducer = bytes[at];
    if (introducer == '[') {
        if (at + 1 < bytes.size() && bytes[at + 1] == '[') {
            // The Linux console's F1-F5: "\e[[A" to "\e[[E".
            if (at + 2 >= bytes.size()) return need_more(Parsed{Status::ignored, bytes.size()});
            char final = bytes[at + 2];
            size_t length = at + 3;
            if (final < 'A' || final > 'E') return Parsed{Status::ignored, length};
            int mods = extra;
            if (options.flavour == TerminalFlavour::linux_console && options.console_modifiers)
                mods |= options.console_modifiers();
            return special(Special(int(Special::f1) + (final - 'A')), mods, length);
        }
        Csi csi;
        size_t end = read_csi(bytes, at + 1, csi);
        if (end == std::string_view::npos) return Parsed{Status::ignored, at + 1};
        if (end == 0) {
            if (at_end) return Parsed{Status::ignored, bytes.size()};
            return Parsed{Status::incomplete};
        }
        Parsed p = interpret_csi(csi, end, extra, options);
        p.length = end;
        return p;
    }
    if (introducer == 'O') {
        if (at + 1 >= bytes.size() && at_end) {
            // Nothing after "\eO": it was Alt-O typed alone.
            if (extra) return Parsed{Status::ignored, bytes.size()};
            Parsed p = from_code_point('o', pc_keys::alt);
            p.length = 2;
            return p;
        }
        return parse_ss3(bytes, at + 1, at_end, extra);
    }
    // Esc in front of a character: Alt with it. A multi-byte character is
    // decoded by the caller; here only single bytes.
    unsigned char c = static_cast<unsigned char>(introducer);
    if (c >= 0x80) return Parsed{Status::ignored, 2};
    Parsed p = from_code_point(char32_t(c), pc_keys::alt);
    p.length = 2;
    return p;
}

}  // namespace vrx::machine::key_sequences
