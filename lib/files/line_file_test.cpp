// Line files: reading exactly N lines, and saves that never leave the
// file's name without a complete version behind it.
#include "lib/files/line_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "platform/dos/swap_note.h"
#include "lib/screen/library_test_fixture.h"
#include "tests/harness/context_balance.h"
#include "tests/harness/dialogue.h"

namespace vrx {
namespace {

using machine::FarPtr;

// Runs read_line_file and write_line_file against files on a test machine and checks the result,
// the lines in memory and the files left on disk. The array of five slots sets N to 5; it is
// filled by make_lines or by a read and must be emptied with lines_free before it is filled again.
// A save uses two names beside the real one, plan.%wd for the new version and plan.!wd for the old
// one, and the tests check which of them remain. RefusedRename adds renames that fail at a chosen
// moment, and DisketteSave has a machine of its own for write-protected and full disks.
class LineFileTest : public test::LibraryTest {
protected:
    void SetUp() override { install_critical_error_handler(ctx); }
    // Frees what the last read or make_lines of a test left, so a test need only free lines itself
    // between rounds.
    void TearDown() override { lines_free(ctx, lines); }

    // n lines "L0", "L1", ... each ended by CR LF.
    static std::string numbered(int n, std::string_view prefix = "L") {
        std::string s;
        for (int i = 0; i < n; ++i) s += std::string(prefix) + std::to_string(i) + "\r\n";
        return s;
    }
    // Overwrites the slots without freeing what they held, so the array must be empty first. With
    // n = 5 and prefix "new" the slots become "new0" to "new4", which a save writes out as
    // numbered(5, "new").
    void make_lines(int n, std::string_view prefix) {
        for (int i = 0; i < n; ++i) lines[size_t(i)] = dup_string(ctx, std::string(prefix) + std::to_string(i));
    }
    // The marker keeps a null slot apart from an empty string, which a read of a missing file
    // leaves in each slot.
    std::string line(size_t i) { return lines[i].is_null() ? "<null>" : tm->memory.read_string(lines[i]); }
    bool all_null() {
        for (FarPtr p : lines)
            if (!p.is_null()) return false;
        return true;
    }

