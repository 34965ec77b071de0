// The start-up read of setup.$ and the Setup choice, with a configuration
// step (entry 11 of an "ovsystem" on drive C) that records the lines it was
// given.
#include "lib/forms/setup_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "lib/core/setup_lines.h"
#include "lib/files/file_access.h"
#include "lib/screen/library_test_fixture.h"
#include "lib/overlays/program_names.h"
#include "lib/forms/setup_file_test_support.h"
#include "tests/harness/host_modes.h"

namespace vrx {
namespace {

using machine::FarPtr;

// The step and the wait handler only record: a test sets the files, step_status and the keys, runs
// a start or a Setup choice, then compares step_runs, given and seen.
class SetupTest : public test::LibraryTest {
protected:
    void SetUp() override {
        install_critical_error_handler(ctx);
        ctx.screen.work_screen_buffer = tm->heap.allocate(4096);
        tm->processor.register_routine("test_configuration_step", [this](machine::NativeCall& call) {
            ++step_runs;
            // The first two argument words together are the far pointer to the array of line
            // pointers.
            FarPtr array{call.args[0], call.args[1]};
            given.clear();
            for (size_t i = 0; i < setup_line::count; ++i) {
                FarPtr line = tm->memory.read_far(array.plus(uint16_t(4 * i)));
                // A null pointer gets a text of its own, so a test can tell a line that was never
                // allocated from an empty one.
                given.push_back(line.is_null() ? "<null>" : tm->memory.read_string(line));
            }
            // A negative status crosses as an unsigned word: -3 leaves as 0xFFFD, and the caller's
            // int16_t cast turns it back into -3.
            return machine::RoutineResult{uint16_t(step_status), 0};
        });
        write_ovsystem(true);
        page = one_field_page();
        // Only page 501 exists here; the null pointer for other numbers leaves the form with a
        // single page.
        page_source = [this](Context&, std::string_view, uint16_t number) {
            return number == first_setup_page ? page : FarPtr{};
        };
    }

    void write_ovsystem(bool with_step) { test::write_test_ovsystem(tm, with_step); }
    void TearDown() override { tm->heap.free(page); }
    FarPtr one_field_page() { return test::data_directory_page(tm); }
    static std::string setup_lines(int n, bool last_ended = true) { return test::setup_lines(n, last_ended); }
    // Each wait uses up one step, and the counter lives in the handler, so a new call starts again
    // at its own first step. The prompt row is noted before the count is checked, which keeps an
    // unexpected prompt in seen.
    void keys_on_wait(std::vector<std::string> steps) {
        tm.on_wait([this, steps, i = size_t(0)](test::TestMachine& t) mutable {
            std::string row = t.row_text(23);
            // On a blank row the search gives npos, and npos + 1 wraps to 0, so an empty string is
            // noted.
            seen.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
            ASSERT_LT(i, steps.size()) << "more waits than the test expected";
            t.keys(steps[i++]);
        });
    }

