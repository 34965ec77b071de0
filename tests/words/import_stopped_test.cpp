// An import over a chart stopped at each of its DOS calls in turn, and the
// disk it left opened in Words on a new machine: the chart is the old one
// or the imported page, whole, never anything between; the import run
// again then leaves the imported pages, their backups and nothing else.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/files/halted_save_test_support.h"
#include "tests/words/import_on_machine.h"
#include "lib/words/word_chart.h"
#include "tests/harness/stop_walk.h"

namespace vrx::test {
namespace {

// A chart as a user left it in Words.
std::string edited_chart() {
    std::vector<std::string> lines(word_file::lines);
    lines[0] = "sales001.wdf";
    lines[1] = "Sales as edited";
    lines[word_file::entry_index(0, 0)] = "kept by the user";
    return lines_text(lines);
}

// Two pages: the first replaces the chart, the second is a new file.
std::string text_of_two_pages() {
    std::string text;
    for (int i = 1; i <= 65; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

const std::string answers = "IN.TXT\n\nC:\nSALES\n\n";

void prepare(SaveWorld& world) {
    world.tm.write_host_file("C", "sales001.wdf", edited_chart());
    world.tm.write_host_file("C", "in.txt", text_of_two_pages());
}

// What a file holds, in a few words for a failure message.
std::string told(const std::optional<std::string>& bytes, const std::string& old_bytes, const std::string& new_bytes) {
    if (!bytes) return "no file";
    if (bytes->empty()) return "an empty file";
    if (*bytes == old_bytes) return "the old chart";
    if (*bytes == new_bytes) return "the new page";
    return std::to_string(bytes->size()) + " bytes of neither";
}

class ImportStopped : public ::testing::TestWithParam<machine::Dos::Halt> {};

INSTANTIATE_TEST_SUITE_P(Halts, ImportStopped, ::testing::ValuesIn(both_halts),
                         [](const auto& info) { return halt_name(info.param); });

TEST_P(ImportStopped, EveryStopLeavesTheOldChartOrTheNewPageWhole) {
    const std::string old_chart = edited_chart();
    SaveWorld whole;
    prepare(whole);
    int status = -1;
    const std::optional<uint64_t> calls = calls_to_end(whole.tm, [&] { status = run_wordimp(whole.tm, answers); });
    ASSERT_TRUE(calls);
    ASSERT_EQ(status, 0);
    const std::string page1 = whole.tm.read_host_file("C", "sales001.wdf").value_or("");
    const std::string page2 = whole.tm.read_host_file("C", "sales002.wdf").value_or("");
    ASSERT_NE(page1.find("line 64\r\n"), std::string::npos);
    ASSERT_NE(page2.find("line 65\r\n"), std::string::npos);
    EXPECT_TRUE(whole.tm.read_host_file("C", "sales001.bwd") == old_chart) << "the replaced chart is not the backup";

    for (StopWalk walk(*calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        SaveWorld run;
        prepare(run);
        run.tm->dos.halt_at_call(walk.call(), walk.how());
        if (!stopped(run.tm, [&] { EXPECT_EQ(run_wordimp(run.tm, answers), 0); })) {
            // The power cut as the program ends: what it wrote is on the disk.
            if (!walk.ended_then_cut(run.tm->dos)) continue;
        }
        run.tm->dos.halt_at_call(0);
        const DriveFiles left = drive_files(run.tm);

        SaveWorld next;
        put_drive_files(next.tm, left);
        std::array<machine::FarPtr, word_file::lines> storage{};
        LineArray lines{storage};
        EXPECT_EQ(read_word_chart(next.ctx, "C:\\SALES001", DIR_NONE, lines), 0);
        lines_free(next.ctx, lines);
        const std::optional<std::string> chart = next.tm.read_host_file("C", "sales001.wdf");
        EXPECT_TRUE(chart == old_chart || chart == page1) << "sales001.wdf: " << told(chart, old_chart, page1);
        EXPECT_TRUE(next.waits.empty()) << next.waits.front();
        // The new page is written under its own name: a stop while it is
        // written leaves it short, and Words refuses it.
        const std::optional<std::string> second = next.tm.read_host_file("C", "sales002.wdf");
        if (second && second != page2) {
            EXPECT_TRUE(page2.starts_with(*second)) << "sales002.wdf: " << told(second, old_chart, page2);
            EXPECT_EQ(read_word_chart(next.ctx, "C:\\SALES002", DIR_NONE, lines), -1);
            EXPECT_EQ(next.waits, std::vector<std::string>{" Incorrect file size"});
        }

        ASSERT_EQ(run_wordimp(next.tm, answers), 0);
        EXPECT_EQ(next.tm.read_host_file("C", "sales001.wdf"), page1);
        EXPECT_EQ(next.tm.read_host_file("C", "sales002.wdf"), page2);
        // What the stopped run had written of the new page is now its backup.
        const std::optional<std::string> backup = next.tm.read_host_file("C", "sales001.bwd");
        EXPECT_TRUE(backup == old_chart || backup == page1) << "sales001.bwd: " << told(backup, old_chart, page1);
        EXPECT_EQ(next.tm.read_host_file("C", "sales002.bwd"), second);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : drive_files(next.tm))
            if (!name.starts_with("sales002.b")) names.push_back(name);
        EXPECT_EQ(names, (std::vector<std::string>{"answers.txt", "err.txt", "in.txt", "out.txt", "sales001.bwd",
                                                   "sales001.wdf", "sales002.wdf"}));
    }
}

}  // namespace
}  // namespace vrx::test