    std::array<FarPtr, 5> storage{};
    LineArray lines{storage};
};

// With five slots, a file passes when it has at least five lines before its end or its Ctrl-Z;
// whatever follows the fifth is left unread and is no error.
TEST_F(LineFileTest, ReadsExactlyNLinesAndIgnoresTheRest) {
    struct Case { const char* what; std::string bytes; int result; const char* last; };
    const Case cases[] = {
        {"exact", numbered(5), 0, "L4"},
        {"last line without end", numbered(4) + "L4", 0, "L4"},
        {"five more lines", numbered(10), 0, "L4"},
        {"ctrl-z after the last", numbered(5) + "\x1A" "junk", 0, "L4"},
    };
    for (const Case& c : cases) {
        tm.write_host_file("C", "plan.wdf", c.bytes);
        EXPECT_EQ(read_line_file(ctx, "plan", DIR_DATA, "=wdf", lines), c.result) << c.what;
        EXPECT_EQ(line(0), "L0") << c.what;
        EXPECT_EQ(line(4), c.last) << c.what;
        // The next round reads into the same slots, so this round's strings have to go first.
        lines_free(ctx, lines);
    }
}

// A line of 133 or 134 characters is one line, whatever ends it; a longer
// one refuses the file, which it would read as two lines, moving every
// line after it.
TEST_F(LineFileTest, ALongLineIsOneLineOrTheFileIsRefused) {
    const std::string full(134, 'f'), less(133, 'l');
    for (const std::string& long_line : {full, less}) {
        tm.write_host_file("C", "plan.wdf", "L0\r\n" + long_line + "\r\nL2\r\n" + long_line + "\rL4\r\n");
        EXPECT_EQ(read_line_file(ctx, "plan", DIR_DATA, "=wdf", lines), 0);
        EXPECT_EQ(line(1), long_line);
        EXPECT_EQ(line(2), "L2");
        EXPECT_EQ(line(3), long_line);
        EXPECT_EQ(line(4), "L4");
        lines_free(ctx, lines);
    }
    tm.write_host_file("C", "plan.wdf", "L0\r\n" + full + "X\r\n" + numbered(3));
    std::vector<std::string> shown;
    tm.on_wait([&](test::TestMachine& t) {
        std::string row = t.row_text(23);
        shown.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
        t.keys("<Enter>");
    });
    EXPECT_EQ(read_line_file(ctx, "plan", DIR_DATA, "=wdf", lines), -1);
    EXPECT_EQ(ctx.files.file_status, FS_LONG_LINE);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Line 2 longer than 134 characters"), std::string::npos) << shown[0];
    EXPECT_TRUE(all_null());
    EXPECT_TRUE(tm.balanced(lifetime_blocks(ctx)));
}

// A read that fails half-way, its retry declined, gives back the lines it
// read and closes the file: nothing is left open for the rest of the run.
TEST_F(LineFileTest, AFailedReadLeavesNoLinesAndNoFileOpen) {
    tm.write_host_file("C", "plan.wdf", numbered(5));
    // Each numbered line takes 4 bytes with its CR LF, so 8 bytes hold just "L0" and "L1": there
    // are lines to give back when the read fails.
    tm->dos.faults('C').read_error_at = 8;
    test::Dialogue dialogue(tm, {
        // Declined, the read error is all that is told: no "Incorrect file size" after it.
        {"Unable to read from file \"plan.wdf\", retry? (Y or N)", "N"},
    });
    EXPECT_EQ(read_line_file(ctx, "plan", DIR_DATA, "=wdf", lines), -1);
    EXPECT_TRUE(all_null());
    EXPECT_TRUE(tm.balanced(lifetime_blocks(ctx)));
}

TEST_F(LineFileTest, ShortFileIsIncorrectSizeAndLeavesNoLines) {
    // The second file has five lines in all, but the Ctrl-Z after the second one ends it there, so
    // it is as short as the file with four.
    const std::string cases[] = {numbered(4), numbered(2) + "\x1A" + numbered(3)};
    for (const std::string& bytes : cases) {
        tm.write_host_file("C", "plan.wdf", bytes);
        bool shown = false;
        // Set anew in each round because the handler refers to that round's own shown.
        tm.on_wait([&](test::TestMachine& t) {
            // The message has to be looked for while the program waits for a key; once a hit is
            // seen, later waits cannot undo it.
            shown = shown || t.row_text(23).find("Incorrect file size") != std::string::npos;
            t.keys("<Enter>");
        });
        EXPECT_EQ(read_line_file(ctx, "plan", DIR_DATA, "=wdf", lines), -1);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(all_null());
    }
}

TEST_F(LineFileTest, MissingFileGivesEmptyLines) {
    // With prompts off, ask_file_retry gives 0 without asking, so the failed open ends at once and
    // no key has to be supplied.
    ctx.files.retry_prompts = 0;
    EXPECT_EQ(read_line_file(ctx, "nothing", DIR_DATA, "=wdf", lines), -1);
    // A failed open leaves empty strings, unlike a failed read, which leaves null slots.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(line(i), "");
}

TEST_F(LineFileTest, SaveWithBackupMovesTheOldVersionToTheBackupName) {
    tm.write_host_file("C", "plan.wdf", numbered(5, "old"));
    // An older backup is there already, so the save has to replace it and not merely find the name
    // free.
    tm.write_host_file("C", "plan.bwd", "older\r\n");
    set_backup_type(ctx, "=wdf");
    EXPECT_EQ(ctx.line_files.backup_type_code, "=bwd");
    make_lines(5, "new");
    ASSERT_EQ(write_line_file(ctx, "plan", DIR_DATA, "=wdf", ctx.line_files.backup_type_code, lines), 0);
    EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), numbered(5, "new"));
    EXPECT_EQ(tm.read_host_file("C", "plan.bwd"), numbered(5, "old"));
    // The temporary file was renamed to plan.wdf, so nothing may remain under its own name.
    EXPECT_FALSE(tm.read_host_file("C", "plan.%wd"));
}

