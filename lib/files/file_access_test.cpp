// File blocks over the machine's DOS: reads, lines, writes, retries and faults.
#include "lib/files/file_access.h"
#include "lib/utilities/utilities_context.h"

#include <gtest/gtest.h>

#include <tuple>

#include "lib/files/file_names.h"
#include "lib/screen/screen_ops.h"
#include "tests/harness/test_machine.h"
#include "tests/harness/context_balance.h"
#include "tests/harness/dialogue.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

using machine::FarPtr;

// Runs file blocks and the DOS layer beneath them against a test machine whose drives are backed
// by host files, checking results, ctx.files.file_status and the questions put to the user. SetUp
// installs the critical-error handler, so a fault set on a drive comes back as a status and a
// failed DOS call. Lines and blocks pass through one far buffer, whose return TearDown checks
// against the heap count taken before it was allocated. A test that expects a question sets up its
// answers before the call that asks.
class FileAccess : public ::testing::Test {
protected:
    // Called while tm, the first member, is being initialised, so it must not read any member of
    // the fixture.
    test::TestMachineOptions options() { return {"A"}; }
    test::TestMachine tm{options()};
    // Built from tm's machine, so tm has to stay declared above it; the balance below takes both.
    Context ctx{tm.machine()};
    test::ContextBalance balance{tm, ctx};
    FarPtr buffer;
    uint32_t heap_before = 0;

    void SetUp() override {
        fill_screen_op_table(ctx);
        install_critical_error_handler(ctx);
        // Counted before the buffer is allocated, so TearDown must free the buffer before it
        // compares.
        heap_before = tm->heap.bytes_in_use();
        buffer = tm->heap.allocate(256);
    }
    void TearDown() override {
        tm->heap.free(buffer);
        EXPECT_EQ(tm->heap.bytes_in_use(), heap_before) << "far memory not given back";
    }
    FileBlock named(std::string_view path) {
        FileBlock b;
        b.set_path(path);
        return b;
    }
    // Every question the file layer asked, in order, answered from `answers`.
    void answer_questions(std::string answers) {
        // The list is shared between the handler and the fixture, and each call starts a new one,
        // so asked() tells only of questions since the latest call.
        auto asked = std::make_shared<std::vector<std::string>>();
        questions_ = asked;
        // The index lives in the handler's own copy and moves on with each answer. Once the
        // answers run out a question is still noted but no key is typed, so answers of "" suit a
        // test that expects no question.
        tm.on_wait([asked, answers, i = size_t(0)](test::TestMachine& t) mutable {
            std::string row = t.row_text(23);
            size_t end = row.find_last_not_of(' ');
            asked->push_back(end == std::string::npos ? "" : row.substr(0, end + 1));
            if (i < answers.size()) t.keys(std::string(1, answers[i++]));
        });
    }
    std::vector<std::string> asked() const { return questions_ ? *questions_ : std::vector<std::string>{}; }

private:
    std::shared_ptr<std::vector<std::string>> questions_;
};

