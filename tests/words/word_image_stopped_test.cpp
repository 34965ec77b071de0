// A chart made an image over an earlier one, stopped at each DOS call in
// turn (killed, and with the power cut): the image's name holds the old
// image or the new one, whole, once the next look at the folder has put a
// stopped save right; made again then, the image is the new one and no
// side file is left.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/files/halted_save_test_support.h"
#include "lib/files/line_file.h"
#include "lib/install/device_list.h"
#include "lib/output/output_changes.h"
#include "lib/words/word_chart.h"
#include "overlays/routines/words_program.h"
#include "platform/drivers/device_drivers.h"
#include "tests/harness/stop_walk.h"
#include "tests/words/import_on_machine.h"

namespace vrx::test {
namespace {

const std::string old_image = "the image made before";

std::string chart_text() {
    std::vector<std::string> lines(word_file::lines);
    lines[word_file::header_line] = "Sales";
    lines[word_file::entry_index(0, 0)] = "North\t120";
    lines[word_file::entry_index(1, 0)] = "South\t80";
    return lines_text(lines);
}

// The image file output driver in its slot, and a user who answers Yes to
// the overwrite question (and Esc to anything else, which is noted).
void install_driver(SaveWorld& world) {
    decltype(OutputState::device_driver_table) table{};
    table[DEV_META_OUT] = drivers::install_device_driver(world.tm.machine(), "cgmout.dd");
    set_found_devices(world.ctx, true, {}, {}, table);
    world.tm.on_wait([&world](TestMachine& t) {
        const std::string row = t.row_text(23);
        if (row.find("Image of same name exists, overwrite?") != std::string::npos) {
            t.keys("y");
            return;
        }
        world.waits.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
        t.keys("<Esc>");
    });
}

// The world's drive with the chart and its earlier image.
void prepare(SaveWorld& world) {
    world.tm.write_host_file("C", "sales.wdf", chart_text());
    world.tm.write_host_file("C", "sales.cgm", old_image);
    install_driver(world);
}

int make_image(SaveWorld& world) {
    WordChart chart;
    if (!load_word_chart(world.ctx, "C:\\SALES", chart)) return -1;
    return make_word_image(world.ctx, "C:\\SALES", chart);
}

class WordImageStopped : public ::testing::TestWithParam<machine::Dos::Halt> {};

INSTANTIATE_TEST_SUITE_P(Halts, WordImageStopped, ::testing::ValuesIn(both_halts),
                         [](const auto& info) { return halt_name(info.param); });

TEST_P(WordImageStopped, EveryStopLeavesTheOldImageOrTheNewOneWhole) {
    SaveWorld whole;
    prepare(whole);
    int made = -1;
    const std::optional<uint64_t> calls = calls_to_end(whole.tm, [&] { made = make_image(whole); });
    ASSERT_TRUE(calls);
    ASSERT_EQ(made, 1);
    const std::string new_image = whole.tm.read_host_file("C", "sales.cgm").value_or("");
    ASSERT_NE(new_image, old_image);
    ASSERT_NE(new_image.find("Sales"), std::string::npos);

    for (StopWalk walk(*calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        SaveWorld run;
        prepare(run);
        run.tm->dos.halt_at_call(walk.call(), walk.how());
        if (!stopped(run.tm, [&] { EXPECT_EQ(make_image(run), 1); })) {
            if (!walk.ended_then_cut(run.tm->dos)) continue;
        }
        run.tm->dos.halt_at_call(0);
        const DriveFiles left = drive_files(run.tm);

        SaveWorld next;
        put_drive_files(next.tm, left);
        restore_interrupted_save(next.ctx, "C:\\SALES.CGM", DIR_NONE, "");
        const std::optional<std::string> image = next.tm.read_host_file("C", "sales.cgm");
        EXPECT_TRUE(image == old_image || image == new_image)
            << "sales.cgm: " << (image ? std::to_string(image->size()) + " bytes of neither" : "no file");
        EXPECT_TRUE(next.waits.empty()) << next.waits.front();

        install_driver(next);
        ASSERT_EQ(make_image(next), 1);
        EXPECT_EQ(next.tm.read_host_file("C", "sales.cgm"), new_image);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : drive_files(next.tm)) names.push_back(name);
        EXPECT_EQ(names, (std::vector<std::string>{"sales.cgm", "sales.wdf"}));
    }
}

}  // namespace
}  // namespace vrx::test
