// The class word table, built once from the class definitions.
#include "lib/dialogs/char_classes.h"

#include <array>
#include <string_view>

namespace vrx {

namespace {

// The punctuation that DOS allows in a file name besides letters and digits.
constexpr std::string_view file_name_punctuation = "!#$%&'()-@^_{}~`";
// The bit of the file-name class that letters and digits do not need.
constexpr uint16_t file_name_only = 0x2000;

constexpr std::array<uint16_t, 256> make_classes() {
    std::array<uint16_t, 256> t{};
    for (int c = 32; c <= 126; ++c) t[size_t(c)] |= char_class_bit::printable;
    t[156] |= char_class_bit::printable;
    for (int c = 'A'; c <= 'Z'; ++c) t[size_t(c)] |= char_class_bit::upper;
    for (int c = 'a'; c <= 'z'; ++c) t[size_t(c)] |= char_class_bit::lower;
    for (int c = '0'; c <= '7'; ++c) t[size_t(c)] |= char_class_bit::octal_digit;
    for (int c = '8'; c <= '9'; ++c) t[size_t(c)] |= char_class_bit::high_digit;
    for (char c : file_name_punctuation) t[uint8_t(c)] |= file_name_only;
    return t;
}

constexpr std::array<uint16_t, 256> classes = make_classes();

}  // namespace

uint16_t char_class(uint8_t code) { return classes[code]; }

uint8_t to_upper(uint8_t code) { return code >= 'a' && code <= 'z' ? uint8_t(code - 32) : code; }
uint8_t to_lower(uint8_t code) { return code >= 'A' && code <= 'Z' ? uint8_t(code + 32) : code; }

}  // namespace vrx