// A line that fills the buffer keeps the line end just after it; a longer
// one comes in pieces, each but the last told as cut.
TEST_F(FileAccess, ReadLineTakesEachKindOfLineEnd) {
    struct Case {
        std::string bytes;
        uint16_t size;
        std::vector<std::string> lines;
        std::vector<int> moved;
        // Shorter than `lines` is allowed: a line without an entry here is expected whole.
        std::vector<bool> cut = {};  // none: no line cut
    };
    // With a size of 135 a line has room for 134 characters and the closing zero, so `full` just
    // fits and `less` leaves one place over.
    const std::string full(134, 'f'), less(133, 'l');
    // `moved` counts the bytes taken from the file, line end included: "AB\r\n" moves 4, and 134
    // characters with "\r\n" move 136. With size 5, "ABCDEFGHIJ\r\n" comes as 4 and 4 bytes, both
    // cut, then "IJ" with its line end, 4 again. A \x1A ends the file: it is not counted, and what
    // follows it is not read.
    const Case cases[] = {
        {"AB\r\nCD", 135, {"AB", "CD"}, {4, 2}},
        {"AB\rCD\n", 135, {"AB", "CD"}, {3, 3}},
        {"AB\x1AXYZ", 135, {"AB"}, {2}},
        {"\r\nX", 135, {"", "X"}, {2, 1}},
        {"ABCDEFGHIJ\r\n", 5, {"ABCD", "EFGH", "IJ"}, {4, 4, 4}, {true, true, false}},
        {full + "\r\nX", 135, {full, "X"}, {136, 1}},
        {less + "\r\nX", 135, {less, "X"}, {135, 1}},
        {less + "\rX", 135, {less, "X"}, {134, 1}},
        {full + "\nX", 135, {full, "X"}, {135, 1}},
        {full + "\rX", 135, {full, "X"}, {135, 1}},
        {full, 135, {full}, {134}},
        {full + "\x1A", 135, {full}, {134}},
        {full + "XY\r\n", 135, {full, "XY"}, {134, 4}, {true, false}},
    };
    for (const Case& c : cases) {
        tm.write_host_file("C", "lines.txt", c.bytes);
        FileBlock b = named("c:\\lines.txt");
        ASSERT_TRUE(file_open(ctx, b));
        for (size_t i = 0; i < c.lines.size(); ++i) {
            ASSERT_EQ(file_read_line(ctx, c.size, buffer, b), 1) << "line " << i << " of " << c.lines[0];
            EXPECT_EQ(tm->memory.read_string(buffer), c.lines[i]);
            EXPECT_EQ(ctx.files.bytes_moved, c.moved[i]);
            EXPECT_EQ(ctx.files.line_cut, i < c.cut.size() && c.cut[i]) << "line " << i;
        }
        // An empty line also leaves an empty string but returns 1; only the result and FS_END tell
        // the end of the file from it.
        EXPECT_EQ(file_read_line(ctx, c.size, buffer, b), 0);
        EXPECT_EQ(ctx.files.file_status, FS_END);
        EXPECT_EQ(tm->memory.read_string(buffer), "");
        ASSERT_TRUE(file_close(ctx, b));
    }
}

TEST_F(FileAccess, ShortReadIsTheEndWithoutAQuestion) {
    tm.write_host_file("C", "short.dat", "abc");
    FileBlock b = named("c:\\short.dat");
    ASSERT_TRUE(file_open(ctx, b));
    // A marker value that no read here could produce, to show whether the empty read writes the
    // count.
    ctx.files.bytes_moved = 77;
    EXPECT_EQ(file_read(ctx, 0, buffer, b), 1);
    EXPECT_EQ(ctx.files.bytes_moved, 77);  // a read of nothing touches nothing
    // Ten bytes asked of a file of three: the result is 0, yet the three bytes did arrive, so a
    // caller has to look at bytes_moved before it drops the buffer.
    EXPECT_EQ(file_read(ctx, 10, buffer, b), 0);
    EXPECT_EQ(ctx.files.file_status, FS_END);
    EXPECT_EQ(ctx.files.bytes_moved, 3);
    EXPECT_EQ(file_read(ctx, 10, buffer, b), 0);
    EXPECT_EQ(ctx.files.bytes_moved, 0);
    file_close(ctx, b);
}

TEST_F(FileAccess, CreateWritesLinesThatReadBack) {
    FileBlock b = named("c:\\new.txt");
    ASSERT_TRUE(file_create(ctx, b));
    EXPECT_TRUE(b.flags & FB_OPEN);
    tm->memory.write_string(buffer, "first");
    ASSERT_TRUE(file_write_line(ctx, buffer, b));
    tm->memory.write_string(buffer, "");
    ASSERT_TRUE(file_write_line(ctx, buffer, b));
    // "first" and its line end make 7 bytes, and the empty string still writes a line end of 2.
    EXPECT_EQ(file_size(ctx, b), 9);
    ASSERT_TRUE(file_close(ctx, b));
    EXPECT_FALSE(b.flags & FB_OPEN);
    EXPECT_EQ(tm.read_host_file("C", "new.txt"), "first\r\n\r\n");
}

