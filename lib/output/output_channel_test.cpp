// Output channels: opening each kind, the byte time-out and write attempts,
// the device question and the abort that ends a job.
#include "lib/output/output_channel.h"

#include <array>
#include <string>
#include <vector>

#include "lib/utilities/utilities_context.h"
#include "lib/screen/library_test_fixture.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

constexpr const char* device_question = "Output device not ready, retry or abort? (R/A)";
// Port 0 in the low byte and the kind in the high byte: these come to 0x0100 and 0x0200.
constexpr uint16_t lpt1 = output_channel(ChannelKind::printer, 0);
constexpr uint16_t com1 = output_channel(ChannelKind::serial, 0);

// The wait callback picks its answer by how many questions asked_at already holds, so a test that
// loops over cases has to clear asked_at before each answer_questions; otherwise the second case
// would start beyond its own answers.
class OutputChannelTest : public test::LibraryTest {
protected:
    // The tick count the BIOS data area shows: the last one the program read.
    uint32_t bda_ticks() {
        return tm->memory.read32(machine::FarPtr{machine::layout::bda_tick_count,
                                                 machine::layout::bios_data_segment});
    }

    // Answers each device question with the next key of answers, noting the
    // tick count at which it was asked; a question beyond them fails.
    void answer_questions(std::vector<std::string> answers) {
        // Kept in the fixture because the callback runs later, during the write, when the
        // parameter is gone.
        answers_ = std::move(answers);
        tm.on_wait([this](test::TestMachine& t) {
            ASSERT_TRUE(test::row_is(t, 23, device_question));
            // A failed ASSERT leaves the callback before a key is typed, so the index below stays
            // within answers_.
            ASSERT_LT(asked_at.size(), answers_.size()) << "one question too many";
            t.keys(answers_[asked_at.size()]);
            // Noting the time also moves on to the next answer: with "r", "a" the first question
            // finds size 0 and types "r", the second finds size 1 and types "a".
            asked_at.push_back(bda_ticks());
        });
    }

    // One byte more than the text, for the zero at which channel_put_string stops: "OK" takes 3
    // bytes.
    machine::FarPtr far_string(std::string_view text) {
        machine::FarPtr p = test_block(uint32_t(text.size() + 1));
        tm->memory.write_string(p, text);
        return p;
    }

    std::vector<uint32_t> asked_at;

private:
    std::vector<std::string> answers_;
};

TEST(SerialParameterByte, CombinesBaudParityStopAndDataBits) {
    // (baud code, parity, data bits, stop bits): the parameter byte.
    const std::array<test::TestCase<std::tuple<int, int, int, int>, int>, 4> cases{{
        {{7, 0, 8, 1}, 0xE3},  // 9600, none, 8 data, 1 stop
        {{0, 2, 5, 2}, 0x1C},  // 110, even (3 in the byte), 5 data, 2 stop
        {{4, 1, 7, 1}, 0x8A},  // 1200, odd, 7 data, 1 stop
        {{3, 0, 6, 2}, 0x65},
    }};
    for (const auto& c : cases) {
        const auto [baud, parity, data, stop] = c.input;
        const SerialSettings settings{uint8_t(baud), uint8_t(parity), uint8_t(data), uint8_t(stop)};
        EXPECT_TRUE(test::gives(c, int(serial_parameter_byte(settings))));
    }
}

TEST_F(OutputChannelTest, OpeningASerialPortInitialisesItAndDropsWhatItReceived) {
    tm.serial().to_receive = "stale";
    // Left over from an earlier job, as it were; open_channel has to clear it before the new job
    // can send anything.
    ctx.output.output_abort = 1;
    EXPECT_EQ(open_channel(ctx, com1, SerialSettings{7, 0, 8, 1}), 0);
    // A single element, so the port was initialised once; draining the old bytes only receives and
    // reads the status.
    EXPECT_EQ(tm.serial().parameters, std::vector<uint8_t>{0xE3});
    EXPECT_TRUE(tm.serial().to_receive.empty());
    EXPECT_EQ(ctx.output.output_abort, 0);
}