TEST_F(LineFileTest, SaveWithoutBackupReplacesTheFileAndKeepsAnOldBackup) {
    struct Case { const char* what; uint16_t enabled; const char* backup_code; };
    // Either condition alone turns the backup off: the shell-wide setting, or an empty backup code
    // passed by the caller while the setting is on.
    for (const Case& c : {Case{"backups off", 0, "=bwd"}, Case{"no backup code", 1, ""}}) {
        tm.write_host_file("C", "plan.wdf", numbered(5, "old"));
        tm.write_host_file("C", "plan.bwd", "older\r\n");
        // A holding file from an earlier save occupies the name this save needs for the old
        // version; the save must succeed all the same and leave none behind.
        tm.write_host_file("C", "plan.!wd", "left by a cut-off save\r\n");
        ctx.line_files.backups_enabled = c.enabled;
        make_lines(5, "new");
        ASSERT_EQ(write_line_file(ctx, "plan", DIR_DATA, "=wdf", c.backup_code, lines), 0) << c.what;
        EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), numbered(5, "new")) << c.what;
        // Without a backup the old version is deleted, and the backup already on disk is not
        // touched.
        EXPECT_EQ(tm.read_host_file("C", "plan.bwd"), "older\r\n") << c.what;
        EXPECT_FALSE(tm.read_host_file("C", "plan.%wd")) << c.what;
        EXPECT_FALSE(tm.read_host_file("C", "plan.!wd")) << c.what;
        lines_free(ctx, lines);
    }
}

TEST_F(LineFileTest, NewFileTakesItsNameFromTheTemporaryFile) {
    // No setup.$ exists beforehand, so there is no old version to move away. The temporary code
    // for "=$" is "=%$", which gives setup.%$ as the working name.
    make_lines(5, "x");
    ASSERT_EQ(write_line_file(ctx, "setup", DIR_DATA, "=$", "", lines), 0);
    EXPECT_EQ(tm.read_host_file("C", "setup.$"), numbered(5, "x"));
    EXPECT_FALSE(tm.read_host_file("C", "setup.%$"));
}

TEST_F(LineFileTest, SaveGoesToTheNameAsGiven) {
    struct Case { const char* name; const char* type_code; const char* saved; const char* untouched; const char* kept; };
    const Case cases[] = {
        {"plan.x", "wdf", "plan.x", "plan.wdf", "w"},  // the type code only fills in a missing extension
        {"plan", "wdf", "plan.wdf", "plan.x", "x"},
        {"plan.x", "=wdf", "plan.wdf", "plan.x", "x"},  // a forced one replaces the extension
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + c.type_code);
        // The two files differ in content, so the one that should stay untouched can be told from
        // one that was written over.
        tm.write_host_file("C", "plan.x", numbered(5, "x"));
        tm.write_host_file("C", "plan.wdf", numbered(5, "w"));
        make_lines(5, "new");
        ASSERT_EQ(write_line_file(ctx, c.name, DIR_DATA, c.type_code, "", lines), 0);
        EXPECT_EQ(tm.read_host_file("C", c.saved), numbered(5, "new"));
        EXPECT_EQ(tm.read_host_file("C", c.untouched), numbered(5, c.kept));
        lines_free(ctx, lines);  // the read fills an empty array
        // Reads with the same name and type code as the save, so both must resolve to the same
        // file.
        ASSERT_EQ(read_line_file(ctx, c.name, DIR_DATA, c.type_code, lines), 0);
        EXPECT_EQ(line(4), "new4") << "the saved file is the one that is read";
        lines_free(ctx, lines);
    }
}

