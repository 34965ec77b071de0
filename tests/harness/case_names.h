// Names for the rows of a parameterised test, made from the row's own
// words: "a device list of 119 lines" runs as
// Cases/Suite.Test/a_device_list_of_119_lines, the same in every build.
// Without one the test is named by its place in the table, and a row the
// framework cannot print shows as its bytes, addresses included.
//
//   INSTANTIATE_TEST_SUITE_P(Cases, Scroll, ::testing::Values(...), test::named_by(&ScrollCase::name));
//
// A row that is only its input (a file name, a field's text) is named by
// that input spelled out, each sign as a word: "*.bak" is star_dot_bak.
//
// A row type also gets a PrintTo, so that a failure names the row:
//   void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace vrx::test {

// Words as a test name: letters and digits kept, each run of anything
// else one underscore, none at either end.
inline std::string test_name(std::string_view words) {
    std::string name;
    bool gap = false;
    for (char c : words) {
        if (std::isalnum(uint8_t(c))) {
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

// A text as a test name with every sign in it kept as a word, so that
// texts that differ only in their signs keep different names; "" is empty.
inline std::string spelled(std::string_view text) {
    static constexpr std::pair<char, const char*> words[] = {
        {' ', "space"}, {'.', "dot"},    {',', "comma"},     {':', "colon"},  {';', "semicolon"},
        {'/', "slash"}, {'*', "star"},   {'?', "qmark"},     {'+', "plus"},   {'-', "minus"},
        {'=', "eq"},    {'~', "tilde"},  {'$', "dollar"},    {'!', "bang"},   {'#', "hash"},
        {'%', "percent"}, {'&', "and"},  {'@', "at"},        {'(', "lparen"}, {')', "rparen"},
        {'\'', "quote"}, {'"', "dquote"}, {'_', "underscore"}, {'\\', "bslash"}};
    if (text.empty()) return "empty";
    std::string name;
    bool in_word = false;  // the last piece was letters and digits
    for (char c : text) {
        if (std::isalnum(uint8_t(c))) {
            if (!in_word && !name.empty()) name += '_';
            name += c;
            in_word = true;
            continue;
        }
        if (!name.empty()) name += '_';
        const char* word = nullptr;
        for (const auto& [sign, spelling] : words)
            if (sign == c) word = spelling;
        if (word) {
            name += word;
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            name += 'x';
            name += hex[uint8_t(c) >> 4];
            name += hex[uint8_t(c) & 15];
        }
        in_word = false;
    }
    return name;
}

// The name generator that names each row by one of its text members.
template <class Case, class Text>
auto named_by(Text Case::*words) {
    return [words](const ::testing::TestParamInfo<Case>& info) { return test_name(info.param.*words); };
}

}  // namespace vrx::test
