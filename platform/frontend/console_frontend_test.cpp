// The console front-end's line ends: what a program writes to the console
// device in DOS text mode, and what the host's standard output receives.
#include "platform/frontend/console_frontend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vrx::machine {
namespace {

struct LineEndCase {
    const char* label;
    std::vector<std::string> writes;  // one DOS write each
    std::string host;                 // all that reaches the host
};

TEST(ConsoleFrontend, CrLfReachesTheHostAsLf) {
    const LineEndCase cases[] = {
        {"one line", {"Opening output file P001.wdf\r\n"}, "Opening output file P001.wdf\n"},
        {"empty lines", {"\r\n\r\n\r\nWORDIMP\r\n"}, "\n\n\nWORDIMP\n"},
        {"split between writes", {"text\r", "\nmore"}, "text\nmore"},
        {"lone CR stays", {"50%\rdone"}, "50%\rdone"},
        {"held CR then no LF", {"a\r", "b"}, "a\rb"},
        {"LF alone stays", {"a\nb"}, "a\nb"},
    };
    for (const LineEndCase& c : cases) {
        SCOPED_TRACE(c.label);
        ConsoleFrontend frontend;
        std::string host;
        for (std::string bytes : c.writes) {
            frontend.console_output(1, bytes);
            host += bytes;
        }
        EXPECT_EQ(host, c.host);
    }
}

TEST(ConsoleFrontend, EachStandardHandleHoldsItsOwnCr) {
    ConsoleFrontend frontend;
    std::string out = "question\r", err = "message\r\n", out_rest = "\n";
    frontend.console_output(1, out);
    frontend.console_output(2, err);
    frontend.console_output(1, out_rest);
    EXPECT_EQ(out + out_rest, "question\n");
    EXPECT_EQ(err, "message\n");
}

}  // namespace
}  // namespace vrx::machine
