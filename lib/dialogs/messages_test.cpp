// Messages, the message table, the questions and the retry prompts.
#include "lib/macros/library_seams.h"
#include "lib/output/output_channel.h"
#include "lib/dialogs/messages.h"

#include <array>
#include <string>

#include "lib/dialogs/alloc_or_warn.h"
#include "lib/screen/library_test_fixture.h"
#include "lib/core/message_table.h"
#include "lib/dialogs/questions.h"
#include "lib/files/retry_questions.h"
#include "tests/harness/dialogue.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

// F1 at an error opens help, which sits on a floor above.
class MessageTest : public test::LibraryTest {
protected:
    MessageTest() : LibraryTest(library_seams()) {}
};

// Numbers inside the table that have no text give their own value in hexadecimal: 40 gives "28",
// 44 gives "2c" and 57 gives "39". Number 0 and number 58, just behind the last entry, give an
// empty text instead.
TEST(MessageTable, TextsAndHexadecimalFillIns) {
    const std::array<test::TestCase<uint16_t, std::string>, 12> cases{{
        {0, ""}, {1, "Default palette file not found"}, {24, "QTA_VDI not found"},
        {39, "Macro key not defined"}, {40, "28"}, {41, "No project file active"}, {44, "2c"},
        {47, "2f"}, {48, "Unable to initialize communications"}, {56, "Unable to verify files"}, {57, "39"},
        {58, ""},
    }};
    for (const auto& c : cases) EXPECT_TRUE(test::gives(c, std::string(message_text(c.input))));
}

// The bar is the 17 characters of the text with a blank on each side, so columns 1 to 19 are
// reversed and column 20 is not. The help location is 0xF000 + 24 = 0xF018 only while the error
// waits; afterwards the menu's own 0x8100 is back and the row is empty.
TEST_F(MessageTest, NumberedMessageStandsInAReverseBarWithItsOwnHelpLocation) {
    ctx.menu.help_location = 0x8100;
    tm.on_wait([&](test::TestMachine& t) {
        EXPECT_TRUE(test::row_is(t, 23, " QTA_VDI not found "));
        EXPECT_TRUE(test::attrs_are(t, 23, 1, 19, 0x70));
        EXPECT_EQ(t.attr(23, 20), 0x0F);
        EXPECT_EQ(ctx.menu.help_location, 0xF018);
        t.keys("x");
    });
    show_numbered_message(ctx, 24);
    EXPECT_TRUE(test::row_is(tm, 23, ""));
    EXPECT_EQ(ctx.menu.help_location, 0x8100);
    ASSERT_EQ(tone_count(), 1u);
    EXPECT_EQ(tm.tones()[0].divisor, 14755);
}

// The hexadecimal fill-in is shown in the same bar, with its blanks, as a real text would be.
TEST_F(MessageTest, NumbersWithoutAMessageShowTheirHexadecimalNumber) {
    tm.on_wait([](test::TestMachine& t) {
        EXPECT_TRUE(test::row_is(t, 23, " 28 "));
        t.keys("x");
    });
    show_numbered_message(ctx, 40);
}

// A table is a row of far pointers of four bytes, so entry 2 lies at offset 8. In 0x202 the high
// byte 2 picks the table at index 1 and the low byte picks the entry.
TEST_F(MessageTest, ProgramMessageTablesByRange) {
    machine::FarPtr text = test_block(16);
    tm->memory.write_string(text, "Chart is empty");
    machine::FarPtr table = test_block(16);
    tm->memory.write_far(table.plus(8), text);  // entry 2
    ctx.messages.program_message_tables[1] = table;
    EXPECT_EQ(numbered_message_text(ctx, 0x202), "Chart is empty");
    EXPECT_EQ(numbered_message_text(ctx, 0x102), "");  // that range's table is not set
}