TEST_F(OutputChannelTest, OpeningFailsWithoutAQuestionWhenTheDeviceReportsTrouble) {
    uint16_t file = tm->dos.create("C:\\PLAIN.TXT", 0).value;
    uint16_t prn = tm->dos.open("PRN", 1).value;
    // (what, channel, whether the printer is ready): what opening gives.
    const std::array<test::TestCase<std::tuple<const char*, uint16_t, bool>, uint16_t>, 9> cases{{
        {{"printer ready", lpt1, true}, 0},
        {{"printer off", lpt1, false}, channel_failed},
        {{"no LPT2", output_channel(ChannelKind::printer, 1), true}, channel_failed},
        {{"serial on COM1", com1, true}, 0},
        {{"no COM2", output_channel(ChannelKind::serial, 1), true}, channel_failed},
        {{"DOS device", output_channel(ChannelKind::dos_handle, uint8_t(prn)), true}, 0},
        {{"DOS disk file", output_channel(ChannelKind::dos_handle, uint8_t(file)), true}, channel_failed},
        {{"closed handle", output_channel(ChannelKind::dos_handle, 19), true}, channel_failed},
        {{"kind 4", 0x0400, true}, channel_failed},
    }};
    tm.on_wait([](test::TestMachine&) { FAIL() << "opening asked a question"; });
    for (const auto& c : cases) {
        const auto [what, channel, printer_ready] = c.input;
        tm.printer().ready = printer_ready;
        EXPECT_TRUE(test::gives(c, open_channel(ctx, channel)));
    }
    tm->dos.close(file);
    tm->dos.close(prn);
}

TEST_F(OutputChannelTest, OpeningADosDeviceSetsItsRawBit) {
    uint16_t prn = tm->dos.open("PRN", 1).value;
    // The bit must be clear beforehand, or finding it set afterwards would prove nothing about
    // open_channel.
    ASSERT_EQ(tm->dos.ioctl_get_info(prn).value & 0x20, 0);
    EXPECT_EQ(open_channel(ctx, output_channel(ChannelKind::dos_handle, uint8_t(prn))), 0);
    EXPECT_EQ(tm->dos.ioctl_get_info(prn).value & 0x20, 0x20);
    tm->dos.close(prn);
}

// An unready device: the byte waits output_timeout_ticks, counted on the
// low 15 bits of the tick count, before the question comes.
TEST_F(OutputChannelTest, TheQuestionComesWhenTheTimeOutHasRun) {
    struct Case {
        uint32_t start_ticks;
        uint16_t timeout_ticks;
    };
    // From 0x7FF0 the low 15 bits reach 0 after 16 ticks and stand at 1064 when 1080 have passed.
    // From 0x2FFFA they wrap after 6 ticks, and the same step carries into the high word of the
    // count. Comparing the plain values would go wrong in both rows.
    const std::array<Case, 4> cases{{
        {1000, 1080},
        {0x7FF0, 1080},   // the low 15 bits wrap while it waits
        {0x2FFFA, 1080},
        {5000, 10},
    }};
    tm.printer().ready = false;
    for (const Case& c : cases) {
        tm->clock.set_manual(c.start_ticks, 1);
        set_output_timeout(ctx, c.timeout_ticks);
        asked_at.clear();
        answer_questions({"A"});
        open_channel(ctx, lpt1);  // fails on the switched-off printer, but starts a job
        // An abort also gives 0, since channel_failed is kept for unknown kinds; only
        // output_abort, checked below, tells the two apart.
        EXPECT_EQ(channel_put_byte(ctx, lpt1, 'x'), 0);
        ASSERT_EQ(asked_at.size(), 1u) << c.start_ticks;
        uint32_t waited = asked_at[0] - c.start_ticks;
        // With a start of 1000 and a time-out of 1080 the question must come at tick 2080, 2081 or
        // 2082.
        EXPECT_GE(waited, c.timeout_ticks) << c.start_ticks;
        EXPECT_LE(waited, c.timeout_ticks + 2u) << c.start_ticks;
        EXPECT_EQ(ctx.output.output_abort, 1);
    }
    EXPECT_EQ(tm.printer_output(), "");
}