TEST_F(FileAccess, ReadOnlyFileIsNotFoundForOpening) {
    tm.write_host_file("C", "locked.txt", "x");
    // The file exists but nobody may write to it. file_open fails on it, and both the status and
    // the question are those of a missing file.
    ASSERT_EQ(::chmod(tm.host_path("C", "locked.txt").c_str(), 0444), 0);
    answer_questions("N");
    FileBlock b = named("c:\\locked.txt");
    EXPECT_EQ(file_open(ctx, b), 0);
    EXPECT_EQ(ctx.files.file_status, FS_FAILED);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0], "File \"locked.txt\" not found, retry? (Y or N)");
}

TEST_F(FileAccess, YesRetriesUntilTheFileIsThere) {
    FileBlock b = named("c:\\later.txt");
    // The file appears only with the second question, so the first Yes has to try again, fail and
    // ask once more.
    test::Dialogue dialogue(tm, {
        {"File \"later.txt\" not found, retry? (Y or N)", "Y"},
        {"File \"later.txt\" not found, retry? (Y or N)", "Y",
         [](test::TestMachine& t) { t.write_host_file("C", "later.txt", "now"); }},
    });
    EXPECT_EQ(file_open(ctx, b), 1);
    EXPECT_EQ(ctx.files.file_status, FS_OK);
    EXPECT_EQ(dialogue.taken(), 2u);
    file_close(ctx, b);
}

TEST_F(FileAccess, NoRetryPromptsFailsAtOnce) {
    // With prompts off the open fails with the same FS_FAILED that a No gives, so callers need not
    // tell the two apart.
    ctx.files.retry_prompts = 0;
    answer_questions("");
    FileBlock b = named("c:\\missing.txt");
    EXPECT_EQ(file_open(ctx, b), 0);
    EXPECT_EQ(ctx.files.file_status, FS_FAILED);
    EXPECT_TRUE(asked().empty());
}

TEST_F(FileAccess, FullDiskWritesWhatFitsAndNeverRepeatsTheWrite) {
    // Creating the empty file uses none of the ten bytes, so the fault is first met by the write.
    tm->dos.faults('A').full_after_bytes = 10;
    answer_questions("Y");
    FileBlock b = named("a:\\big.dat");
    ASSERT_TRUE(file_create(ctx, b));
    tm->memory.fill(buffer, 100, 'x');
    // Even after Yes the write returns 0: ten bytes are already in the file, and a repeat would
    // put them there twice. The answer is left in new_disk_requested and the count in bytes_moved,
    // for the caller to go on from.
    EXPECT_EQ(file_write(ctx, 100, buffer, b), 0);
    EXPECT_EQ(ctx.files.file_status, FS_DISK_FULL);
    EXPECT_EQ(ctx.files.bytes_moved, 10);
    EXPECT_EQ(ctx.files.new_disk_requested, 1);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0], "Insufficient room on disk, insert new disk to continue? (Y or N)");
    file_close(ctx, b);
    EXPECT_EQ(tm.read_host_file("A", "big.dat"), std::string(10, 'x'));
}

TEST_F(FileAccess, NotReadyDriveReachesTheReadQuestionThroughTheCriticalErrorHandler) {
    tm.write_host_file("A", "plan.wdf", "data");
    FileBlock b = named("a:\\plan.wdf");
    ASSERT_TRUE(file_open(ctx, b));
    // Set after the open, so that the read is the first call to meet the fault and the question is
    // the read's.
    tm->dos.faults('A').not_ready = true;
    answer_questions("N");
    EXPECT_EQ(file_read(ctx, 4, buffer, b), 0);
    EXPECT_EQ(ctx.files.file_status, FS_IO_ERROR);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0], "Unable to read from file \"plan.wdf\", retry? (Y or N)");
    // The drive is made ready again so that the close meets no fault and asks nothing.
    tm->dos.faults('A').not_ready = false;
    file_close(ctx, b);
}