// F1 does not end the wait: show_error calls help and reads the next key, and the text must still
// be on the row each time. Only "q" leaves the loop and clears the row.
TEST_F(MessageTest, F1AtAnErrorShowsHelpEachTimeUntilAnotherKey) {
    ctx.help.help_enabled = 0;  // help answers F1 with a buzz we can count
    const auto the_message = [](test::TestMachine& t) { EXPECT_TRUE(test::row_is(t, 23, " Invalid directory ")); };
    test::Dialogue dialogue(tm, {
        {"Invalid directory", "<F1>", the_message},
        {"Invalid directory", "<F1>", the_message},
        {"Invalid directory", "q", the_message},
    });
    show_numbered_message(ctx, 7);
    EXPECT_EQ(tone_count(), 3u);  // the message's buzz and one per F1
    EXPECT_TRUE(test::row_is(tm, 23, ""));
}

TEST_F(MessageTest, ShowErrorResetClearsTheBreakRequest) {
    ctx.keys.break_request = 1;
    // The buzz throws away this key, typed before the error was shown, so the one from the wait
    // callback dismisses it. The break request must be 0 once the call returns.
    tm.keys("x");
    tm.on_wait([](test::TestMachine& t) { t.keys("x"); });
    show_error_reset(ctx, "Transmission failure");
    EXPECT_EQ(ctx.keys.break_request, 0);
}

TEST_F(MessageTest, FailedAllocationReportsInsufficientMemory) {
    // With the heap set to fail at once, the 100-byte request comes back null, but only after the
    // error has been shown and dismissed. The callback checks the help location during the wait
    // because report_no_memory restores it on return.
    tm->heap.fail_after(0);
    tm.on_wait([&](test::TestMachine& t) {
        EXPECT_TRUE(test::row_is(t, 23, " Insufficient memory "));
        EXPECT_EQ(ctx.menu.help_location, 0xFF01);
        t.keys(" ");
    });
    EXPECT_TRUE(alloc_or_warn(ctx, 100).is_null());
    tm->heap.fail_after(-1);
}

// Two keys are typed and one is taken, so "b" is next in the keyboard buffer: scan code 0x30 in
// the high byte, the letter 0x62 in the low one. The message is not cleared by the key.
TEST_F(MessageTest, MessageWaitTakesOneKey) {
    tm.keys("ab");
    show_message_wait(ctx, "Reading file ...");
    EXPECT_TRUE(test::row_is(tm, 23, "Reading file ..."));
    EXPECT_EQ(tm->bios.key_status(), std::optional<uint16_t>(0x3062));  // b still waits
}

// Yes gives 1, no gives 2 and Esc gives 0, in either letter case. F10 and Enter are refused with a
// buzz and the question goes on waiting.
TEST_F(MessageTest, YesNoAnswers) {
    // The keys typed: the answer, and how many buzzes came before it.
    const std::array<test::TestCase<const char*, std::tuple<uint16_t, size_t>>, 5> cases{{
        {"y", {1, 0}}, {"N", {2, 0}}, {"<Esc>", {0, 0}}, {"<F10>", {1, 1}}, {"<Enter>", {2, 1}},
    }};
    for (const auto& c : cases) {
        // The machine is shared by the cases, so the tones are cleared for each one to count its
        // own buzzes.
        tm->ports.clear_tones();
        tm.keys(c.input);
        // A refused key needs a second, valid one: "y" after F10 and "n" after Enter. The other
        // cases end on their first key and leave this empty.
        std::string after = std::get<1>(c.expected) ? (std::string(c.input) == "<F10>" ? "y" : "n") : "";
        tm.on_wait([&](test::TestMachine& t) {
            EXPECT_TRUE(test::row_is(t, 23, "Do you wish to quit? (Y or N)"));
            t.keys(after);
            // Emptied once typed, so that a further wait would not be given the same answer again.
            after.clear();
        });
        const uint16_t answer = ask_yes_no(ctx, "Do you wish to quit?");
        EXPECT_TRUE(test::gives(c, std::tuple{answer, tone_count()}));
        EXPECT_TRUE(test::row_is(tm, 23, "")) << c.input;
    }
}

