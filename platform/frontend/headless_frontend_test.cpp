// The headless front-end: script delivery in order, dumps, the operator and
// the halt when the script is used up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/frontend/headless_frontend.h"
#include "platform/machine.h"
#include "platform/terminal/run_on_machine.h"

namespace vrx::machine {
namespace {

namespace fs = std::filesystem;

// The folder starts out empty, and the caller has to remove it. The path includes the running
// test's name, so this works only while a test is running, which includes a fixture's constructor.
fs::path fresh_dir(const std::string& tag) {
    // The process and the test in the name: ctest runs tests side by side.
    fs::path dir = fs::temp_directory_path() /
                   ("vrx-headless-" + tag + "-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A leftover folder could already hold a screen-001.txt, and the checks that a dump has not
    // been written yet would then fail.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A file that cannot be opened gives an empty string, so a search in the result fails its check
// instead of throwing.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The machine owns the front-end through the unique_ptr; the raw pointer stays behind so that
// tests can queue scripts and look at pending items. It is declared before the machine because
// members are initialised in declaration order and the machine's initialiser uses it.
class Headless : public ::testing::Test {
protected:
    explicit Headless(std::string dump_dir = {}, ScreenFormat format = ScreenFormat::text)
        : frontend(new HeadlessFrontend(dump_dir, format)),
                                                  m(Config{}, std::unique_ptr<Frontend>(frontend)) {}
    // Only queues the script: nothing reaches the key buffer until the machine polls or waits. A
    // failed assertion here leaves this helper, not the test that called it.
    void keys(std::string_view script) {
        std::string error;
        ASSERT_TRUE(frontend->push_script(script, error)) << error;
    }
    // Writes straight into text memory, two bytes a cell and 160 a row, so row 2 starts at offset
    // 320. The high byte 0x07 is the attribute. The cast to uint8_t keeps a character of 0x80 or
    // above from being sign-extended over it. Long text is not clipped and would run into the next
    // row.
    void write_text(int row, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            m.memory.write16(FarPtr{uint16_t(row * 160 + i * 2), 0xB800}, uint16_t(0x0700 | uint8_t(text[i])));
    }
    HeadlessFrontend* frontend;
    Machine m;
};

TEST_F(Headless, UsedUpScriptHaltsWithStatusThreeAndShowsTheScreen) {
    write_text(2, "Do you wish to quit?");
    keys("n");
    // The scan code of the N key, 0x31, is in the high byte and 'n', 0x6E, in the low one.
    EXPECT_EQ(m.bios.key_read(), 0x316E);
    ::testing::internal::CaptureStderr();
    try {
        m.bios.key_read();
        ADD_FAILURE() << "key_read returned with nothing to give";
    } catch (const MachineHalt& halt) {
        EXPECT_EQ(halt.exit_status, 3);
        EXPECT_EQ(halt.reason, "key script used up while the program waits for a key");
    }
    std::string shown = ::testing::internal::GetCapturedStderr();
    // Row 1 is blank, so its 80 spaces between bars followed by the text prove that the text is
    // shown on row 2, at the left edge.
    EXPECT_NE(shown.find("|" + std::string(80, ' ') + "|\n|Do you wish to quit?"), std::string::npos) << shown;
}

TEST_F(Headless, OperatorIsAskedOncePerWaitWhenTheScriptIsUsedUp) {
    int calls = 0;
    frontend->set_operator([&](Machine& machine) {
        ++calls;
        if (calls == 1) {
            EXPECT_TRUE(machine.bios.key_buffer().empty());
            // Queued from inside the callback; the wait delivers the script again once the
            // operator returns, so the same key_read gets Esc.
            keys("<Esc>");
        }
    });
    EXPECT_EQ(m.bios.key_read(), 0x011B);
    EXPECT_EQ(calls, 1);
    ::testing::internal::CaptureStderr();
    // The second call of the operator pushes nothing, so the wait halts instead of asking again.
    EXPECT_THROW(m.bios.key_read(), MachineHalt);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 2);
}

TEST_F(Headless, KeysFillTheBufferAndTheRestFollowAsItEmpties) {
    keys("abcdefghijklmnopqrst");  // 20 keys
    m.frontend().poll(m);
    // The BIOS ring holds 15 keys. The sixteenth push is refused and its item stays at the front
    // of the queue, which leaves 20 - 15 = 5 pending.
    EXPECT_EQ(m.bios.key_buffer().count(), 15);
    EXPECT_EQ(frontend->pending(), 5u);
    std::string typed;
    for (int i = 0; i < 20; ++i) typed += char(m.bios.key_read() & 0xFF);
    EXPECT_EQ(typed, "abcdefghijklmnopqrst");
}

TEST_F(Headless, BreakReachesDosOnlyAfterTheKeysBeforeIt) {
    keys("a<Break>b");
    // Looking at a key does not remove it, so 'a' still holds the break back. Once it is read, the
    // next delivery hands over the break and 'b' in one pass.
    EXPECT_EQ(m.bios.key_status(), 0x1E61);
    EXPECT_FALSE(m.dos.break_pending());
    EXPECT_EQ(m.bios.key_read(), 0x1E61);
    EXPECT_EQ(m.bios.key_status(), 0x3062);
    EXPECT_TRUE(m.dos.break_pending());
}

// As in the terminal, a Ctrl-Break typed while the program waits is input:
// the wait ends without a key, and a program that looks for the break
// (DOS does, at its next call) sees it there. A break already pending does
// not end the next wait again.
TEST_F(Headless, BreakTypedDuringAWaitEndsIt) {
    keys("<Break>");
    m.frontend().wait(m);
    EXPECT_TRUE(m.dos.break_pending());
    EXPECT_TRUE(m.bios.key_buffer().empty());
    ::testing::internal::CaptureStderr();
    // The break from the first wait is still pending, so it does not count as new input. With the
    // script empty and no operator, the wait halts.
    EXPECT_THROW(m.frontend().wait(m), MachineHalt);  // nothing more to type
    ::testing::internal::GetCapturedStderr();
}

class HeadlessDumps : public Headless {
protected:
    HeadlessDumps() : Headless(fresh_dir("dumps").string()) {}
    ~HeadlessDumps() override { fs::remove_all(dir); }
    // Read back from the front-end because the path is made in the base class's constructor
    // arguments, before this member exists.
    fs::path dir{frontend->dump_dir()};
};

TEST_F(HeadlessDumps, DumpHappensWhenTheKeysBeforeItHaveBeenRead) {
    keys("ab<dump>c<dump>");
    m.frontend().poll(m);
    EXPECT_EQ(m.bios.key_buffer().count(), 2) << "c waits behind the dump";
    EXPECT_FALSE(fs::exists(dir / "screen-001.txt"));
    m.bios.key_read();
    // The 'b' still in the buffer holds the dump back, so this text must never reach the file; the
    // next write replaces it.
    write_text(0, "after a");
    m.bios.key_read();
    write_text(0, "after b");
    // With the buffer empty, this one call writes the first dump and then delivers 'c', which in
    // turn holds back the second dump.
    EXPECT_EQ(m.bios.key_status(), 0x2E63);
    ASSERT_TRUE(fs::exists(dir / "screen-001.txt"));
    EXPECT_NE(file_text(dir / "screen-001.txt").find("|after b"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "screen-002.txt"));
    m.bios.key_read();
    write_text(0, "after c");
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(m.bios.key_read(), MachineHalt) << "the second dump is done, then the script is used up";
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(file_text(dir / "screen-002.txt").find("|after c"), std::string::npos);
}

class HeadlessPictures : public Headless {
protected:
    HeadlessPictures() : Headless(fresh_dir("pictures").string(), ScreenFormat::svg) {}
    ~HeadlessPictures() override { fs::remove_all(dir); }
    fs::path dir{frontend->dump_dir()};
};

TEST_F(HeadlessPictures, DumpsArePicturesAndTheLastScreenIsText) {
    write_text(0, "menu");
    keys("<dump>");
    ::testing::internal::CaptureStderr();
    // The dump follows the configured svg format and folder, while the halt asks for text on
    // standard error whatever those are.
    EXPECT_THROW(m.bios.key_read(), MachineHalt);
    std::string shown = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(fs::exists(dir / "screen-001.svg"));
    EXPECT_FALSE(fs::exists(dir / "screen-001.txt"));
    EXPECT_NE(file_text(dir / "screen-001.svg").find(">menu</text>"), std::string::npos);
    EXPECT_NE(shown.find("|menu"), std::string::npos) << "people read the screen of a run that ran out: " << shown;
}

TEST_F(Headless, DumpWithoutAFolderGoesToStandardError) {
    write_text(0, "status line");
    keys("<dump>");
    ::testing::internal::CaptureStderr();
    m.frontend().poll(m);
    std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("|status line"), std::string::npos) << shown;
    EXPECT_EQ(frontend->pending(), 0u);
}

// Drive A: takes two diskettes, the folders "one" and "two".
class HeadlessDiskettes : public ::testing::Test {
protected:
    // The order of the members matters: config() runs while the machine is being initialised and
    // needs dir to be set already.
    HeadlessDiskettes() : dir(fresh_dir("diskettes")), frontend(new HeadlessFrontend()),
                          m(config(), std::unique_ptr<Frontend>(frontend)) {}
    ~HeadlessDiskettes() override { fs::remove_all(dir); }
    Config config() {
        fs::create_directories(dir / "one" / "sub");
        fs::create_directories(dir / "two");
        std::ofstream(dir / "one" / "system.txt") << "on one";
        std::ofstream(dir / "two" / "drivers.txt") << "on two";
        Config c;
        // C: has no list of diskettes, so a change there is refused. A: starts with "one" inserted
        // and can switch between the two folders in its list.
        c.drives = {{'C', dir.string()}, {'A', (dir / "one").string(), {(dir / "one").string(), (dir / "two").string()}}};
        return c;
    }
    void keys(std::string_view script) {
        std::string error;
        ASSERT_TRUE(frontend->push_script(script, error)) << error;
    }
    // The name find first gives for A:*.*, or the DOS error.
    std::string first_found() {
        // Attribute 0 matches ordinary files only, so the folder SUB is not reported. The name is
        // read from the record that the search leaves at the transfer address.
        DosStatus found = m.dos.find_first("A:*.*", 0);
        if (!found.ok()) return "error " + std::to_string(found.error);
        return m.memory.read_string(m.dos.transfer_address().plus(find_record::name));
    }
    bool opens(std::string_view path) {
        DosResult<uint16_t> opened = m.dos.open(path, 0);
        // Closed at once, so repeated checks do not use up file handles.
        if (opened.ok()) m.dos.close(opened.value);
        return opened.ok();
    }
    fs::path dir;
    HeadlessFrontend* frontend;
    Machine m;
};

TEST_F(HeadlessDiskettes, DiskCommandChangesWhatDosFindsOnceTheKeysBeforeItAreRead) {
    ASSERT_TRUE(m.ok()) << m.error();
    // Moves away from the root so that the later open of A:DRIVERS.TXT can show that the change of
    // diskette resets the current directory.
    ASSERT_TRUE(m.dos.change_directory("A:\\SUB").ok());
    ASSERT_TRUE(opens("A:\\SYSTEM.TXT"));
    EXPECT_EQ(m.dos.find_first("A:\\*.*", 0).error, 0);
    const std::string before = m.memory.read_string(m.dos.transfer_address().plus(find_record::name));
    EXPECT_EQ(before, "SYSTEM.TXT");
    keys("x<disk a:TWO>y");
    EXPECT_EQ(m.bios.key_read(), 0x2D78);
    EXPECT_TRUE(opens("A:\\SYSTEM.TXT")) << "the change waits for the keys before it";
    // This read finds the buffer empty, so the diskette is changed first and 'y' is delivered
    // after it.
    EXPECT_EQ(m.bios.key_read(), 0x1579);
    // The index counts from 0 while numbers in a script count from 1: "two" is index 1, and <disk
    // A:1> below selects index 0.
    EXPECT_EQ(m.diskettes.inserted('A'), 1u);
    // Must come before first_found, which starts a new search of its own.
    EXPECT_EQ(m.dos.find_next().error, dos_error::no_more_files) << "a search on the old diskette ends";
    EXPECT_EQ(first_found(), "DRIVERS.TXT");
    EXPECT_FALSE(opens("A:\\SYSTEM.TXT"));
    EXPECT_TRUE(opens("A:DRIVERS.TXT")) << "the current directory is the new diskette's root";
    EXPECT_EQ(m.dos.current_directory(1).value, "");

    keys("<disk A:1>");
    m.frontend().poll(m);
    EXPECT_EQ(first_found(), "SYSTEM.TXT");
    EXPECT_TRUE(opens("A:SYSTEM.TXT"));
}

TEST_F(HeadlessDiskettes, DiskTheDriveLacksHaltsTheRunSayingWhich) {
    struct Case { const char* script; const char* reason; };
    const Case cases[] = {
        {"<disk a:three>", "key script <disk A:three>: drive A: has no diskette \"three\""},
        {"<disk a:3>", "key script <disk A:3>: drive A: has no diskette \"3\""},
        {"<disk c:1>", "key script <disk C:1>: drive C: takes no diskettes"},
    };
    // One machine serves the three cases because the item leaves the queue before the change is
    // tried; otherwise the failed one would come up again in the next case.
    for (const Case& c : cases) {
        keys(c.script);
        try {
            m.frontend().poll(m);
            ADD_FAILURE() << c.script << " went on";
        } catch (const MachineHalt& halt) {
            EXPECT_EQ(halt.exit_status, HeadlessFrontend::bad_script_status);
            EXPECT_EQ(halt.reason, c.reason);
        }
        EXPECT_EQ(frontend->pending(), 0u) << "the change is used up";
    }
}

TEST(MakeFrontend, HeadlessTakesTheConfiguredScript) {
    fs::path dir = fresh_dir("make");
    Config config;
    config.frontend = FrontendKind::headless;
    config.key_script = (dir / "keys.txt").string();
    // The temporary stream closes at the end of the statement, so the file is complete before
    // make_frontend reads it. The line end between the keys types nothing.
    std::ofstream(config.key_script) << "<F1>\n<Esc>";
    std::unique_ptr<Frontend> frontend = make_frontend(config);
    ASSERT_NE(frontend, nullptr);
    Machine m(config, std::move(frontend));
    EXPECT_EQ(m.bios.key_read(), 0x3B00);
    EXPECT_EQ(m.bios.key_read(), 0x011B);

    std::ofstream(config.key_script) << "<F1><Nope>";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(make_frontend(config), nullptr);
    std::string said = ::testing::internal::GetCapturedStderr();
    // <F1> takes columns 1 to 4, so the bad name starts at column 5.
    EXPECT_NE(said.find("keys.txt: line 1, column 5: unknown key name <Nope>"), std::string::npos) << said;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vrx::machine