// The questions about a save's temporary file name the file being saved,
// the only name the user knows; those about any other file, while the save
// is under way and once it is over (also one named as the temporary file
// was), name that file.
TEST_F(LineFileTest, TheQuestionsOfASaveNameTheFileSavedAndNoOther) {
    std::vector<std::string> questions;
    tm.on_wait([&](test::TestMachine& t) {
        const std::string row = t.row_text(23);
        questions.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
        t.keys("N");
    });
    const auto ask_to_open = [&](const char* name) {
        FileBlock other;
        ASSERT_TRUE(parse_file_name(ctx, name, DIR_DATA, "", other));
        EXPECT_EQ(file_open(ctx, other), 0);
    };
    tm.write_host_file("C", "plan.wdf", numbered(5, "old"));

    // A save that fails: its write question names the file saved.
    FileBlock block;
    ASSERT_EQ(open_rewrite(ctx, "plan", DIR_DATA, "=wdf", block), 1);
    tm->dos.faults('C').write_error_at = 0;
    FarPtr text = dup_string(ctx, "new");
    EXPECT_EQ(file_write_line(ctx, text, block), 0);
    tm->dos.faults('C').write_error_at.reset();
    abandon_rewrite(ctx, block);
    ask_to_open("plan.%wd");

    // A save that goes through, with a question about another file on the way.
    ASSERT_EQ(open_rewrite(ctx, "plan", DIR_DATA, "=wdf", block), 1);
    ask_to_open("other.txt");
    EXPECT_EQ(file_write_line(ctx, text, block), 1);
    EXPECT_EQ(commit_rewrite(ctx, "plan", DIR_DATA, "=wdf", "", block), 1);
    ask_to_open("plan.%wd");
    ctx.machine.heap.free(text);

    EXPECT_EQ(questions, (std::vector<std::string>{
                             "Unable to write to file \"plan.wdf\", retry? (Y or N)",
                             "File \"plan.%wd\" not found, retry? (Y or N)",
                             "File \"other.txt\" not found, retry? (Y or N)",
                             "File \"plan.%wd\" not found, retry? (Y or N)",
                         }));
    EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), "new\r\n");
}

// A save whose drive refuses renames once the old version has gone from the
// file's name: a resident handler (at the critical-error vector, with the
// disk write-protected) lets every call go on except the first `refused`
// ones made while plan.wdf is missing. Whatever the file layer asks about
// a refused call is noted and answered No.
class RefusedRename : public LineFileTest {
protected:
    void refuse_renames_after_the_move(int refused) {
        tm->dos.faults('C').write_protected = true;
        FarPtr handler = tm->processor.install("test_refuse_rename", [this, refused](machine::NativeCall&) {
            // Calls pass while plan.wdf exists, which covers writing the temporary file and moving
            // the old version away. Refusals begin once the name is vacant and stop when the count
            // reaches refused.
            const bool refuse = !tm.read_host_file("C", "plan.wdf") && refusals < refused;
            refusals += refuse;
            return machine::RoutineResult{uint16_t(refuse ? 3 : 0), 0};  // fail, or ignore
        });
        // 0x24 is the DOS critical-error vector. This is set after SetUp has installed the
        // library's handler, so the test's handler is the one that decides.
        tm->dos.set_vector(0x24, handler);
        tm.on_wait([this](test::TestMachine& t) {
            waits.push_back(t.row_text(23));
            t.keys("N");
        });
    }
    int refusals = 0;
    std::vector<std::string> waits;
};

