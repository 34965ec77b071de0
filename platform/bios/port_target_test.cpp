// Port target texts that cannot be used give a one-line error and no port.
#include <gtest/gtest.h>

#include "platform/bios/port_targets.h"

namespace vrx::machine {
namespace {

// Feeds unusable target texts to both the printer and the serial factory and expects no port and a
// one-line error. The error text matters because an empty setting also gives nullptr, but without
// an error.
TEST(PortTargetTexts, BadPipeAndTtyTextsAreOneLineErrors) {
    struct Case {
        std::string text;
        std::string expected;  // part of the error
    };
    // Blanks alone count as no command. Prefixes match by exact case, so "Pipe:lp" is unknown, and
    // the known kinds are listed in table order.
    for (const Case& c : {Case{"pipe:", "pipe: needs a command"}, Case{"pipe:  \t", "pipe: needs a command"},
                          Case{"tty:", "tty: needs a device"},
                          Case{"tty:/no/such/tty", "cannot open /no/such/tty: No such file or directory"},
                          Case{"tty:/dev/null", "/dev/null is not a terminal device"},
                          Case{"Pipe:lp", "unknown port target \"Pipe:lp\""},
                          Case{"lp", "(known: file:, pipe:, tty:)"}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(make_printer_target(c.text, error), nullptr);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        std::string serial_error;
        EXPECT_EQ(make_serial_target(c.text, serial_error), nullptr);
        EXPECT_EQ(serial_error, error);
    }
}

}  // namespace
}  // namespace vrx::machine
