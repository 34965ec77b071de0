// What a console program's output may put on the user's terminal.
#include "platform/dos/host_text.h"

#include <gtest/gtest.h>

#include "tests/harness/case_names.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vrx::machine {
namespace {

// Runs the output filter and the locale lookup through tables of cases. A row of the first table
// is compared as a whole string, so it also pins the length: each refused byte gives exactly one
// '?'. The locale test changes the process's own environment and puts it back after its last row.
struct Case {
    const char* what;
    std::string bytes;
    HostEncoding encoding;
    std::string shown;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ShownOnHost : public testing::TestWithParam<Case> {};

TEST_P(ShownOnHost, KeepsTextAndMakesEveryControlAQuestionMark) {
    const Case& c = GetParam();
    EXPECT_EQ(shown_on_host(c.bytes, c.encoding), c.shown) << c.what;
}

constexpr auto utf8 = HostEncoding::utf8;
constexpr auto single = HostEncoding::single_byte;

// "\x9b" "2J" is split because a hex escape takes every hex digit after it, and 2 is one. In the
// overlong row C0 is no lead byte, E0 wants A0 or more next, and the rest are stray continuation
// bytes: five '?'.
INSTANTIATE_TEST_SUITE_P(Cases, ShownOnHost, testing::Values(
    Case{"layout controls pass", "a\tb\bc\r\n", utf8, "a\tb\bc\r\n"},
    Case{"ESC, BEL, DEL and other C0 bytes", "\x1b]0;x\x07\x7f\x01", utf8, "?]0;x???"},
    Case{"a whole UTF-8 character passes", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", utf8,
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
    Case{"C1 CSI alone", "\x9b" "2J", utf8, "?2J"},
    Case{"C1 CSI as UTF-8", "\xc2\x9b" "2J", utf8, "??2J"},
    Case{"the first printable after C1", "\xc2\xa0", utf8, "\xc2\xa0"},
    Case{"cut-off sequence at the end", "ok\xe2\x82", utf8, "ok??"},
    Case{"overlong form", "\xc0\xaf\xe0\x80\xaf", utf8, "?????"},
    Case{"surrogate", "\xed\xa0\x80", utf8, "???"},
    Case{"past U+10FFFF", "\xf4\x90\x80\x80", utf8, "????"},
    Case{"one byte a character: C1 goes", "\x9b" "2J\x85\xe9", single, "?2J?\xe9"},
    Case{"one byte a character: UTF-8 bytes in the C1 range go too", "\xc4\x80", single, "\xc4?"}),
    test::named_by(&Case::what));

TEST(HostEncoding, IsReadFromTheFirstLocaleVariableThatIsSet) {
    struct Locale {
        const char* all;
        const char* ctype;
        const char* lang;
        HostEncoding expected;
    };
    // "C" in LC_CTYPE ends the search before LANG is read, while empty values are passed over as
    // if unset.
    const Locale cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", utf8},
        {nullptr, "C", "en_US.UTF-8", single},
        {"de_DE.utf8", "C", nullptr, utf8},
        {"", "", "en_GB.ISO-8859-1", single},
        {nullptr, nullptr, nullptr, single},
    };
    // Null unsets the variable, which is a different case from setting it to "".
    const auto set = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };
    // Copies, since a later setenv or unsetenv may invalidate what getenv returned.
    std::vector<std::optional<std::string>> saved;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        saved.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
    for (const Locale& c : cases) {
        set("LC_ALL", c.all);
        set("LC_CTYPE", c.ctype);
        set("LANG", c.lang);
        // EXPECT, not ASSERT: a failing row must not return before the variables are restored.
        EXPECT_EQ(host_encoding_from_environment(), c.expected)
            << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " " << (c.lang ? c.lang : "-");
    }
    set("LC_ALL", saved[0] ? saved[0]->c_str() : nullptr);
    set("LC_CTYPE", saved[1] ? saved[1]->c_str() : nullptr);
    set("LANG", saved[2] ? saved[2]->c_str() : nullptr);
}

}  // namespace
}  // namespace vrx::machine