TEST_F(RefusedRename, TheOldVersionGoesBackUnderItsName) {
    struct Case { const char* what; uint16_t enabled; const char* backup_code; };
    for (const Case& c : {Case{"with a backup", 1, "=bwd"}, Case{"without", 0, "=bwd"}}) {
        SCOPED_TRACE(c.what);
        tm.write_host_file("C", "plan.wdf", numbered(5, "old"));
        ctx.line_files.backups_enabled = c.enabled;
        // The handler compares the running total with its limit, so a count of 1 left from the
        // first round would make 1 < 1 false and nothing would be refused in the second.
        refusals = 0;
        // One refusal hits the rename of the new version; the rename that puts the old one back
        // comes next and goes through.
        refuse_renames_after_the_move(1);
        make_lines(5, "new");
        EXPECT_EQ(write_line_file(ctx, "plan", DIR_DATA, "=wdf", c.backup_code, lines), -1);
        EXPECT_EQ(refusals, 1) << "the one rename of the new version was refused";
        EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), numbered(5, "old"));
        EXPECT_FALSE(tm.read_host_file("C", "plan.%wd"));
        EXPECT_FALSE(tm.read_host_file("C", "plan.!wd"));
        // Holds with backups on as well: a save that fails at this point leaves no backup, because
        // the old version is back under its own name.
        EXPECT_FALSE(tm.read_host_file("C", "plan.bwd"));
        lines_free(ctx, lines);
    }
}

// The put-back refused as well: both versions stay, and the next open
// gives the whole new one the name without a question.
TEST_F(RefusedRename, WhenNoNameCanBeGivenBackTheNextOpenTakesTheNewVersion) {
    tm.write_host_file("C", "plan.wdf", numbered(5, "old"));
    ctx.line_files.backups_enabled = 0;
    // Two refusals cover the rename of the new version and then the one that would put the old
    // version back.
    refuse_renames_after_the_move(2);
    make_lines(5, "new");
    EXPECT_EQ(write_line_file(ctx, "plan", DIR_DATA, "=wdf", "", lines), -1);
    lines_free(ctx, lines);
    EXPECT_FALSE(tm.read_host_file("C", "plan.wdf"));
    // Neither version is lost: the old one waits under the holding name and the whole new one
    // under the temporary name.
    EXPECT_EQ(tm.read_host_file("C", "plan.!wd"), numbered(5, "old"));
    EXPECT_EQ(tm.read_host_file("C", "plan.%wd"), numbered(5, "new"));

    // Drops the questions of the failed save, so that only those of the next open are counted. The
    // handler is still installed, but its two refusals are used up, so the renames of this open
    // pass.
    waits.clear();
    ASSERT_EQ(read_line_file(ctx, "plan", DIR_DATA, "=wdf", lines), 0);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(waits.empty()) << waits.front();
    EXPECT_EQ(line(4), "new4");
    EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), numbered(5, "new"));
    EXPECT_FALSE(tm.read_host_file("C", "plan.%wd"));
}

// The note a save of plan.wdf leaves while it swaps, for these sizes.
std::string save_note(size_t old_size, size_t new_size) {
    machine::SwapNote note;
    note.destination = "PLAN.WDF";
    note.old_side = "PLAN.!WD";
    note.new_side = "PLAN.%WD";
    note.old_size = uint32_t(old_size);
    note.new_size = uint32_t(new_size);
    return machine::swap_note_text(note);
}