// An open or a search on a drive that is not ready asks about the
// diskette; the file itself may well be there.
TEST_F(FileAccess, ANotReadyDriveIsADisketteProblemNotAMissingFile) {
    tm.write_host_file("A", "plan.wdf", "data");
    struct Case { const char* what; int (*call)(FilesContext&, FileBlock&); const char* path; };
    // Both functions have the same signature, so one loop can show that they give the same status
    // and question.
    const Case cases[] = {{"open", file_open, "a:\\plan.wdf"}, {"find", file_find_first, "a:\\*.wdf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tm->dos.faults('A').not_ready = true;
        answer_questions("N");
        FileBlock b = named(c.path);
        EXPECT_EQ(c.call(ctx, b), 0);
        EXPECT_EQ(ctx.files.file_status, FS_IO_ERROR);
        EXPECT_EQ(asked(), std::vector<std::string>{"Diskette problem, retry? (Y or N)"});
        tm->dos.faults('A').not_ready = false;
    }
    // The same drive, now ready: a file that is not there gives FS_FAILED and the other question,
    // where the fault gave FS_IO_ERROR.
    answer_questions("N");
    FileBlock missing = named("a:\\none.wdf");
    EXPECT_EQ(file_open(ctx, missing), 0);
    EXPECT_EQ(ctx.files.file_status, FS_FAILED);
    EXPECT_EQ(asked(), std::vector<std::string>{"File \"none.wdf\" not found, retry? (Y or N)"});
}

// A fault on the close (DOS writing its buffers back) reaches the close
// question; Yes closes once the fault is gone, No leaves the file open.
TEST_F(FileAccess, ACloseFaultAsksTheCloseQuestion) {
    tm.write_host_file("A", "plan.wdf", "data");
    FileBlock b = named("a:\\plan.wdf");
    ASSERT_TRUE(file_open(ctx, b));
    tm->dos.faults('A').close_error = true;
    answer_questions("N");
    EXPECT_EQ(file_close(ctx, b), 0);
    EXPECT_EQ(ctx.files.file_status, FS_FAILED);
    // A failed close keeps the block open, which is what lets the same block be closed again
    // below.
    EXPECT_TRUE(b.is_open());
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0], "Unable to close file \"plan.wdf\", retry? (Y or N)");
    // The second close meets the fault once, asks, and succeeds on the retry, as the fault is
    // lifted before the Y is typed.
    tm.on_wait([](test::TestMachine& t) {
        t->dos.faults('A').close_error = false;  // the drive is fine again
        t.keys("Y");
    });
    EXPECT_EQ(file_close(ctx, b), 1);
    EXPECT_FALSE(b.is_open());
}

// Delete and rename ask nothing: a drive that is not ready or is
// write-protected fails them, and the file stays as it was.
TEST_F(FileAccess, DeleteAndRenameFailOnAFaultyDriveWithoutAQuestion) {
    struct Case {
        const char* what;
        bool not_ready, write_protected;
    };
    for (const Case& c : {Case{"not ready", true, false}, Case{"write protected", false, true}}) {
        SCOPED_TRACE(c.what);
        // Written before the faults are set, so each round starts from the same file.
        tm.write_host_file("A", "plan.wdf", "data");
        answer_questions("");
        tm->dos.faults('A').not_ready = c.not_ready;
        tm->dos.faults('A').write_protected = c.write_protected;
        FileBlock b = named("a:\\plan.wdf");
        EXPECT_EQ(file_delete(ctx, b), 0);
        EXPECT_EQ(ctx.files.file_status, FS_FAILED);
        EXPECT_EQ(rename_file(ctx, b, "new.wdf", ""), 0);
        EXPECT_EQ(ctx.files.file_status, FS_FAILED);
        // The block takes a new path only from a rename that worked, so it still names the file
        // that is there.
        EXPECT_EQ(b.path(), "a:\\plan.wdf");
        // Clears every fault of the drive at once, so neither case carries over into the next.
        tm->dos.faults('A') = {};
        EXPECT_TRUE(asked().empty());
        EXPECT_EQ(tm.read_host_file("A", "plan.wdf"), "data");
        EXPECT_FALSE(tm.read_host_file("A", "new.wdf"));
    }
}