    FarPtr page;
    int step_runs = 0;
    int16_t step_status = 0;
    std::vector<std::string> given, seen;
};

TEST_F(SetupTest, StartUpReadTakesExactlyOneHundredLines) {
    struct Case { const char* what; std::string bytes; int status; int runs; };
    // An unended last line still counts, and lines after the hundredth are ignored. Ctrl-Z ends
    // the text, so the fourth case has 50 lines although 60 more follow. Status 7 can only come
    // from the step, while -1 with no run means the read failed first.
    const Case cases[] = {
        {"100 lines, the last without its end", setup_lines(100, false), 7, 1},
        {"105 lines", setup_lines(105), 7, 1},
        {"99 lines", setup_lines(99), -1, 0},
        {"Ctrl-Z before line 100", setup_lines(50) + "\x1A" + setup_lines(60), -1, 0},
    };
    for (const Case& c : cases) {
        tm.write_host_file("C", "setup.$", c.bytes);
        step_runs = 0;
        step_status = 7;
        seen.clear();
        // The key answers the error message; a case that reads well never waits and leaves it
        // unused.
        keys_on_wait({"<Enter>"});
        EXPECT_EQ(startup_read(ctx), c.status) << c.what;
        EXPECT_EQ(step_runs, c.runs) << c.what;
        if (c.runs) {
            ASSERT_EQ(given.size(), 100u);
            // The hundredth line arrives whole without its line end, and with 105 lines it is
            // still v99, not a later one.
            EXPECT_EQ(given[99], "v99") << c.what;
            EXPECT_TRUE(seen.empty()) << c.what;
        } else {
            ASSERT_EQ(seen.size(), 1u) << c.what;
            EXPECT_NE(seen[0].find("Incorrect file size"), std::string::npos) << c.what;
        }
    }
}

TEST_F(SetupTest, MissingStepFailsAndANegativeStepStatusComesBack) {
    tm.write_host_file("C", "setup.$", setup_lines(100));
    // The overlay file is there but holds only entry 1, so it is the search for entry 11 that
    // fails, after the lines were read.
    write_ovsystem(false);
    keys_on_wait({"<Esc>"});
    EXPECT_EQ(startup_read(ctx), -1);
    EXPECT_EQ(step_runs, 0);
    EXPECT_EQ(seen, std::vector<std::string>{"Insert SYSTEM diskette, press any key"});

    // No new keys are given: the single step is used up, so any wait during this second start
    // would fail the test.
    write_ovsystem(true);
    step_status = -3;
    EXPECT_EQ(startup_read(ctx), -3);
    EXPECT_EQ(step_runs, 1);
}

// A start that fails says why in the words the user was shown, then names
// the file.
TEST_F(SetupTest, FailedStartUpReadSaysWhatStoppedItAndWhichFile) {
    // The keys hold one step for each expected wait, so their number is also the number of prompts
    // the case must show.
    struct Case {
        const char* what;
        std::optional<std::string> setup;  // none: no setup.$
        bool with_step;
        bool read_fault;
        std::vector<std::string> keys;
        std::string failure;
    };
    const Case cases[] = {
        {"99 lines", setup_lines(99), true, false, {"<Enter>"}, "Incorrect file size: setup.$"},
        {"no setup file", std::nullopt, true, false, {"n"}, "File not found: setup.$"},
        {"a read that fails, not retried", setup_lines(100), true, true, {"n"},
         "Unable to read from file: setup.$"},
        {"no configuration step", setup_lines(100), false, false, {"<Esc>"},
         "Unable to load the configuration step: ovsystem"},
        {"the step refuses", setup_lines(100), true, false, {}, "The configuration step stopped the start (status -3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the case with no setup file would find the one left by the case before it.
        // Removing a file that is not there is no error.
        std::filesystem::remove(tm.host_path("C", "setup.$"));
        if (c.setup) tm.write_host_file("C", "setup.$", *c.setup);
        write_ovsystem(c.with_step);
        // Assigned in every round, so the fault of one case does not reach the next.
        tm->dos.faults('C').read_error_at = c.read_fault ? std::optional<uint64_t>(0) : std::nullopt;
        // Set for all cases, though only the last one gets as far as the step.
        step_status = -3;
        seen.clear();
        keys_on_wait(c.keys);
        // A text no case expects, which shows that startup_read really wrote to the string.
        std::string failure = "left as it was";
        EXPECT_LT(startup_read(ctx, &failure), 0);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(seen.size(), c.keys.size());
    }
    tm->dos.faults('C').read_error_at = std::nullopt;
    tm.write_host_file("C", "setup.$", setup_lines(100));
    step_status = 0;
    // Success must overwrite this with an empty string, so a caller never sees an old reason.
    std::string failure = "left as it was";
    EXPECT_EQ(startup_read(ctx, &failure), 0);
    EXPECT_EQ(failure, "");
}

TEST_F(SetupTest, EscOnTheFirstPageWithoutAChangeRunsNoStep) {
    tm.write_host_file("C", "setup.$", setup_lines(100));
    keys_on_wait({"<Esc>"});
    setup_choice(ctx);
    EXPECT_EQ(step_runs, 0);
    EXPECT_EQ(tm.read_host_file("C", "setup.$"), setup_lines(100));
}

TEST_F(SetupTest, SavedSetupRunsTheStepOnTheNewLinesAndWritesOneHundred) {
    // The five lines beyond the hundredth are not kept by the save, as the comparison below shows.
    tm.write_host_file("C", "setup.$", setup_lines(105));
    keys_on_wait({"c:\\graphs<F10>"});
    setup_choice(ctx);
    ASSERT_EQ(step_runs, 1);
    EXPECT_EQ(given[0], "setup.$");
    EXPECT_EQ(given[9], "c:\\graphs");
    std::string expected = "setup.$\r\n";
    for (int i = 1; i < 100; ++i) expected += (i == 9 ? std::string("c:\\graphs") : std::string("v") + std::to_string(i)) + "\r\n";
    EXPECT_EQ(tm.read_host_file("C", "setup.$"), expected);
    // No setup.%$ may remain beside the saved file.
    EXPECT_FALSE(tm.read_host_file("C", "setup.%$"));
}

// The settings may be the user's alone: a save keeps the file's host mode,
// whatever the umask would give a new file.
TEST_F(SetupTest, SavedSetupKeepsTheModeOfTheFileItReplaces) {
    // Under this umask a file created with 0666 would get 0644, so finding 0600 after the save
    // means the mode was carried over.
    test::ScopedUmask mask(022);
    tm.write_host_file("C", "setup.$", setup_lines(100));
    ASSERT_EQ(::chmod(tm.host_path("C", "setup.$").c_str(), 0600), 0);
    keys_on_wait({"c:\\graphs<F10>"});
    setup_choice(ctx);
    ASSERT_EQ(step_runs, 1);
    EXPECT_EQ(given[9], "c:\\graphs");
    EXPECT_EQ(test::host_mode(tm.host_path("C", "setup.$")), 0600);
}

TEST_F(SetupTest, MissingSetupFileStartsTheSetupFromEmptyLines) {
    keys_on_wait({"d:\\x<F10>"});
    setup_choice(ctx);
    ASSERT_EQ(step_runs, 1);
    EXPECT_EQ(given[9], "d:\\x");
    EXPECT_EQ(given[50], "");
}

}  // namespace
}  // namespace vrx
