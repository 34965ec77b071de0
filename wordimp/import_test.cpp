// The import run on a machine whose drives fail: a full disk and a read
// fault end the run with a message and leave only complete page files.
#include "wordimp/import.h"

#include <gtest/gtest.h>

#include "tests/harness/test_waits.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/machine.h"
#include "platform/frontend/console_frontend.h"

namespace vrx::wordimp {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) { return test::read_whole_file(p); }

size_t crlf_lines(const std::string& bytes) {
    size_t n = 0;
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++n;
    return n;
}

fs::path find_upper(const fs::path& dir, const std::string& upper_name) {
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        for (char& c : n) c = char(std::toupper(uint8_t(c)));
        if (n == upper_name) return e.path();
    }
    return {};
}

// Lines of the same width, so the page sizes do not depend on the numbers.
std::string text_of_lines(int count) {
    std::string text;
    char line[32];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(line, sizeof line, "line %04d\n", i);
        text += line;
    }
    return text;
}

class ImportOnMachine : public ::testing::Test {
protected:
    fs::path c_dir, d_dir;
    std::unique_ptr<machine::Machine> m;

    void SetUp() override {
        fs::path base = fs::temp_directory_path() /
                        ("vrx-import-" + std::to_string(getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        c_dir = base / "c";
        d_dir = base / "d";
        fs::create_directories(c_dir);
        fs::create_directories(d_dir);
        machine::Config config;
        config.drives = {{'C', c_dir.string()}, {'D', d_dir.string()}};
        config.frontend = machine::FrontendKind::headless;
        m = std::make_unique<machine::Machine>(config, std::make_unique<machine::ConsoleFrontend>());
        ASSERT_TRUE(m->ok()) << m->error();
    }
    void TearDown() override {
        m.reset();
        fs::remove_all(c_dir.parent_path());
    }

    // Runs the import with the answers as standard input; gives the status
    // and what went to standard error.
    std::pair<int, std::string> run(const std::string& answers) {
        std::ofstream(c_dir / "ANSWERS.TXT", std::ios::binary) << answers;
        auto in = m->dos.open("C:\\ANSWERS.TXT", 0);
        auto out = m->dos.create("C:\\OUT.TXT", 0);
        auto err = m->dos.create("C:\\ERR.TXT", 0);
        EXPECT_TRUE(in.ok() && out.ok() && err.ok());
        int status = run_import(*m, Variant::plain, StandardHandles{in.value, out.value, err.value});
        for (uint16_t h : {in.value, out.value, err.value}) m->dos.close(h);
        return {status, read_file(find_upper(c_dir, "ERR.TXT"))};
    }
};

TEST_F(ImportOnMachine, FullDiskStopsWithoutLeavingAHalfWrittenPage) {
    std::ofstream(c_dir / "IN.TXT", std::ios::binary) << text_of_lines(64 * 3);
    // A page of these lines takes 110 + 64 * 19 = 1326 bytes: the second
    // page runs out of room.
    m->dos.faults('D').full_after_bytes = 2000;
    auto [status, err] = run("IN.TXT\n\nD:\nS\n\n");
    EXPECT_EQ(status, 1);
    // Standard error is written in text mode, as every other output.
    EXPECT_EQ(err, "wordimp: can't write output file D:\\S002.wdf\r\n");
    fs::path first = find_upper(d_dir, "S001.WDF");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(crlf_lines(read_file(first)), 375u);
    EXPECT_TRUE(find_upper(d_dir, "S002.WDF").empty()) << "the short page file was left behind";
    EXPECT_TRUE(find_upper(d_dir, "S003.WDF").empty());
}

// Charts the import replaces: the first page takes its chart's place, the
// chart stays as its backup; the second meets the full disk, and the chart
// it was to replace stays as it was, with nothing beside it.
TEST_F(ImportOnMachine, FullDiskLeavesTheChartAPageWasToReplaceAsItWas) {
    std::ofstream(c_dir / "IN.TXT", std::ios::binary) << text_of_lines(64 * 3);
    std::ofstream(d_dir / "S001.WDF", std::ios::binary) << "chart one\r\n";
    std::ofstream(d_dir / "S002.WDF", std::ios::binary) << "chart two\r\n";
    m->dos.faults('D').full_after_bytes = 2000;
    auto [status, err] = run("IN.TXT\n\nD:\nS\n\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "wordimp: can't write output file D:\\S002.wdf\r\n");
    EXPECT_EQ(crlf_lines(read_file(d_dir / "S001.WDF")), 375u);  // the name as the host spelt it
    EXPECT_EQ(read_file(d_dir / "s001.bwd"), "chart one\r\n");
    EXPECT_EQ(read_file(d_dir / "S002.WDF"), "chart two\r\n");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(d_dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"S001.WDF", "S002.WDF", "s001.bwd"}));
}

TEST_F(ImportOnMachine, ReadFaultInTheTextStopsBeforeItsPageIsWritten) {
    std::ofstream(d_dir / "IN.TXT", std::ios::binary) << text_of_lines(64 * 4);
    // Page 3 holds the bytes from 1280 to 1919 of the text.
    m->dos.faults('D').read_error_at = 1700;
    auto [status, err] = run("D:\\IN.TXT\n\nC:\nS\n\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "wordimp: can't read input file D:\\IN.TXT\r\n");
    EXPECT_TRUE(find_upper(c_dir, "S003.WDF").empty());
    for (const char* name : {"S001.WDF", "S002.WDF"}) {
        fs::path p = find_upper(c_dir, name);
        if (!p.empty()) {
            EXPECT_EQ(crlf_lines(read_file(p)), 375u) << name;
        }
    }
}

}  // namespace
}  // namespace vrx::wordimp