// Two spellings are one file exactly when DOS gives them one canonical
// name; a name in a directory that is not there is no other file.
TEST_F(FileAccess, SameFileComparesCanonicalNames) {
    tm.write_host_file("C", "data/plan.pal", "");
    // Gives the names without a directory their meaning: "plan.pal" is now c:\data\plan.pal, while
    // "\plan.pal" stays in the root.
    ASSERT_TRUE(change_directory(ctx, "c:\\data"));
    const test::TestCase<std::tuple<const char*, const char*>, int> cases[] = {
        {{"plan.pal", "c:\\DATA\\PLAN.PAL"}, 1}, {{"c:plan.pal", "\\data\\plan.pal"}, 1},
        {{"plan.pal", "\\plan.pal"}, 0},         {{"plan.pal", "a:plan.pal"}, 0},
        {{"x\\plan.pal", "X\\PLAN.PAL"}, 1},     {{"x\\plan.pal", "plan.pal"}, 0}};
    for (const auto& c : cases)
        EXPECT_TRUE(test::gives(c, same_file(ctx, std::get<0>(c.input), std::get<1>(c.input))));
    // A device is known by its name alone: the directory before it and the dot or colon after it
    // make no difference.
    EXPECT_EQ(names_device(ctx, "c:\\data\\con."), 1);
    EXPECT_EQ(names_device(ctx, "CON:"), 1);
    EXPECT_EQ(names_device(ctx, "plan.pal"), 0);
}

TEST_F(FileAccess, FindRewritesTheNameAndMarksDirectories) {
    tm.write_host_file("C", "data/PLAN.PAL", "");
    tm.write_host_file("C", "data/sub/x", "");
    FileBlock b = named("c:\\data\\*.pal");
    ASSERT_TRUE(file_find_first(ctx, b));
    // The found name, as DOS gives it in capitals, replaces the pattern in the block, and the
    // directory typed before it is kept.
    EXPECT_EQ(b.path(), "c:\\data\\PLAN.PAL");
    EXPECT_EQ(file_find_next(ctx, b), 0);
    EXPECT_EQ(ctx.files.file_status, FS_FAILED);
    // 0x10 is DOS's directory attribute; with it the search also returns directories.
    ctx.files.search_attributes = 0x10;
    // The pattern has to be set anew, as the search before wrote its find over the path.
    b.set_path("c:\\data\\s*.*");
    ASSERT_TRUE(file_find_first(ctx, b));
    EXPECT_EQ(b.path(), "c:\\data\\SUB");
    // DOS's find record holds the file size at byte 26; for a directory all its bits are set.
    EXPECT_EQ(tm->memory.read32(find_record(ctx).plus(26)), 0xFFFFFFFFu);
}

TEST_F(FileAccess, IsDirectoryLeavesTheCurrentDirectoryAsItWas) {
    tm.write_host_file("A", "work/deep/x", "");
    // Makes drive A's current directory something other than the root, so that a failed return
    // shows, and lets "a:deep" be found from it.
    ASSERT_TRUE(change_directory(ctx, "a:\\work"));
    const test::TestCase<const char*, int> cases[] = {{"", 1}, {"a:", 1}, {"a:\\", 1}, {"\\", 1},
                                                      {"a:\\work\\deep", 1}, {"a:\\work\\deep\\", 1}, {"a:deep", 1},
                                                      {"a:\\work\\nothing", 0}, {"a:\\work\\deep\\x", 0}};
    for (const auto& c : cases) {
        EXPECT_TRUE(test::gives(c, is_directory(ctx, c.input)));
        std::string now;
        // Looked at after every case, since a directory left changed would also alter what the
        // next relative path means. Drive 1 is A, and the answer has neither drive nor leading
        // backslash.
        get_directory(ctx, 1, now);
        EXPECT_EQ(now, "WORK") << c.input;
    }
}