TEST_F(LineFileTest, AnOpenPutsRightWhatAStoppedSaveLeft) {
    using File = std::optional<std::string>;
    struct Case { const char* what; File name, holding, temporary; bool noted; const char* read; File name_after; };
    const std::string old = numbered(5, "old"), now = numbered(5, "new");
    const Case cases[] = {
        {"between the renames", std::nullopt, old, now, true, "new4", now},
        {"holding file alone", std::nullopt, old, std::nullopt, true, "old4", old},
        {"after the last rename", now, old, std::nullopt, true, "new4", now},
        // The note is written only once the new version is whole.
        {"while the new version was written", old, std::nullopt, now.substr(0, 9), false, "old4", old},
    };
    tm.on_wait([](test::TestMachine& t) {
        ADD_FAILURE() << "no question was expected:\n" << t.screen();
        t.keys("<Esc>");
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto [file, contents] : {std::pair{"plan.wdf", &c.name}, {"plan.!wd", &c.holding}, {"plan.%wd", &c.temporary}}) {
            std::filesystem::remove(tm.host_path("C", file));
            if (*contents) tm.write_host_file("C", file, **contents);
        }
        if (c.noted) tm.write_host_file("C", "COPYSWAP.$$$", save_note(old.size(), now.size()));
        ASSERT_EQ(read_line_file(ctx, "plan", DIR_DATA, "=wdf", lines), 0);
        EXPECT_EQ(line(4), c.read);
        EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), c.name_after);
        EXPECT_FALSE(tm.read_host_file("C", "COPYSWAP.$$$"));
        lines_free(ctx, lines);
        // The next save clears whatever is left beside the file.
        make_lines(5, "saved");
        ASSERT_EQ(write_line_file(ctx, "plan", DIR_DATA, "=wdf", "", lines), 0);
        EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), numbered(5, "saved"));
        EXPECT_FALSE(tm.read_host_file("C", "plan.!wd"));
        EXPECT_FALSE(tm.read_host_file("C", "plan.%wd"));
        EXPECT_FALSE(tm.read_host_file("C", "COPYSWAP.$$$"));
        lines_free(ctx, lines);
    }
}

