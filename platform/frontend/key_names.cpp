// The key name table and the US keyboard's scan codes.
#include "platform/frontend/key_names.h"

#include <array>
#include <vector>

namespace vrx::machine {

namespace {

// Scan code of the key that types each printable ASCII character (0x20 to
// 0x7E), shifted or not, on a US keyboard.
constexpr std::array<uint8_t, 95> printable_scan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //   ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0 1 2 3 4 5 6 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A B C D E F G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H I J K L M N O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P Q R S T U V W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a b c d e f g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h i j k l m n o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p q r s t u v w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // x y z { | } ~
};

uint8_t scan_of(char c) { return printable_scan[size_t(uint8_t(c) - 0x20)]; }

uint16_t word(uint8_t scan, uint8_t character) { return uint16_t(scan << 8 | character); }

std::vector<KeyName> build_table() {
    std::vector<KeyName> t = {
        {"Esc", 0x011B},    {"Enter", 0x1C0D},  {"Tab", 0x0F09},    {"S-Tab", 0x0F00},
        {"Bs", 0x0E08},     {"Space", 0x3920},
        {"Home", 0x4700},   {"Up", 0x4800},     {"PgUp", 0x4900},   {"Left", 0x4B00},
        {"Right", 0x4D00},  {"End", 0x4F00},    {"Down", 0x5000},   {"PgDn", 0x5100},
        {"Ins", 0x5200},    {"Del", 0x5300},
        {"C-Left", 0x7300}, {"C-Right", 0x7400}, {"C-End", 0x7500}, {"C-PgDn", 0x7600},
        {"C-Home", 0x7700}, {"C-PgUp", 0x8400},
        // Ctrl with the keys that give the control codes 27 to 31.
        {"C-[", 0x1A1B},    {"C-\\", 0x2B1C},   {"C-]", 0x1B1D},    {"C-6", 0x071E},
        {"C--", 0x0C1F},
        // Alt with the top row: 1 to 9, 0, minus, equals are 0x78 to 0x83.
        {"A--", 0x8200},    {"A-=", 0x8300},
        // The enhanced keyboard's F11 and F12.
        {"F11", 0x8500},    {"F12", 0x8600},    {"S-F11", 0x8700},  {"S-F12", 0x8800},
        {"C-F11", 0x8900},  {"C-F12", 0x8A00},  {"A-F11", 0x8B00},  {"A-F12", 0x8C00},
    };
    // F1 to F10 are 0x3B to 0x44; Shift, Ctrl and Alt move them to 0x54,
    // 0x5E and 0x68 onwards.
    constexpr struct { const char* prefix; uint8_t first_scan; } function_rows[] = {
        {"", 0x3B}, {"S-", 0x54}, {"C-", 0x5E}, {"A-", 0x68}};
    for (auto row : function_rows)
        for (int n = 1; n <= 10; ++n)
            t.push_back({row.prefix + std::string("F") + std::to_string(n), word(uint8_t(row.first_scan + n - 1), 0)});
    for (int d = 1; d <= 10; ++d)
        t.push_back({"A-" + std::to_string(d % 10), word(uint8_t(0x78 + d - 1), 0)});
    for (char c = 'a'; c <= 'z'; ++c) {
        t.push_back({std::string("A-") + c, word(scan_of(c), 0)});
        t.push_back({std::string("C-") + c, word(scan_of(c), uint8_t(c & 0x1F))});
    }
    return t;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::span<const KeyName> key_names() {
    static const std::vector<KeyName> table = build_table();
    return table;
}

std::optional<uint16_t> bios_word_for_name(std::string_view name) {
    for (const KeyName& key : key_names())
        if (same_name(key.name, name)) return key.bios_word;
    return std::nullopt;
}

std::optional<uint16_t> bios_word_for_char(uint8_t character) {
    switch (character) {
    case 0: return std::nullopt;
    case 8: return 0x0E08;    // Backspace
    case 9: return 0x0F09;    // Tab
    case 13: return 0x1C0D;   // Enter
    case 27: return 0x011B;   // Esc
    case 127: return 0x0E7F;  // Ctrl-Backspace
    default: break;
    }
    if (character < 0x20) {
        // Ctrl and the key whose letter (or sign) is the code plus 64.
        return word(scan_of(char(character + 0x40)), character);
    }
    if (character < 0x7F) return word(scan_of(char(character)), character);
    return word(0, character);
}

}  // namespace vrx::machine