// The same for each kind of channel whose device never becomes ready: R
// waits another full time-out, A ends the job, and later writes of the job
// return at once.
TEST_F(OutputChannelTest, RetryWaitsAgainAndAbortEndsTheJob) {
    uint16_t prn = tm->dos.open("PRN", 1).value;
    struct Case {
        const char* what;
        uint16_t channel;
    };
    const std::array<Case, 3> cases{{
        {"printer switched off", lpt1},
        {"serial line without clear-to-send", com1},
        {"DOS printer device", output_channel(ChannelKind::dos_handle, uint8_t(prn))},
    }};
    // Two switches serve three channels, as PRN is the same printer seen through DOS.
    tm.printer().ready = false;
    tm.serial().ready = false;
    for (const Case& c : cases) {
        tm->clock.set_manual(100, 3);
        asked_at.clear();
        // Lower case here and capitals in the other tests: the question takes both.
        answer_questions({"r", "a"});
        // The result does not matter, but the call does: it clears the output_abort that the
        // previous row left at 1. Without it the byte would return at once and no question would
        // come.
        open_channel(ctx, c.channel);
        EXPECT_EQ(channel_put_byte(ctx, c.channel, 'x'), 0) << c.what;
        ASSERT_EQ(asked_at.size(), 2u) << c.what;
        // 1080 is the default of output_timeout_ticks, which this test leaves alone. R must start
        // the wait afresh, not ask again at once because the first time-out has already run.
        EXPECT_GE(asked_at[1] - asked_at[0], 1080u) << c.what;
        EXPECT_EQ(ctx.output.output_abort, 1) << c.what;
        // The device is still unready, so 'y' can get by without a question only if the abort flag
        // is tested before the device.
        tm.on_wait([&](test::TestMachine&) { FAIL() << c.what << ": asked after the abort"; });
        EXPECT_EQ(channel_put_byte(ctx, c.channel, 'y'), 0) << c.what;
    }
    EXPECT_EQ(tm.printer_output(), "");
    EXPECT_EQ(tm.serial().written, "");
    tm->dos.close(prn);
}

TEST_F(OutputChannelTest, RetryAfterTheDeviceCameBackSendsTheByte) {
    tm->clock.set_manual(0, 5);
    tm.printer().ready = false;
    tm.on_wait([&](test::TestMachine& t) {
        ASSERT_TRUE(test::row_is(t, 23, device_question));
        // Ready before the key is typed, so that the retry finds the printer working and the byte
        // held back goes out.
        t.printer().ready = true;
        t.keys("R");
    });
    open_channel(ctx, lpt1);
    EXPECT_EQ(channel_put_byte(ctx, lpt1, 'x'), 0);
    EXPECT_EQ(tm.printer_output(), "x");
    EXPECT_EQ(ctx.output.output_abort, 0);
    // The answered question must also be wiped from its row.
    EXPECT_TRUE(test::row_is(tm, 23, ""));
}

// Writes that fail although the status looked ready: the third failure of
// the same byte asks; R gives the byte three more attempts.
TEST_F(OutputChannelTest, EveryThirdFailedWriteOfAByteAsks) {
    struct Case {
        int failing_writes;
        size_t questions;
    };
    // With 2 failures the third attempt succeeds unasked. With 5, the question follows the third,
    // R allows attempts four to six, and the sixth succeeds. With 6, the sixth fails too and
    // brings the second question; the seventh goes through.
    const std::array<Case, 5> cases{{{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}}};
    tm->clock.set_manual(0, 1);
    for (const Case& c : cases) {
        // The printer keeps what it was sent, so without this the second row would find "xx".
        tm.printer().written.clear();
        tm.printer().failing_writes = c.failing_writes;
        asked_at.clear();
        answer_questions({"R", "R"});
        open_channel(ctx, lpt1);
        EXPECT_EQ(channel_put_byte(ctx, lpt1, 'x'), 0);
        EXPECT_EQ(asked_at.size(), c.questions) << c.failing_writes << " failing writes";
        EXPECT_EQ(tm.printer_output(), "x") << c.failing_writes << " failing writes";
    }
}