// Of 75 characters 70 are kept, and with the 9 of " (Y or N)" the question fills 79 columns.
TEST_F(MessageTest, YesNoQuestionIsCutTo70Characters) {
    tm.on_wait([](test::TestMachine& t) {
        EXPECT_TRUE(test::row_is(t, 23, std::string(70, 'q') + " (Y or N)"));
        t.keys("y");
    });
    ask_yes_no(ctx, std::string(75, 'q'));
}

// This question is cut at 55 characters and sounds its own beep when asked. Esc and "n" both
// return 0, and the difference lies in break_request: Esc sets it to 1 to stop the whole
// operation, while "n" leaves it at 0.
TEST_F(MessageTest, RetryBeepsAndEscStopsTheOperation) {
    tm.on_wait([](test::TestMachine& t) {
        EXPECT_TRUE(test::row_is(t, 23, std::string(55, 'r') + " (Y or N)"));
        t.keys("<Esc>");
    });
    EXPECT_EQ(ask_retry(ctx, std::string(60, 'r')), 0);
    EXPECT_EQ(ctx.keys.break_request, 1);
    ASSERT_EQ(tone_count(), 1u);
    EXPECT_EQ(tm.tones()[0].divisor, 475);
    tm.on_wait([](test::TestMachine& t) { t.keys("n"); });
    ctx.keys.break_request = 0;
    EXPECT_EQ(ask_retry(ctx, "Again?"), 0);
    EXPECT_EQ(ctx.keys.break_request, 0);
}

// The function returns its answer through output_abort: "r" leaves it 0 and "x", which is neither
// of the letters offered, sets it to 1. The device's help location 0xFF03 holds only during the
// question, then 0x8200 is back.
TEST_F(MessageTest, DeviceQuestionSetsAbortForAnyKeyButR) {
    ctx.menu.help_location = 0x8200;
    tm.on_wait([&](test::TestMachine& t) {
        EXPECT_TRUE(test::row_is(t, 23, "Output device not ready, retry or abort? (R/A)"));
        EXPECT_EQ(ctx.menu.help_location, 0xFF03);
        t.keys("r");
    });
    ask_device_retry(ctx);
    EXPECT_EQ(ctx.output.output_abort, 0);
    EXPECT_EQ(ctx.menu.help_location, 0x8200);
    tm.on_wait([](test::TestMachine& t) { t.keys("x"); });
    ask_device_retry(ctx);
    EXPECT_EQ(ctx.output.output_abort, 1);
}

class FileRetryTest : public test::LibraryTest {
protected:
    // The block gets a full path, while the questions quote only the name behind the last
    // backslash, "plan.wdf".
    FileRetryTest() { block.set_path("c:\\work\\plan.wdf"); }

    // Answers the question with key, noting what was asked.
    uint16_t ask(uint16_t status, uint16_t operation, const char* key) {
        // The status is set as a failed file operation would leave it, since the question depends
        // on it as well as on the operation.
        ctx.files.file_status = status;
        // Emptied before the call, so that an empty text afterwards shows that no question was
        // asked.
        asked.clear();
        tm.on_wait([this, key](test::TestMachine& t) {
            asked = t.row_text(23);
            // Cuts the blanks that fill up the row. On a blank row the search finds nothing, and
            // adding 1 to that result wraps to 0, so the whole text is erased.
            asked.erase(asked.find_last_not_of(' ') + 1);
            help_seen = ctx.menu.help_location;
            t.keys(key);
        });
        return ask_file_retry(ctx, block, operation);
    }

    FileBlock block;
    std::string asked;
    uint16_t help_seen = 0;
};

