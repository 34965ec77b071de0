// A new user's first word chart, in a real terminal: a text file imported
// with wordimp, then in vrx Words, Edit of the first page with a header of
// its own, Show, and Print to a printer port that writes a file; and the
// longest line wordimpc writes, kept whole by Edit.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/harness/pty_program.h"
#include "tests/programs/installed_system.h"

namespace {

namespace fs = std::filesystem;

fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

constexpr std::string_view f10 = "\x1b[21~", page_down = "\x1b[6~";

class WordsInATerminal : public ::testing::Test {
protected:
    WordsInATerminal() {
        char pattern[] = "/tmp/vrx-words-XXXXXX";
        dir_ = mkdtemp(pattern);
        std::string errors;
        EXPECT_TRUE(vrx::test::install_system(dir_, &errors)) << errors;
    }
    ~WordsInATerminal() override { fs::remove_all(dir_); }

    static std::string read_all(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

TEST_F(WordsInATerminal, AnImportedPageIsEditedShownAndPrinted) {
    std::ofstream(dir_ / "data" / "fruit.txt") << "Fruit\tQty\tPrice\nApples\t3\t1.20\n";
    // wordimp's answers: the text file, no template, the current directory,
    // the prefix, the form feed as the end of a page.
    const std::string import = "cd " + (dir_ / "data").string() + " && printf 'fruit.txt\\n\\n\\nFRUIT\\n\\n' | " +
                               (build_dir() / "wordimp").string() + " >/dev/null";
    ASSERT_EQ(std::system(import.c_str()), 0) << import;
    ASSERT_TRUE(fs::exists(dir_ / "data" / "fruit001.wdf"));

    const fs::path printout = dir_ / "lpt1.prn";
    vrx::test::PtyProgram vrx((build_dir() / "vrx").string(), dir_.string(), {"VRX_LPT1=file:" + printout.string()});
    ASSERT_TRUE(vrx.started());
    ASSERT_TRUE(vrx.wait_for_row(24, "Programs:")) << vrx.screen();
    vrx.send("w");
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:  Create  Edit  Show  Print  Select option  Exit")) << vrx.screen();
    vrx.send("e");
    ASSERT_TRUE(vrx.wait_for_row(23, "Enter word chart name - ")) << vrx.screen();
    vrx.send("fruit001\r");
    ASSERT_TRUE(vrx.wait_for_row(2, "Chart page 1 of 5")) << vrx.screen();
    vrx.send("Fruit prices\r");
    ASSERT_TRUE(vrx.wait_for_row(4, "Fruit prices")) << vrx.screen();
    vrx.send(f10);
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:")) << vrx.screen();

    vrx.send("s");
    ASSERT_TRUE(vrx.wait_for_row(23, "Enter word chart name - ")) << vrx.screen();
    vrx.send("fruit001\r");
    ASSERT_TRUE(vrx.wait_for_row(2, "Fruit prices")) << vrx.screen();
    // Without tab positions the columns stand every 16 columns.
    const std::string columns = "Fruit" + std::string(11, ' ') + "Qty" + std::string(13, ' ') + "Price";
    EXPECT_EQ(vrx.row(6).substr(1, columns.size()), columns) << vrx.screen();
    vrx.send("x");
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:")) << vrx.screen();

    vrx.send("p");
    ASSERT_TRUE(vrx.wait_for_row(23, "Enter word chart name - ")) << vrx.screen();
    vrx.send("fruit001\r");
    ASSERT_TRUE(vrx.wait_for_row(23, "Press ENTER to begin printing, or ESC to cancel")) << vrx.screen();
    vrx.send("\r");
    ASSERT_TRUE(vrx.wait_until([&] { return read_all(printout).ends_with("\f"); })) << vrx.screen();
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:")) << vrx.screen();
    vrx.send("\x1b");
    ASSERT_TRUE(vrx.wait_for_row(24, "Programs:")) << vrx.screen();
    vrx.send("\x1b");
    ASSERT_TRUE(vrx.wait_for_row(23, "Do you wish to quit?")) << vrx.screen();
    vrx.send("y");
    ASSERT_EQ(vrx.wait_exit(), 0);

    const std::string second = "Apples" + std::string(10, ' ') + "3" + std::string(15, ' ') + "1.20";
    EXPECT_EQ(read_all(printout), "\r\n\r\n\r\n       Fruit prices\r\n\r\n\r\n       " + columns + "\r\n       " +
                                      second + "\r\n\r\n\f");
}

// wordimpc puts a TAB in front of a line that starts in column 1, so a
// line of 131 characters (the most it reads as one) becomes a body text of
// 132. Edit, PgDn to the body page and F10 keep every character of it.
TEST_F(WordsInATerminal, TheLongestLineOfWordimpcIsKeptWholeByEdit) {
    std::string line;
    for (int k = 0; line.size() < 131; ++k) line += (k ? " w" : "w") + std::to_string(k);
    line.resize(131);
    ASSERT_NE(line.back(), ' ');
    std::ofstream(dir_ / "data" / "long.txt") << line << "\n";
    const std::string import = "cd " + (dir_ / "data").string() + " && printf 'long.txt\\n\\n\\nLONG\\n\\n' | " +
                               (build_dir() / "wordimpc").string() + " >/dev/null";
    ASSERT_EQ(std::system(import.c_str()), 0) << import;
    const fs::path chart = dir_ / "data" / "long001.wdf";
    const std::string imported = read_all(chart);
    const std::string body = "\t" + line;
    ASSERT_NE(imported.find("\r\n" + body + "\r\n"), std::string::npos) << imported.substr(0, 400);

    vrx::test::PtyProgram vrx((build_dir() / "vrx").string(), dir_.string());
    ASSERT_TRUE(vrx.started());
    ASSERT_TRUE(vrx.wait_for_row(24, "Programs:")) << vrx.screen();
    vrx.send("w");
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:")) << vrx.screen();
    vrx.send("e");
    ASSERT_TRUE(vrx.wait_for_row(23, "Enter word chart name - ")) << vrx.screen();
    vrx.send("long001\r");
    ASSERT_TRUE(vrx.wait_for_row(2, "Chart page 1 of 5")) << vrx.screen();
    vrx.send(page_down);
    ASSERT_TRUE(vrx.wait_for_row(2, "Chart page 2 of 5")) << vrx.screen();
    vrx.send(f10);
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:")) << vrx.screen();
    vrx.send("\x1b");
    ASSERT_TRUE(vrx.wait_for_row(24, "Programs:")) << vrx.screen();
    vrx.send("\x1b");
    ASSERT_TRUE(vrx.wait_for_row(23, "Do you wish to quit?")) << vrx.screen();
    vrx.send("y");
    ASSERT_EQ(vrx.wait_exit(), 0);

    const std::string saved = read_all(chart);
    EXPECT_NE(saved.find("\r\n" + body + "\r\n"), std::string::npos) << saved.substr(0, 400);
    EXPECT_EQ(saved, "long001.wdf" + imported);  // line 1 names the file, as every definition file
}

}  // namespace
