// Output channels on the host clock: a device that fails at once is asked
// about at once, and a device that never becomes ready is waited for
// asleep, not by spinning.
#include "lib/output/output_channel.h"

#include <chrono>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include "lib/utilities/utilities_context.h"
#include "lib/screen/library_test_fixture.h"
#include "platform/bios/port_targets.h"
#include "tests/harness/test_waits.h"

namespace vrx {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr const char* device_question = "Output device not ready, retry or abort? (R/A)";
constexpr uint16_t lpt1 = output_channel(ChannelKind::printer, 0);

double process_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

class ChannelWaitTest : public test::LibraryTest {
protected:
    // Answers the first device question with A and notes when it came.
    void abort_at_the_question() {
        tm.on_wait([this](test::TestMachine& t) {
            ASSERT_TRUE(test::row_is(t, 23, device_question));
            ASSERT_FALSE(asked_) << "asked twice";
            asked_ = true;
            asked_after_ = SteadyClock::now() - started_;
            t.keys("A");
        });
    }
    void start() { started_ = SteadyClock::now(); }
    void a_lost_job_is_asked_about(uint16_t channel);

    bool asked_ = false;
    SteadyClock::duration asked_after_{};

private:
    SteadyClock::time_point started_{};
};

// VRX_LPT1=pipe:false and its kin: each write fails at once, so the three
// failed writes of the first byte bring the question within a second.
TEST_F(ChannelWaitTest, PipeCommandThatCannotRunIsAskedAboutWithinASecond) {
    for (const char* target : {"pipe:false", "pipe:no-such-command-here", "pipe:exit 0"}) {
        SCOPED_TRACE(target);
        std::string error;
        tm->bios.attach_printer(0, machine::make_printer_target(target, error));
        ASSERT_TRUE(error.empty()) << error;
        asked_ = false;
        abort_at_the_question();
        EXPECT_EQ(open_channel(ctx, lpt1), 0) << "the port looks ready before the command starts";
        start();
        machine::FarPtr text = test_block(8);
        tm->memory.write_string(text, "report");
        EXPECT_EQ(channel_put_string(ctx, lpt1, text), 0);
        ASSERT_TRUE(asked_);
        EXPECT_LT(asked_after_, std::chrono::seconds(1));
        EXPECT_EQ(ctx.output.output_abort, 1);
    }
}

// A printer command that takes the job into its pipe and then fails: the
// job's end brings the question. R sends the whole job again, here to the
// command as it works the second time; A gives up. A command that works
// prints with no question. The same for a printer on a serial port.
TEST_F(ChannelWaitTest, AJobThePrinterCommandLosesIsAskedAboutAtItsEnd) {
    for (const uint16_t channel : {lpt1, output_channel(ChannelKind::serial, 0)}) {
        SCOPED_TRACE(channel == lpt1 ? "LPT1" : "COM1");
        a_lost_job_is_asked_about(channel);
    }
}

void ChannelWaitTest::a_lost_job_is_asked_about(uint16_t channel) {
    const bool serial = channel != lpt1;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("vrx-job-end-" + std::to_string(::getpid()) + "-" + std::to_string(channel));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "printed").string(), tried = (dir / "tried").string();
    const std::string keep = "cat >> '" + out + "'";
    struct Case {
        std::string command;
        std::string answers;  // one key for each question that must come
        std::string printed;
    };
    const Case cases[] = {
        {"sleep 0.2; exit 1", "A", ""},
        {"test -e '" + tried + "' || { touch '" + tried + "'; sleep 0.2; exit 1; }; " + keep, "R", "report\f"},
        {keep, "", "report\f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::filesystem::remove(out);
        std::filesystem::remove(tried);
        std::string error;
        if (serial) {
            tm->bios.attach_serial(0, machine::make_serial_target("pipe:" + c.command, error));
        } else {
            tm->bios.attach_printer(0, machine::make_printer_target("pipe:" + c.command, error));
        }
        ASSERT_TRUE(error.empty()) << error;
        std::string answers = c.answers;
        tm.on_wait([&](test::TestMachine& t) {
            ASSERT_TRUE(test::row_is(t, 23, device_question));
            ASSERT_FALSE(answers.empty()) << "a question too many";
            t.keys(answers.substr(0, 1));
            answers.erase(0, 1);
        });
        ASSERT_EQ(open_channel(ctx, channel, ctx.output.current_settings), 0);
        machine::FarPtr text = test_block(8);
        tm->memory.write_string(text, "report\f");
        EXPECT_EQ(channel_put_string(ctx, channel, text), 0);
        end_channel_job(ctx, channel);
        EXPECT_EQ(answers, "") << "every question came";
        EXPECT_EQ(ctx.output.output_abort, c.answers == "A");
        EXPECT_TRUE(test::row_is(tm, 23, ""));
        EXPECT_EQ(test::read_whole_file(out), c.printed);
    }
    tm->bios.attach_printer(0, nullptr);
    tm->bios.attach_serial(0, nullptr);
    std::filesystem::remove_all(dir);
}

// An absent port keeps its full time-out (here shortened to a second), and
// the machine sleeps through it.
TEST_F(ChannelWaitTest, AbsentPortWaitsAsleep) {
    tm->bios.attach_printer(0, nullptr);
    set_output_timeout(ctx, 18);  // about a second
    abort_at_the_question();
    open_channel(ctx, lpt1);
    const double cpu_before = process_cpu_seconds();
    start();
    EXPECT_EQ(channel_put_byte(ctx, lpt1, 'x'), 0);
    const double cpu = process_cpu_seconds() - cpu_before;
    ASSERT_TRUE(asked_);
    const double wall = std::chrono::duration<double>(asked_after_).count();
    EXPECT_GE(wall, 18 / 18.2 - 0.06) << "the time-out ran its length";
    EXPECT_LT(cpu, 0.05 * wall) << "cpu " << cpu << " s over " << wall << " s of waiting";
}

}  // namespace
}  // namespace vrx