// Yes returns 1 and sets the status back to FS_OK, so the operation can be tried again. No returns
// 0 and keeps the status for the caller. An operation number outside the named ones, here 9, gets
// the diskette question.
TEST_F(FileRetryTest, QuestionsByOperation) {
    // The failed operation: the question asked, and the help location
    // while it is asked.
    const std::array<test::TestCase<uint16_t, std::tuple<std::string, uint16_t>>, 6> cases{{
        {RETRY_READ, {"Unable to read from file \"plan.wdf\", retry? (Y or N)", 0xFF05}},
        {RETRY_WRITE, {"Unable to write to file \"plan.wdf\", retry? (Y or N)", 0xFF06}},
        {RETRY_OPEN, {"File \"plan.wdf\" not found, retry? (Y or N)", 0xFF07}},
        {RETRY_CREATE, {"Unable to create file \"plan.wdf\", retry? (Y or N)", 0xFF08}},
        {RETRY_CLOSE, {"Unable to close file \"plan.wdf\", retry? (Y or N)", 0xFF09}},
        {9, {"Diskette problem, retry? (Y or N)", 0xFF0A}},
    }};
    for (const auto& c : cases) {
        ctx.menu.help_location = 0x8300;
        EXPECT_EQ(ask(FS_FAILED, c.input, "y"), 1) << c.input;
        EXPECT_TRUE(test::gives(c, std::tuple{asked, help_seen}));
        EXPECT_EQ(ctx.files.file_status, FS_OK);
        EXPECT_EQ(ctx.menu.help_location, 0x8300);
    }
    EXPECT_EQ(ask(FS_IO_ERROR, RETRY_READ, "n"), 0);
    EXPECT_EQ(ctx.files.file_status, FS_IO_ERROR);
}

// Both answers return 0 and keep FS_DISK_FULL. The answer is passed on through new_disk_requested
// instead, which yes sets to 1 and no sets back to 0.
TEST_F(FileRetryTest, FullDiskAsksForANewDiskAndNeverRetries) {
    ctx.files.new_disk_requested = 0;
    EXPECT_EQ(ask(FS_DISK_FULL, RETRY_WRITE, "Y"), 0);
    EXPECT_EQ(asked, "Insufficient room on disk, insert new disk to continue? (Y or N)");
    EXPECT_EQ(help_seen, 0xFF04);
    EXPECT_EQ(ctx.files.file_status, FS_DISK_FULL);
    EXPECT_EQ(ctx.files.new_disk_requested, 1);
    EXPECT_EQ(ask(FS_DISK_FULL, RETRY_WRITE, "n"), 0);
    EXPECT_EQ(ctx.files.new_disk_requested, 0);
}

// Either condition alone is enough to skip the question: a status of FS_OK, or retry_prompts at 0
// even after a real failure. The result is then 0, and the failed status is left for the caller to
// see.
TEST_F(FileRetryTest, NothingIsAskedWithoutAFailureOrWithRetryPromptsOff) {
    EXPECT_EQ(ask(FS_OK, RETRY_READ, "y"), 0);
    ctx.files.retry_prompts = 0;
    EXPECT_EQ(ask(FS_FAILED, RETRY_READ, "y"), 0);
    EXPECT_EQ(asked, "");
    EXPECT_EQ(ctx.files.file_status, FS_FAILED);
}

// These texts stand at column 1 without the bar's leading blank and stay on the row after the
// call. The help location is not restored either, so it still names the error when
// report_name_error has returned.
TEST_F(MessageTest, NameErrorsLeaveTheirHelpLocation) {
    ctx.files.file_status = FS_BAD_PATH;
    report_name_error(ctx);
    EXPECT_TRUE(test::row_is(tm, 23, "Invalid file path"));
    EXPECT_EQ(ctx.menu.help_location, 0xFF0B);
    ctx.files.file_status = FS_BAD_NAME;
    report_name_error(ctx);
    EXPECT_TRUE(test::row_is(tm, 23, "Invalid file name"));
    EXPECT_EQ(ctx.menu.help_location, 0xFF0C);
}

}  // namespace
}  // namespace vrx
