// Changing the diskette in a drive: what DOS sees afterwards, and a change
// made while DOS asks about a drive that is not ready.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos_test_support.h"
#include "platform/frontend/headless_frontend.h"

namespace vrx::machine {
namespace {

namespace fs = std::filesystem;

// Drive A: holds the folder "first"; "second" is the other diskette.
class DosDiskette : public ::testing::Test {
protected:
    DosDiskette() : dir(fs::temp_directory_path() / ("vrx-dos-diskette-" + std::to_string(::getpid()))),
                    m(config(), std::make_unique<HeadlessFrontend>()) {}
    ~DosDiskette() override { fs::remove_all(dir); }
    Config config() {
        fs::remove_all(dir);
        for (const char* d : {"first", "second", "c"}) fs::create_directories(dir / d);
        std::ofstream(dir / "first" / "old.txt") << "the first diskette";
        std::ofstream(dir / "second" / "new.txt") << "the second diskette";
        Config c;
        c.drives = {{'C', (dir / "c").string()}, {'A', (dir / "first").string()}};
        return c;
    }
    std::string read_all(uint16_t handle) {
        DosResult<uint16_t> n = m.dos.read(handle, dos_test::scratch(), 100);
        return n.ok() ? dos_test::get_bytes(m, dos_test::scratch(), n.value) : "error";
    }
    fs::path dir;
    Machine m;
};

// The user is asked whether to retry, puts the diskette in and retries:
// the call that was waiting goes on with the new diskette.
TEST_F(DosDiskette, ChangeAtTheNotReadyQuestionIsWhatTheRetryReads) {
    int calls = 0;
    FarPtr entry = m.processor.install("test_int24", [&](NativeCall&) {
        if (++calls == 1) {
            std::string error;
            EXPECT_TRUE(m.dos.change_diskette('A', (dir / "second").string(), error)) << error;
            m.dos.faults('A').not_ready = false;
        }
        return RoutineResult{1, 0};  // retry
    });
    m.dos.set_vector(0x24, entry);
    m.dos.faults('A').not_ready = true;
    DosResult<uint16_t> h = m.dos.open("A:NEW.TXT", 0);
    ASSERT_TRUE(h.ok()) << h.error;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(read_all(h.value), "the second diskette");
    m.dos.close(h.value);
}

TEST_F(DosDiskette, AFileOpenOnTheOldDisketteStaysItsOwn) {
    DosResult<uint16_t> h = m.dos.open("A:OLD.TXT", 0);
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(m.dos.read(h.value, dos_test::scratch(), 4).value, 4);  // fills the read-ahead
    std::string error;
    ASSERT_TRUE(m.dos.change_diskette('a', (dir / "second").string(), error)) << error;
    EXPECT_EQ(dos_test::find_all(m, "A:*.*", 0), (std::vector<std::string>{"NEW.TXT"}));
    EXPECT_EQ(read_all(h.value), "first diskette");
    m.dos.close(h.value);
}

TEST_F(DosDiskette, AChangeThatCannotBeMadeLeavesTheDriveAsItWas) {
    struct Case { char drive; fs::path folder; const char* error; };
    const Case cases[] = {
        {'A', dir / "missing", "A: cannot use"},
        {'B', dir / "second", "no drive B:"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(m.dos.change_diskette(c.drive, c.folder.string(), error));
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        EXPECT_EQ(dos_test::find_all(m, "A:*.*", 0), (std::vector<std::string>{"OLD.TXT"}));
    }
}

}  // namespace
}  // namespace vrx::machine
