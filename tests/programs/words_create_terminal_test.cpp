// Words, Create, in a real terminal, under names a user may type: an
// extension of their own, which the chart does not keep (so the question
// is about the word definition the save replaces), and a wild card, which
// is no name at all.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/harness/pty_program.h"
#include "tests/programs/installed_system.h"

namespace {

namespace fs = std::filesystem;

fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

constexpr std::string_view f10 = "\x1b[21~";

class WordsCreateInATerminal : public ::testing::Test {
protected:
    WordsCreateInATerminal() {
        char pattern[] = "/tmp/vrx-words-create-XXXXXX";
        dir_ = mkdtemp(pattern);
        std::string errors;
        EXPECT_TRUE(vrx::test::install_system(dir_, &errors)) << errors;
    }
    ~WordsCreateInATerminal() override { fs::remove_all(dir_); }

    static std::string read_all(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string first_line(const std::string& text) { return text.substr(0, text.find("\r\n")); }

    fs::path dir_;
};

TEST_F(WordsCreateInATerminal, ATypedExtensionIsAskedAboutAndAWildCardRefused) {
    const fs::path data = dir_ / "data";
    std::ofstream(data / "alpha.wdf", std::ios::binary) << "alpha.wdf\r\nThe old chart\r\n";
    std::ofstream(data / "alpha.cgm", std::ios::binary) << "image";
    const std::string old_chart = read_all(data / "alpha.wdf");

    vrx::test::PtyProgram vrx((build_dir() / "vrx").string(), dir_.string());
    ASSERT_TRUE(vrx.started());
    ASSERT_TRUE(vrx.wait_for_row(24, "Programs:")) << vrx.screen();
    vrx.send("w");
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:  Create")) << vrx.screen();

    // No to the question keeps the old chart.
    vrx.send("c");
    ASSERT_TRUE(vrx.wait_for_row(23, "Enter image definition name - ")) << vrx.screen();
    vrx.send("alpha.x\r");
    ASSERT_TRUE(vrx.wait_for_row(23, "Definition of same name exists, overwrite?")) << vrx.screen();
    vrx.send("n");
    ASSERT_TRUE(vrx.wait_for_row(24, "Words:  Create")) << vrx.screen();
    EXPECT_EQ(read_all(data / "alpha.wdf"), old_chart);

    // Yes: the chart saved is alpha.wdf, under its own name, the old one
    // kept as its backup; nothing is written under the typed extension.
    vrx.send("c");
    ASSERT_TRUE(vrx.wait_for_row(23, "Enter image definition name - ")) << vrx.screen();
    vrx.send("alpha.x\r");
    ASSERT_TRUE(vrx.wait_for_row(23, "Definition of same name exists, overwrite?")) << vrx.screen();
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

    vrx.send("\x1b");
    ASSERT_TRUE(vrx.wait_for_row(24, "Programs:")) << vrx.screen();
    vrx.send("\x1b");
    ASSERT_TRUE(vrx.wait_for_row(23, "Do you wish to quit?")) << vrx.screen();
    vrx.send("y");
    ASSERT_EQ(vrx.wait_exit(), 0);
}

}  // namespace
