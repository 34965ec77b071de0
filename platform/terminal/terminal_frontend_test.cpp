// The terminal front-end as a user sees it: a machine runs in a
// pseudo-terminal, and what it writes is read back through a real terminal
// emulator; keys and signals go in through the pseudo-terminal.
#include "platform/terminal/terminal_frontend.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/frontend/cga_palette.h"
#include "platform/frontend/cp437.h"
#include "platform/machine.h"
#include "platform/terminal/test_terminal.h"
#include "tests/harness/pty_program.h"

namespace vrx::machine {
namespace {

using testing::TestTerminal;

// Fills the colour screen with every character and every attribute.
void fill_every_code(Machine& m) {
    for (int i = 0; i < 2000; ++i) {
        FarPtr cell{uint16_t(i * 2), layout::colour_video_segment};
        m.memory.write8(cell, uint8_t(i));
        // Both bytes wrap at 256. Adding 101 for each block of 256 cells pairs a character with a
        // new attribute when it comes round again: character 0 has attribute 0 in cell 0 and 101
        // in cell 256.
        m.memory.write8(cell.plus(1), uint8_t(i / 256 * 101 + i));
    }
}

// The same formula as in fill_every_code; the two must change together, or shows_every_code
// compares against the wrong colours.
uint8_t every_code_attribute(int i) { return uint8_t(i / 256 * 101 + i); }

// A child process on the slave side of a pseudo-terminal, running body on a
// machine with the terminal front-end; its exit status is the body's.
class PtyMachine : public test::PtyProgram {
public:
    explicit PtyMachine(std::function<int(Machine&)> body, bool direct_colour = true,
                        Config config = Config{{{'C', "/tmp"}}})
        : PtyProgram([&] { return run(body, config); }, {direct_colour ? "COLORTERM=truecolor" : "COLORTERM"}) {}

private:
    static int run(const std::function<int(Machine&)>& body, const Config& config) {
        std::unique_ptr<Frontend> frontend = make_terminal_frontend(config);
        if (!frontend) return 90;
        Machine machine(config, std::move(frontend));
        try {
            machine.start();
            return body(machine);
        } catch (const MachineHalt& halt) {
            return 91;
        }
    }
};

// Reads the rgb member of a union, so the colour must already be of the RGB kind; an indexed one
// would give meaningless components.
Rgb rgb_of(const VTermColor& c) { return Rgb{c.rgb.red, c.rgb.green, c.rgb.blue}; }

// Every cell as video memory holds it: glyph and exact colours.
::testing::AssertionResult shows_every_code(const TestTerminal& term) {
    for (int i = 0; i < 2000; ++i) {
        const int row = i / 80, column = i % 80;
        const uint8_t attr = every_code_attribute(i);
        VTermScreenCell cell = term.cell(row, column);
        if (term.glyph(row, column) != cp437_to_unicode(uint8_t(i)))
            return ::testing::AssertionFailure() << "glyph of cell " << i;
        // The low four bits select the foreground and the high four the background, so bit 7 means
        // a bright background here, not blinking. Cell 1999 has attribute 146, 0x92: foreground 2
        // on background 9.
        if (!VTERM_COLOR_IS_RGB(&cell.fg) || rgb_of(cell.fg) != cga_palette[attr & 15] ||
            rgb_of(cell.bg) != cga_palette[attr >> 4])
            return ::testing::AssertionFailure() << "colours of cell " << i << " attribute " << int(attr);
    }
    return ::testing::AssertionSuccess();
}

// Row 24, column 79 is cell 24 * 80 + 79 = 1999, the last one filled. Tests take its glyph as the
// sign that the frame has arrived before they look at the other cells.
bool last_cell_drawn(const TestTerminal& term) {
    return term.glyph(24, 79) == cp437_to_unicode(uint8_t(1999));
}

// The child waits for one key and exits 0 when it is the one expected.
int wait_for_key(Machine& m, uint16_t expected) {
    // Bodies fill video memory before calling this, because the front-end draws the screen when
    // the program waits for a key.
    return m.bios.key_read() == expected ? 0 : 1;
}

TEST(TerminalFrontend, ShowsEveryCodeAndColourAndRestoresTheTerminal) {
    PtyMachine child([](Machine& m) {
        fill_every_code(m);
        m.bios.set_cursor_position(0, 12, 40);
        return wait_for_key(m, 0x7300);
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_until([&] { return last_cell_drawn(child.terminal()); }));
    EXPECT_TRUE(child.terminal().alternate_screen);
    EXPECT_TRUE(shows_every_code(child.terminal()));
    EXPECT_EQ(child.terminal().cursor().row, 12);
    EXPECT_EQ(child.terminal().cursor().col, 40);
    ASSERT_TRUE(child.send("\x1b[1;5D"));  // Ctrl-Left
    EXPECT_EQ(child.wait_exit(), 0);
    EXPECT_FALSE(child.terminal().alternate_screen);
    EXPECT_TRUE(child.terminal().cursor_visible);
}

TEST(TerminalFrontend, KeysArriveAsBiosCodes) {
    struct Key { const char* bytes; uint16_t word; };
    static const std::vector<Key> keys = {
        {"\x1b[A", 0x4800}, {"\x1bOP", 0x3B00}, {"\x1b[15;2~", 0x5800}, {"a", 0x1E61},
        {"\x7f", 0x0E08}, {"\xc3\xa9", 0x0082}, {"\x1d" "0", 0x4400}, {"\x1b[Z", 0x0F00},
        {"\x1b", 0x011B},  // last: a lone Esc comes after the delay
    };
    PtyMachine child([](Machine& m) {
        for (size_t i = 0; i < keys.size(); ++i)
            if (m.bios.key_read() != keys[i].word) return int(10 + i);
        return 0;
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_until([&] { return child.terminal().alternate_screen; }));
    std::string all;
    for (const Key& k : keys) all += k.bytes;
    ASSERT_TRUE(child.send(all));
    EXPECT_EQ(child.wait_exit(), 0);
}

TEST(TerminalFrontend, CtrlCIsCtrlBreak) {
    PtyMachine child([](Machine& m) {
        m.memory.write8(FarPtr{0, layout::colour_video_segment}, 'R');
        m.frontend().wait(m);  // draws, and returns with the key that follows the break
        return m.dos.break_pending() && m.bios.key_read() == 0x1C0D ? 0 : 1;
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_until([&] { return child.terminal().glyph(0, 0) == U'R'; }));
    ASSERT_TRUE(child.send("\x03"));
    ASSERT_TRUE(child.send("\r"));
    EXPECT_EQ(child.wait_exit(), 0);
}

// CON in the terminal is the machine's console: a file's escape sequences
// written there are glyphs on the emulated screen (the window keeps its
// title and its contents), a read takes a line typed on the emulated
// keyboard, and Ctrl-C ends a read through the program's break handler.
TEST(TerminalFrontend, ConIsTheEmulatedScreenAndKeyboard) {
    PtyMachine child([](Machine& m) {
        int breaks = 0;
        m.dos.set_vector(0x23, m.processor.install("test_int23", [&](NativeCall&) {
            ++breaks;
            return RoutineResult{};
        }));
        DosResult<uint16_t> con = m.dos.open("CON:", 2);
        if (!con.ok()) return 2;
        const std::string bytes = "A\x1b]0;owned\x07\x1b[2JZ\r\n";
        m.dos.write(con.value, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        std::array<uint8_t, 16> line{};
        DosResult<uint16_t> got = m.dos.read(con.value, line);
        if (std::string(line.begin(), line.begin() + got.value) != "ab\r\n") return 3;
        got = m.dos.read(con.value, line);
        if (!got.ok() || got.value != 0 || breaks != 1) return 4;
        return 0;
    });
    ASSERT_TRUE(child.started());
    const std::u32string shown = U"A\u2190]0;owned\u2190[2JZ";
    auto row_shows = [&](int row, std::u32string_view text) {
        for (size_t i = 0; i < text.size(); ++i)
            if (child.terminal().glyph(row, int(i)) != text[i]) return false;
        return true;
    };
    ASSERT_TRUE(child.wait_until([&] { return row_shows(0, shown); }));
    EXPECT_EQ(child.terminal().title, "");
    ASSERT_TRUE(child.send("ab\r"));
    ASSERT_TRUE(child.wait_until([&] { return row_shows(1, U"ab"); }));  // echoed on the emulated screen
    EXPECT_TRUE(row_shows(0, shown)) << "the screen was cleared";
    ASSERT_TRUE(child.send("\x03"));
    EXPECT_EQ(child.wait_exit(), 0);
}

TEST(TerminalFrontend, SuspendRestoresTheTerminalAndResumeRedraws) {
    PtyMachine child([](Machine& m) {
        fill_every_code(m);
        return wait_for_key(m, 0x1C0D);
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_until([&] { return last_cell_drawn(child.terminal()); }));
    ASSERT_TRUE(child.send("\x1a"));  // Ctrl-Z
    ASSERT_TRUE(child.wait_stopped());
    child.wait_until([&] { return !child.terminal().alternate_screen; });
    EXPECT_FALSE(child.terminal().alternate_screen);
    EXPECT_TRUE(child.terminal().cursor_visible);
    child.resume();
    ASSERT_TRUE(child.wait_until([&] {
        return child.terminal().alternate_screen && shows_every_code(child.terminal());
    }));
    ASSERT_TRUE(child.send("\r"));
    EXPECT_EQ(child.wait_exit(), 0);
}

TEST(TerminalFrontend, HiddenCursorStaysHiddenAfterSuspendAndResume) {
    PtyMachine child([](Machine& m) {
        m.memory.write8(FarPtr{0, layout::colour_video_segment}, 'H');
        m.bios.set_cursor_shape(0x20, 0);  // hidden, as menus have it
        return wait_for_key(m, 0x1C0D);
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_until([&] { return child.terminal().glyph(0, 0) == U'H' && !child.terminal().cursor_visible; }));
    ASSERT_TRUE(child.send("\x1a"));
    ASSERT_TRUE(child.wait_stopped());
    ASSERT_TRUE(child.wait_until([&] { return !child.terminal().alternate_screen; }));
    EXPECT_TRUE(child.terminal().cursor_visible) << "the shell gets its cursor back";
    child.resume();
    ASSERT_TRUE(child.wait_until([&] {
        return child.terminal().alternate_screen && child.terminal().glyph(0, 0) == U'H';
    }));
    EXPECT_TRUE(child.wait_until([&] { return !child.terminal().cursor_visible; }))
        << "the cursor comes back hidden, as it was";
    ASSERT_TRUE(child.send("\r"));
    EXPECT_EQ(child.wait_exit(), 0);
}

// A prompt as the programs have it: keys read one by one with the BIOS
// until Enter, each shown where the cursor stands.
int echo_until_enter(Machine& m) {
    for (int i = 0;; ++i) {
        const uint16_t word = m.bios.key_read();
        if (word == 0x1C0D) break;
        // The cast keeps the character and drops the scan code. Only even offsets are written, so
        // the attributes stay as they were.
        m.memory.write8(FarPtr{uint16_t(i * 2), layout::colour_video_segment}, uint8_t(word));
    }
    // The mark on row 24, at offset 24 * 160 = 3840, shows that Enter has been read. The second
    // key wait draws it and keeps the screen up until the test has looked.
    m.memory.write8(FarPtr{uint16_t(24 * 160), layout::colour_video_segment}, '!');
    return wait_for_key(m, 0x1C0D);
}

std::string pasted_text(size_t length) {
    std::string text;
    // The letters run through the alphabet, so a lost or swapped key shows as a mismatch from that
    // place on: index 25 is z and index 26 is a again.
    for (size_t i = 0; i < length; ++i) text += char('a' + i % 26);
    return text;
}

std::string screen_text(const TestTerminal& term, size_t length) {
    std::string s;
    for (size_t i = 0; i < length; ++i) s += char(term.glyph(int(i / 80), int(i % 80)));
    return s;
}

TEST(TerminalFrontend, PastedTextArrivesWhole) {
    PtyMachine child(echo_until_enter);
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_until([&] { return child.terminal().alternate_screen; }));
    const std::string text = pasted_text(500);
    ASSERT_TRUE(child.send(text + "\r"));  // one write: far more than the BIOS buffer holds
    ASSERT_TRUE(child.wait_until([&] { return child.terminal().glyph(24, 0) == U'!'; }));
    EXPECT_EQ(screen_text(child.terminal(), text.size()), text);
    EXPECT_EQ(child.terminal().bells, 0);
    ASSERT_TRUE(child.send("\r"));
    EXPECT_EQ(child.wait_exit(), 0);
}

// A program busy elsewhere takes no keys: what is typed ahead waits, up to
// a bound; past it each burst buzzes and the keys beyond are lost.
TEST(TerminalFrontend, TypedAheadKeysWaitUpToTheBoundThenBuzz) {
    PtyMachine child([](Machine& m) {
        while (!m.dos.break_pending()) m.frontend().idle(m, std::chrono::milliseconds(20));
        int keys = 0;
        while (m.bios.key_status()) {
            m.bios.key_read();
            ++keys;
        }
        return keys == 4096 + KeyBuffer::capacity ? 0 : 1;
    }, false);
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_until([&] { return child.terminal().alternate_screen; }));
    ASSERT_TRUE(child.send(pasted_text(5000)));
    ASSERT_TRUE(child.wait_until([&] { return child.terminal().bells > 0; })) << "the keys past the bound buzz";
    ASSERT_TRUE(child.send("\x03"));
    EXPECT_EQ(child.wait_exit(), 0) << "every key up to the bound arrived";
}

TEST(TerminalFrontend, SmallWindowAsksForRoomAndResizeRedraws) {
    PtyMachine child([](Machine& m) {
        fill_every_code(m);
        return wait_for_key(m, 0x1C0D);
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_until([&] { return last_cell_drawn(child.terminal()); }));
    child.resize(20, 60);
    auto row_text = [&](int row) {
        std::string s;
        for (int c = 0; c < 60; ++c) s += char(child.terminal().glyph(row, c) & 0x7F);
        return s;
    };
    ASSERT_TRUE(child.wait_until([&] { return row_text(9).find("at least 80 x 25") != std::string::npos; }))
        << row_text(9);
    child.resize(25, 80);
    ASSERT_TRUE(child.wait_until([&] { return shows_every_code(child.terminal()); }));
    ASSERT_TRUE(child.send("\r"));
    EXPECT_EQ(child.wait_exit(), 0);
}

TEST(TerminalFrontend, FatalSignalRestoresTheTerminal) {
    PtyMachine child([](Machine& m) {
        fill_every_code(m);
        return wait_for_key(m, 0x1C0D);
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_until([&] { return last_cell_drawn(child.terminal()); }));
    child.signal(SIGTERM);
    EXPECT_EQ(child.wait_exit(), 128 + SIGTERM);
    EXPECT_FALSE(child.terminal().alternate_screen);
    EXPECT_TRUE(child.terminal().cursor_visible);
}

TEST(TerminalFrontend, BeepsRingTheBell) {
    PtyMachine child([](Machine& m) {
        m.ports.out(Ports::timer_control, 0xB6);
        m.ports.out(Ports::timer_channel2, 475 & 0xFF);
        m.ports.out(Ports::timer_channel2, 475 >> 8);
        m.ports.out(Ports::speaker, 0x03);
        m.ports.out(Ports::speaker, 0x00);
        return wait_for_key(m, 0x1C0D);
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_until([&] { return child.terminal().bells > 0; }));
    ASSERT_TRUE(child.send("\r"));
    EXPECT_EQ(child.wait_exit(), 0);
}

std::string row_text(const TestTerminal& term, int row) {
    std::string s;
    for (int c = 0; c < 80; ++c) {
        char32_t g = term.glyph(row, c);
        // Glyphs outside ASCII become a question mark, so the string keeps one char per column and
        // positions in it are screen columns.
        s += g < 0x80 ? char(g) : '?';
    }
    return s;
}

// Drive A: takes the diskettes "system" and "drivers1". The user brings up
// the diskette line, chooses the second and puts it in; the program sees
// none of those keys, finds the second diskette's file, and its own last
// row comes back.
TEST(TerminalFrontend, DisketteKeyShowsTheDriveAndChangesTheDiskette) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vrx-term-diskettes-" + std::to_string(::getpid()));
    fs::create_directories(dir / "system");
    fs::create_directories(dir / "drivers1");
    std::ofstream(dir / "drivers1" / "qta_vdi.dd") << "stand-in";
    Config config;
    config.drives = {{'C', dir.string()},
                     {'A', (dir / "system").string(), {(dir / "system").string(), (dir / "drivers1").string()}}};
    PtyMachine child([](Machine& m) {
        const FarPtr last_row{24 * 160, layout::colour_video_segment};
        m.memory.write8(last_row, 'P');
        const uint16_t key = m.bios.key_read();
        if (key != 0x1C0D) return 10;
        DosResult<uint16_t> opened = m.dos.open("A:QTA_VDI.DD", 0);
        return opened.ok() && m.diskettes.inserted('A') == 1 ? 0 : 11;
    }, true, config);
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_until([&] { return child.terminal().glyph(24, 0) == U'P'; }));
    ASSERT_TRUE(child.send("\x1d" "d"));
    ASSERT_TRUE(child.wait_until([&] { return row_text(child.terminal(), 24).starts_with(" A: holds system (1 of 2)  "); }))
        << row_text(child.terminal(), 24);
    ASSERT_TRUE(child.send("\x1b[C"));  // Right
    ASSERT_TRUE(child.wait_until([&] { return row_text(child.terminal(), 24).starts_with(" A: put in drivers1 (2 of 2)?  "); }))
        << row_text(child.terminal(), 24);
    ASSERT_TRUE(child.send("\r"));
    ASSERT_TRUE(child.wait_until([&] {
        const std::string row = row_text(child.terminal(), 24);
        return row.starts_with("P") && row.find("holds") == std::string::npos && row.find("put in") == std::string::npos;
    }))
        << "the program's row comes back: " << row_text(child.terminal(), 24);
    ASSERT_TRUE(child.send("\r"));
    EXPECT_EQ(child.wait_exit(), 0);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vrx::machine