TEST_F(FileAccess, SetDateValidatesBeforeTouchingTheFile) {
    tm.write_host_file("C", "dated.txt", "x");
    FileBlock b = named("c:\\dated.txt");
    ASSERT_TRUE(file_open(ctx, b));
    uint16_t before = file_get_date(ctx, b.handle);
    // 2100 would fit DOS's seven bits for the year (120 after 1980), so it is refused by a range
    // check and not for want of room.
    EXPECT_EQ(file_set_date(ctx, 1, 1, 2100, b), 0);
    EXPECT_EQ(file_set_date(ctx, 1, 0, 1999, b), 0);
    EXPECT_EQ(file_set_time(ctx, 24, 0, b), 0);
    EXPECT_EQ(file_get_date(ctx, b.handle), before);
    ASSERT_EQ(file_set_date(ctx, 12, 24, 1987, b), 1);
    ASSERT_EQ(file_set_time(ctx, 13, 45, b), 1);
    // DOS packs the year since 1980 above bit 9, the month above bit 5 and the day below: 3584 +
    // 384 + 24 = 3992. The time is packed alike, hours from bit 11 and minutes from bit 5, with
    // the seconds 0.
    EXPECT_EQ(file_get_date(ctx, b.handle), ((1987 - 1980) << 9) + (12 << 5) + 24);
    EXPECT_EQ(file_get_time(ctx, b.handle), (13 << 11) + (45 << 5));
    file_close(ctx, b);
}

TEST_F(FileAccess, DiskSpaceOfAMissingDriveIsNothing) {
    // Starts at something other than 0 to show that a failure clears it. The letter's low five
    // bits give the drive number, so 'q' is 17 and 'c' is 3.
    uint32_t capacity = 123;
    EXPECT_EQ(disk_space(ctx, 'q', capacity), 0u);
    EXPECT_EQ(capacity, 0u);
    EXPECT_GT(disk_space(ctx, 'c', capacity), 0u);
    EXPECT_GT(capacity, 0u);
}

TEST_F(FileAccess, TryTypesWalksTheList) {
    tm.write_host_file("C", "plan.gdf", "");
    tm.write_host_file("C", "chart", "");
    // Each type that is not there is a failed open, which would otherwise ask the user before the
    // next type is tried.
    ctx.files.retry_prompts = 0;
    FileBlock b;
    // The result is the place of the type that opened, counted from 1: adf fails, gdf is second.
    // -1 means the name opened without a type, 0 that nothing opened and there is nothing to
    // close.
    EXPECT_EQ(open_with_types(ctx, "plan", DIR_NONE, "=adf=gdf", b), 2);
    EXPECT_EQ(b.path(), "plan.gdf");
    file_close(ctx, b);
    EXPECT_EQ(open_with_types(ctx, "chart", DIR_NONE, "pal", b), -1);
    EXPECT_EQ(b.path(), "chart");
    file_close(ctx, b);
    EXPECT_EQ(open_with_types(ctx, "none", DIR_NONE, "=adf=gdf", b), 0);
    EXPECT_EQ(open_with_types(ctx, "plan.txt", DIR_NONE, "=adf=gdf", b), 2);  // the typed extension gives way
    file_close(ctx, b);
}

TEST_F(FileAccess, FileExistsAsksNothingAndRestoresRetryPrompts) {
    answer_questions("");
    tm.write_host_file("C", "ovsystem", "");
    EXPECT_EQ(file_exists(ctx, "ovsystem", DIR_NONE, ""), -1);
    EXPECT_EQ(file_exists(ctx, "ovwords", DIR_NONE, ""), 0);
    // 1 is the value the context started with, as this test does not set it; a missing file must
    // not leave the prompts switched off.
    EXPECT_EQ(ctx.files.retry_prompts, 1);
    EXPECT_TRUE(asked().empty());
}

}  // namespace
}  // namespace vrx
