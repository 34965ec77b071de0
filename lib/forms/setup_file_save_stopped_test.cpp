// A Setup save stopped at each of its DOS calls in turn (the program
// killed, or the power cut), and the next start on the disk it left:
// setup.$ is read whole, old or new, without a question, and the Setup
// save after that leaves nothing beside it.
#include <optional>

#include <gtest/gtest.h>

#include "lib/core/setup_lines.h"
#include "lib/files/halted_save_test_support.h"
#include "lib/forms/setup_file.h"
#include "lib/forms/setup_file_test_support.h"

namespace vrx {
namespace {

using machine::FarPtr;

// A machine with a configuration step that notes the lines it is given.
// At the first wait of a Setup choice `typing` is typed and, from then on,
// the machine stops (the program killed, or the power cut) at the DOS call
// `stop_at` counts (0: never); every other wait is noted and answered Esc.
struct SetupWorld : test::SaveWorld {
    explicit SetupWorld(uint64_t stop_at = 0, machine::Dos::Halt how = machine::Dos::Halt::stop) {
        tm->processor.register_routine("test_configuration_step", [this](machine::NativeCall& call) {
            FarPtr array{call.args[0], call.args[1]};
            given.clear();
            for (size_t i = 0; i < setup_line::count; ++i)
                given.push_back(tm->memory.read_string(tm->memory.read_far(array.plus(uint16_t(4 * i)))));
            return machine::RoutineResult{0, 0};
        });
        page = test::data_directory_page(tm);
        page_source = [this](Context&, std::string_view, uint16_t number) {
            return number == first_setup_page ? page : FarPtr{};
        };
        tm.on_wait([this, stop_at, how](test::TestMachine& t) {
            if (!typing.empty()) {
                armed_at = t->dos.calls_made();
                t->dos.halt_at_call(stop_at, how);
                t.keys(typing);
                typing.clear();
                return;
            }
            std::string row = t.row_text(23);
            waits.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
            t.keys("<Esc>");
        });
    }
    ~SetupWorld() { tm->heap.free(page); }
    FarPtr page;
    std::string typing;
    uint64_t armed_at = 0;
    std::vector<std::string> given;
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

class SetupSaveStopped : public ::testing::TestWithParam<machine::Dos::Halt> {};

INSTANTIATE_TEST_SUITE_P(Halts, SetupSaveStopped, ::testing::ValuesIn(test::both_halts),
                         [](const auto& info) { return test::halt_name(info.param); });

TEST_P(SetupSaveStopped, EveryStopLeavesAWholeSetupForTheNextStart) {
    const std::string old = test::setup_lines(100);
    std::string now = "setup.$\r\n";
    for (int i = 1; i < 100; ++i) now += (i == 9 ? std::string("c:\\graphs") : "v" + std::to_string(i)) + "\r\n";
    auto prepare = [&](SetupWorld& w) {
        test::write_test_ovsystem(w.tm, true);
        w.tm.write_host_file("C", "setup.$", old);
        w.typing = "c:\\graphs<F10>";
    };

    SetupWorld whole(test::full_run_ceiling);
    prepare(whole);
    ASSERT_FALSE(test::stopped(whole.tm, [&] { setup_choice(whole.ctx); }))
        << "the save made " << test::full_run_ceiling << " DOS calls without ending";
    const uint64_t calls = whole.tm->dos.calls_made() - whole.armed_at;
    ASSERT_EQ(whole.tm.read_host_file("C", "setup.$"), now);
    ASSERT_EQ(whole.given, lines_of(now)) << "the step ran on the saved lines";
    for (test::StopWalk walk(calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        SetupWorld run(walk.call(), walk.how());
        prepare(run);
        if (!test::stopped(run.tm, [&] { setup_choice(run.ctx); })) {
            walk.ended();
            continue;
        }
        const test::DriveFiles left = test::drive_files(run.tm);
        const std::optional<std::string> named =
            left.count("setup.$") ? std::optional(left.at("setup.$")) : std::nullopt;

        SetupWorld next;
        test::put_drive_files(next.tm, left);
        ASSERT_EQ(startup_read(next.ctx), 0) << "the system starts";
        EXPECT_TRUE(next.waits.empty()) << next.waits.front();
        const bool got_new = next.given == lines_of(now);
        EXPECT_TRUE(got_new || next.given == lines_of(old));
        if (named == old || named == now) {
            EXPECT_EQ(got_new, named == now) << "a whole file stays";
        }
        EXPECT_EQ(next.tm.read_host_file("C", "setup.$"), got_new ? now : old);

        next.typing = "d:\\x<F10>";
        setup_choice(next.ctx);
        test::DriveFiles after = test::drive_files(next.tm);
        EXPECT_EQ(after.size(), 2u) << "ovsystem and setup.$, nothing else";
        EXPECT_EQ(lines_of(after["setup.$"]).at(9), "d:\\x");
    }
}

}  // namespace
}  // namespace vrx
