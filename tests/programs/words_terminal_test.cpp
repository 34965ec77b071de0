// A new user's first word chart, in a real terminal: a text file imported
// with wordimp, then in vrx Words, Edit of the first page with a header of
// its own, Show, and Print to a printer port that writes a file; and the
// longest line wordimpc writes, kept whole by Edit; and Create under names
// a user may type: an extension of their own, which the chart does not keep
// (so the question is about the word definition the save replaces), and a
// wild card, which is no name at all; and the page made an image.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/harness/pty_program.h"
#include "tests/programs/installed_terminal_fixture.h"

namespace {

namespace fs = std::filesystem;

fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

constexpr std::string_view f10 = "\x1b[21~", page_down = "\x1b[6~";

class WordsInATerminal : public vrx::test::InstalledInATerminal {
protected:
    WordsInATerminal() : InstalledInATerminal("words") {}

    static std::string read_all(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::string first_line(const std::string& text) { return text.substr(0, text.find("\r\n")); }

    // A text file of the data directory imported by wordimp or wordimpc,
    // answered: the file, no template, the current directory, the prefix,
    // the form feed as the end of a page.
    void import(const char* program, const std::string& text_file, const std::string& prefix) const {
        const std::string command = "cd " + (dir_ / "data").string() + " && printf '" + text_file + "\\n\\n\\n" +
                                    prefix + "\\n\\n' | " + (build_dir() / program).string() + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // From the Programs menu: Words, Edit of the chart, its first page.
    static void edit_chart(vrx::test::PtyProgram& vrx, const std::string& chart) {
        ASSERT_TRUE(vrx.started());
        ASSERT_TRUE(vrx.wait_for_row(24, "Programs:")) << vrx.screen();
        vrx.send("w");
        ASSERT_TRUE(vrx.wait_for_row(24, "Words:  Create  Edit  Show  Print  Image  Select option  Exit")) << vrx.screen();
        vrx.send("e");
        ASSERT_TRUE(vrx.wait_for_row(23, "Enter word chart name - ")) << vrx.screen();
        vrx.send(chart + "\r");
        ASSERT_TRUE(vrx.wait_for_row(2, "Chart page 1 of 5")) << vrx.screen();
    }
};

TEST_F(WordsInATerminal, AnImportedPageIsEditedShownAndPrinted) {
    std::ofstream(dir_ / "data" / "fruit.txt") << "Fruit\tQty\tPrice\nApples\t3\t1.20\n";
    ASSERT_NO_FATAL_FAILURE(import("wordimp", "fruit.txt", "FRUIT"));
    ASSERT_TRUE(fs::exists(dir_ / "data" / "fruit001.wdf"));

    const fs::path printout = dir_ / "lpt1.prn";
    vrx::test::PtyProgram vrx((build_dir() / "vrx").string(), dir_.string(), {"VRX_LPT1=file:" + printout.string()});
    ASSERT_NO_FATAL_FAILURE(edit_chart(vrx, "fruit001"));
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
    ASSERT_NO_FATAL_FAILURE(quit_from_program(vrx));

    const std::string second = "Apples" + std::string(10, ' ') + "3" + std::string(15, ' ') + "1.20";
    EXPECT_EQ(read_all(printout), "\r\n\r\n\r\n       Fruit prices\r\n\r\n\r\n       " + columns + "\r\n       " +
                                      second + "\r\n\r\n\f");
}

// wordimpc puts a TAB in front of a line that starts in column 1, so a
// line of 131 characters (the most it reads as one) becomes a body text of
// 132. Edit, PgDn to the body page and F10 keep every character of it.
// Image writes the metafile beside the chart through the installed
// system's own image file output driver; made again, it asks first, and
// No leaves the image as it was.
TEST_F(WordsInATerminal, AnImportedPageIsMadeAnImageBesideIt) {
    std::ofstream(dir_ / "data" / "fruit.txt") << "Fruit\tQty\tPrice\nApples\t3\t1.20\n";
    ASSERT_NO_FATAL_FAILURE(import("wordimp", "fruit.txt", "FRUIT"));
    const fs::path image = dir_ / "data" / "fruit001.cgm";
    vrx::test::PtyProgram vrx((build_dir() / "vrx").string(), dir_.string(), {});
    ASSERT_TRUE(vrx.started());
    ASSERT_TRUE(vrx.wait_for_row(24, "Programs:")) << vrx.screen();
    vrx.send("w");
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:")) << vrx.screen();
    vrx.send("i");
    ASSERT_TRUE(vrx.wait_for_row(23, "Enter word chart name - ")) << vrx.screen();
    vrx.send("fruit001\r");
    ASSERT_TRUE(vrx.wait_until([&] { return fs::exists(image); })) << vrx.screen();
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:")) << vrx.screen();
    const std::string made = read_all(image);
    size_t at = 0;
    for (const char* text : {"Fruit", "Qty", "Price", "Apples", "3", "1.20"}) {
        at = made.find(text, at);
        ASSERT_NE(at, std::string::npos) << text;
    }

    vrx.send("i");
    ASSERT_TRUE(vrx.wait_for_row(23, "Enter word chart name - ")) << vrx.screen();
    vrx.send("fruit001\r");
    ASSERT_TRUE(vrx.wait_for_row(23, "Image of same name exists, overwrite?")) << vrx.screen();
    std::ofstream(image, std::ios::binary | std::ios::trunc) << "an image of the user's";
    vrx.send("n");
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:")) << vrx.screen();
    ASSERT_NO_FATAL_FAILURE(quit_from_program(vrx));
    EXPECT_EQ(read_all(image), "an image of the user's");
}

TEST_F(WordsInATerminal, TheLongestLineOfWordimpcIsKeptWholeByEdit) {
    std::string line;
    for (int k = 0; line.size() < 131; ++k) line += (k ? " w" : "w") + std::to_string(k);
    line.resize(131);
    ASSERT_NE(line.back(), ' ');
    std::ofstream(dir_ / "data" / "long.txt") << line << "\n";
    ASSERT_NO_FATAL_FAILURE(import("wordimpc", "long.txt", "LONG"));
    const fs::path chart = dir_ / "data" / "long001.wdf";
    const std::string imported = read_all(chart);
    const std::string body = "\t" + line;
    ASSERT_NE(imported.find("\r\n" + body + "\r\n"), std::string::npos) << imported.substr(0, 400);

    vrx::test::PtyProgram vrx((build_dir() / "vrx").string(), dir_.string());
    ASSERT_NO_FATAL_FAILURE(edit_chart(vrx, "long001"));
    vrx.send(page_down);
    ASSERT_TRUE(vrx.wait_for_row(2, "Chart page 2 of 5")) << vrx.screen();
    vrx.send(f10);
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:")) << vrx.screen();
    ASSERT_NO_FATAL_FAILURE(quit_from_program(vrx));

    const std::string saved = read_all(chart);
    EXPECT_NE(saved.find("\r\n" + body + "\r\n"), std::string::npos) << saved.substr(0, 400);
    EXPECT_EQ(saved, "long001.wdf" + imported);  // line 1 names the file, as every definition file
}

// Words, Create, under a typed extension and a wild card.
TEST_F(WordsInATerminal, ATypedExtensionIsAskedAboutAndAWildCardRefused) {
    const fs::path data = dir_ / "data";
    std::ofstream(data / "alpha.wdf", std::ios::binary) << "alpha.wdf\r\nThe old chart\r\n";
    std::ofstream(data / "alpha.cgm", std::ios::binary) << "image";
    const std::string old_chart = read_all(data / "alpha.wdf");

    vrx::test::PtyProgram vrx((build_dir() / "vrx").string(), dir_.string());
    ASSERT_TRUE(vrx.started());
    ASSERT_TRUE(vrx.wait_for_row(24, "Programs:")) << vrx.screen();
    vrx.send("w");
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:  Create")) << vrx.screen();

    // Create, alpha.x: the question about the chart of that name.
    const auto create_alpha = [&] {
        vrx.send("c");
        ASSERT_TRUE(vrx.wait_for_row(23, "Enter image definition name - ")) << vrx.screen();
        vrx.send("alpha.x\r");
        ASSERT_TRUE(vrx.wait_for_row(23, "Definition of same name exists, overwrite?")) << vrx.screen();
    };
    // No to the question keeps the old chart.
    ASSERT_NO_FATAL_FAILURE(create_alpha());
    vrx.send("n");
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:  Create")) << vrx.screen();
    EXPECT_EQ(read_all(data / "alpha.wdf"), old_chart);

    // Yes: the chart saved is alpha.wdf, under its own name, the old one
    // kept as its backup; nothing is written under the typed extension.
    ASSERT_NO_FATAL_FAILURE(create_alpha());
    vrx.send("y");
    ASSERT_TRUE(vrx.wait_for_row(23, "Do you wish to use a template?")) << vrx.screen();
    vrx.send("n");
    ASSERT_TRUE(vrx.wait_for_row(2, "Chart page 1 of 5")) << vrx.screen();
    vrx.send("The new chart\r");
    ASSERT_TRUE(vrx.wait_for("The new chart")) << vrx.screen();
    vrx.send(f10);
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:  Create")) << vrx.screen();
    const std::string saved = read_all(data / "alpha.wdf");
    EXPECT_EQ(first_line(saved), "alpha.wdf");
    EXPECT_NE(saved.find("\r\nThe new chart\r\n"), std::string::npos);
    EXPECT_EQ(read_all(data / "alpha.bwd"), old_chart);
    EXPECT_FALSE(fs::exists(data / "alpha.x"));

    // A wild card: the invalid-name message, and no chart at all.
    vrx.send("c");
    ASSERT_TRUE(vrx.wait_for_row(23, "Enter image definition name - ")) << vrx.screen();
    vrx.send("ab*cd\r");
    ASSERT_TRUE(vrx.wait_for_row(23, "Invalid file name")) << vrx.screen();
    vrx.send(" ");
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:  Create")) << vrx.screen();
    EXPECT_FALSE(fs::exists(data / "ab.wdf"));

    ASSERT_NO_FATAL_FAILURE(quit_from_program(vrx));
}

}  // namespace