// Files that look like a stopped save (nothing under the name, a holding
// and a temporary file) are not this system's to move unless its note says
// so and their sizes agree: from a diskette or an archive they stay as they
// are, and a note that is not the system's own is reported once.
TEST_F(LineFileTest, AnOpenLeavesAloneAStoppedSaveItsNoteDoesNotProve) {
    using File = std::optional<std::string>;
    const std::string old = numbered(5, "old"), now = numbered(5, "new");
    struct Case { const char* what; File note; bool reported; };
    const Case cases[] = {
        {"no note", std::nullopt, false},
        {"a temporary file of another size", save_note(old.size(), now.size() + 1), true},
        {"a holding file of another size", save_note(old.size() - 1, now.size()), true},
        {"the note of an earlier version", std::string("PLAN.WDF\r\nPLAN.!WD\r\nPLAN.%WD\r\n"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx.files.notes_reported.clear();  // as in a new run
        std::vector<std::string> waits;
        tm.on_wait([&](test::TestMachine& t) {
            waits.push_back(t.row_text(23));
            t.keys("N");  // no retry of the open; any key ends a report
        });
        tm.write_host_file("C", "plan.!wd", old);
        tm.write_host_file("C", "plan.%wd", now);
        std::filesystem::remove(tm.host_path("C", "COPYSWAP.$$$"));
        if (c.note) tm.write_host_file("C", "COPYSWAP.$$$", *c.note);
        for (int open = 0; open < 2; ++open) {
            EXPECT_EQ(read_line_file(ctx, "plan", DIR_DATA, "=wdf", lines), -1);
            lines_free(ctx, lines);
        }
        EXPECT_FALSE(tm.read_host_file("C", "plan.wdf"));
        EXPECT_EQ(tm.read_host_file("C", "plan.!wd"), old);
        EXPECT_EQ(tm.read_host_file("C", "plan.%wd"), now);
        EXPECT_EQ(tm.read_host_file("C", "COPYSWAP.$$$"), c.note);
        const std::string report = "Note \"COPYSWAP.$$$\" not followed";
        EXPECT_EQ(std::count_if(waits.begin(), waits.end(),
                                [&](const std::string& row) { return row.find(report) != std::string::npos; }),
                  c.reported ? 1 : 0)
            << "reported once, at the first open";
    }
}

// The mark goes in front of the type letters, and the result is cut to three characters after the
// "=": "=wdf" loses its f and becomes "=%wd". A code given without "=" gains one, so the name is
// forced whatever extension was typed.
TEST(SaveNames, TemporaryAndHoldingTypeCodes) {
    EXPECT_EQ(temporary_type_code("=wdf"), "=%wd");
    EXPECT_EQ(temporary_type_code("=$"), "=%$");
    EXPECT_EQ(temporary_type_code(""), "=%");
    EXPECT_EQ(temporary_type_code("pal"), "=%pa");
    EXPECT_EQ(holding_type_code("=wdf"), "=!wd");
    EXPECT_EQ(holding_type_code("=wks"), "=!wk") << "each type its own holding name";
    EXPECT_EQ(holding_type_code("=$"), "=!$");
    EXPECT_EQ(holding_type_code(""), "=!");
}

// A "b" goes in front and the first two letters are kept, so "=pal" gives "=bpa".
TEST_F(LineFileTest, BackupTypeFollowsTheTypeCode) {
    for (auto [code, backup] : {std::pair{"=pal", "=bpa"}, {"=mac", "=bma"}, {"=wdf", "=bwd"}}) {
        set_backup_type(ctx, code);
        EXPECT_EQ(ctx.line_files.backup_type_code, backup);
    }
}

// Drive A is a diskette here: the fixture's machine has it when asked.
class DisketteSave : public ::testing::Test {
protected:
    test::TestMachine tm{test::TestMachineOptions{"A"}};
    Context ctx{tm.machine()};
    // Declared after tm and ctx and so destroyed before them, while both still exist.
    test::ContextBalance balance{tm, ctx};
    std::array<FarPtr, 5> storage{};
    LineArray lines{storage};
    std::vector<std::string> questions;

    void SetUp() override {
        // This fixture does not build on LibraryTest, so it prepares the screen table, the help
        // buffer and the error handler itself.
        fill_screen_op_table(ctx);
        ctx.help.help_screen_buffer = tm->heap.allocate(4096);
        install_critical_error_handler(ctx);
        for (int i = 0; i < 5; ++i) lines[size_t(i)] = dup_string(ctx, "new line " + std::to_string(i));
    }
    void TearDown() override { lines_free(ctx, lines); }
    void answer_no() {
        tm.on_wait([this](test::TestMachine& t) {
            std::string row = t.row_text(23);
            // Cuts the blanks that fill the row. On a blank row the search gives npos, and adding
            // 1 wraps it to 0, so an empty string is stored.
            questions.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
            t.keys("N");
        });
    }
};

TEST_F(DisketteSave, WriteProtectedDiskEndsTheSaveAfterTheCreateQuestion) {
    tm.write_host_file("A", "plan.wdf", "old\r\n");
    tm->dos.faults('A').write_protected = true;
    answer_no();
    EXPECT_EQ(write_line_file(ctx, "a:plan", DIR_NONE, "=wdf", "=bwd", lines), -1);
    // Just one question: once the create is declined there is no open file, so no question about
    // closing may follow.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].find("close"), std::string::npos) << questions[0];
    EXPECT_EQ(tm.read_host_file("A", "plan.wdf"), "old\r\n");
}

TEST_F(DisketteSave, FullDiskKeepsTheOldFileWholeAndRemovesTheTemporaryFile) {
    const std::string old = "an old line\r\nanother old line\r\n";
    tm.write_host_file("A", "plan.wdf", old);
    tm.write_host_file("A", "plan.bwd", "backup\r\n");
    tm->dos.faults('A').full_after_bytes = 20;
    answer_no();
    EXPECT_EQ(write_line_file(ctx, "a:plan", DIR_NONE, "=wdf", "=bwd", lines), -1);
    ASSERT_FALSE(questions.empty());
    EXPECT_NE(questions[0].find("Insufficient room on disk"), std::string::npos) << questions[0];
    EXPECT_EQ(tm.read_host_file("A", "plan.wdf"), old);
    EXPECT_FALSE(tm.read_host_file("A", "plan.%wd"));
    // The backup of the save before stays: this save did not replace it.
    EXPECT_EQ(tm.read_host_file("A", "plan.bwd"), "backup\r\n");
    for (FarPtr p : lines) EXPECT_FALSE(p.is_null());  // the edits are still there
}

}  // namespace
}  // namespace vrx