TEST_F(OutputChannelTest, SerialSendTimeOutsCountAsFailedWrites) {
    tm->clock.set_manual(0, 1);
    // Just enough for one question about 'O'. The port would take 'K' afterwards, so the empty
    // output shows that the abort dropped the rest of the string.
    tm.serial().failing_writes = 3;
    answer_questions({"A"});
    open_channel(ctx, com1);
    channel_put_string(ctx, com1, far_string("OK"));
    EXPECT_EQ(asked_at.size(), 1u);
    EXPECT_EQ(tm.serial().written, "");
}

TEST_F(OutputChannelTest, StringsAndBuffersGoOutWhole) {
    machine::FarPtr text = far_string("LINE\r\n");
    open_channel(ctx, lpt1);
    EXPECT_EQ(channel_put_string(ctx, lpt1, text), 0);
    // A count of 0 sends nothing, although the buffer holds text; the line must appear only once
    // in the output.
    EXPECT_EQ(channel_put_bytes(ctx, lpt1, text, 0), 0);
    machine::FarPtr data = test_block(3);
    // The zero in the middle shows that channel_put_bytes goes by its count and does not stop
    // where a string would.
    tm->memory.write_bytes(data, std::array<uint8_t, 3>{0x1B, 0x00, 0x40});
    EXPECT_EQ(channel_put_bytes(ctx, lpt1, data, 3), 0);
    EXPECT_EQ(channel_put_byte(ctx, lpt1, 0x0C), 0);
    // The zero is joined on as a string of its own, because a literal appended as a C string would
    // end there.
    EXPECT_EQ(tm.printer_output(), std::string("LINE\r\n\x1B", 7) + std::string(1, '\0') + "\x40\x0C");
}

TEST_F(OutputChannelTest, ADosHandleTakesTheBytes) {
    uint16_t file = tm->dos.create("C:\\OUT.PRN", 0).value;
    uint16_t channel = output_channel(ChannelKind::dos_handle, uint8_t(file));
    // Written without open_channel, which refuses a disk file because it cannot be made raw;
    // writing itself does not depend on the channel having been opened.
    EXPECT_EQ(channel_put_string(ctx, channel, far_string("to disk")), 0);
    tm->dos.close(file);
    EXPECT_EQ(tm.read_host_file("C", "out.prn"), "to disk");
}

TEST_F(OutputChannelTest, AfterAnAbortNothingIsSentAndNothingAsked) {
    tm.on_wait([](test::TestMachine&) { FAIL() << "asked after the abort"; });
    machine::FarPtr text = far_string("never printed");
    // Set by hand and with no open_channel after it, which would clear it. The flag belongs to the
    // job, not to one channel, so printer and serial port are both silent.
    ctx.output.output_abort = 1;
    EXPECT_EQ(channel_put_string(ctx, lpt1, text), 0);
    EXPECT_EQ(channel_put_bytes(ctx, com1, text, 5), 0);
    EXPECT_EQ(channel_put_byte(ctx, lpt1, 'x'), 0);
    EXPECT_EQ(channel_put_byte(ctx, 0x0700, 'x'), 0);  // no kind check while aborted
    EXPECT_EQ(tm.printer_output(), "");
    EXPECT_EQ(tm.serial().written, "");
}

TEST_F(OutputChannelTest, AnAbortInTheMiddleStopsTheRestOfTheString) {
    tm->clock.set_manual(0, 60);
    open_channel(ctx, lpt1);
    // Sent before the failures are set up, so that all three of them fall on 'B'.
    ASSERT_EQ(channel_put_byte(ctx, lpt1, 'A'), 0);
    tm.printer().failing_writes = 3;  // the next byte fails three times
    answer_questions({"A"});
    EXPECT_EQ(channel_put_string(ctx, lpt1, far_string("BCD")), 0);
    EXPECT_EQ(asked_at.size(), 1u);
    // The failures are used up by 'B', so the printer would accept 'C' and 'D'; only the abort
    // keeps them back.
    EXPECT_EQ(tm.printer_output(), "A");
}

TEST_F(OutputChannelTest, AnUnknownKindFails) {
    // The kinds 0, 4 and 0xFF: below, just above and far above the known ones. No abort is set, so
    // the kind is really looked at.
    for (uint16_t channel : {uint16_t(0x0000), uint16_t(0x0400), uint16_t(0xFF01)}) {
        EXPECT_EQ(channel_put_byte(ctx, channel, 'x'), channel_failed) << channel;
        EXPECT_EQ(channel_put_string(ctx, channel, far_string("x")), channel_failed) << channel;
        EXPECT_EQ(channel_put_bytes(ctx, channel, far_string("x"), 1), channel_failed) << channel;
    }
}

// A Ctrl-Break typed while a byte waits reaches the program's break
// handler through the DOS call of the time-out test.
TEST_F(OutputChannelTest, CtrlBreakWhileWaitingReachesTheBreakHandler) {
    tm->clock.set_manual(0, 1);
    tm.printer().ready = false;
    int breaks = 0;
    machine::FarPtr handler = tm->processor.install("test_output_break", [&](machine::NativeCall&) {
        ++breaks;
        // Ends the wait from inside the handler: when it returns, the interrupted write finds the
        // printer ready and sends the byte without asking.
        tm.printer().ready = true;
        return machine::RoutineResult{};
    });
    // Interrupt 23h is the one DOS raises for Ctrl-Break.
    tm->dos.set_vector(0x23, handler);
    tm.on_wait([](test::TestMachine&) { FAIL() << "asked although the break came first"; });
    tm.keys("<Break>");
    EXPECT_EQ(channel_put_byte(ctx, lpt1, 'x'), 0);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(tm.printer_output(), "x");
}

// A Ctrl-Break while a byte or the job's end waits for the printer ends the
// wait at its next time-out test and aborts the job, with no question:
// nothing more is sent, and no minute goes by first.
TEST_F(OutputChannelTest, CtrlBreakWhileWaitingAbortsTheJobAtOnce) {
    tm->clock.set_manual(0, 1);
    machine::FarPtr handler = tm->processor.install("test_shell_break", [&](machine::NativeCall&) {
        ctx.keys.break_request = 1;  // as the shell's handler does
        return machine::RoutineResult{};
    });
    tm->dos.set_vector(0x23, handler);
    tm.on_wait([](test::TestMachine&) { FAIL() << "asked although the break ended the wait"; });

    open_channel(ctx, lpt1);
    ctx.keys.break_request = 0;
    tm.printer().ready = false;
    uint32_t start = bda_ticks();
    tm.keys("<Break>");
    EXPECT_EQ(channel_put_string(ctx, lpt1, far_string("report")), 0);
    EXPECT_EQ(ctx.output.output_abort, 1);
    EXPECT_LT(bda_ticks() - start, 5u) << "the byte waited on after the break";
    EXPECT_EQ(tm.printer_output(), "");

    tm.printer().ready = true;
    open_channel(ctx, lpt1);
    ctx.keys.break_request = 0;
    EXPECT_EQ(channel_put_string(ctx, lpt1, far_string("page")), 0);
    tm.printer().ready = false;  // busy with the job, and it stays so
    start = bda_ticks();
    tm.keys("<Break>");
    end_channel_job(ctx, lpt1);
    EXPECT_EQ(ctx.output.output_abort, 1);
    EXPECT_LT(bda_ticks() - start, 5u) << "the job's end waited on after the break";
    EXPECT_EQ(tm.printer_output(), "page");
}

}  // namespace
}  // namespace vrx
