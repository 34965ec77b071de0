// install_copy: a copy that breaks or fails asks whether the installation
// goes on; after a break the partial file stays.
#include "installer/installer_test_fixture.h"

#include <filesystem>

#include "lib/keys/get_key.h"

namespace vrx {
namespace {

class InstallCopyTest : public test::InstallerTest {
protected:
    InstallCopyTest() {
        big = std::string(3 * 4096 + 100, 'x');
        tm.write_host_file("A", "big.fnt", big);
        lines_set(ctx, answers, size_t(install::source_drive), "A");
        lines_set(ctx, answers, size_t(install::target_drive), "C");
        derive_install_state(ctx, answers);
    }
    std::string big;
};

TEST_F(InstallCopyTest, CopiesUnderTheSameNameWithTheSourcesDate) {
    const auto a_week_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 7);
    std::filesystem::last_write_time(tm.host_path("A", "big.fnt"), a_week_ago);
    EXPECT_EQ(install_copy(ctx, "big.fnt"), 1);
    EXPECT_EQ(tm.read_host_file("C", "big.fnt"), big);
    // DOS keeps the time in steps of two seconds.
    const auto apart = std::filesystem::last_write_time(tm.host_path("C", "big.fnt")) - a_week_ago;
    EXPECT_LT(std::chrono::abs(apart), std::chrono::seconds(2));
    EXPECT_TRUE(questions.empty());
}

TEST_F(InstallCopyTest, ABreakKeepsThePartialFileAndAsks) {
    struct Case { const char* answer; int result; };
    for (const Case c : {Case{"Y", 1}, Case{"N", 0}}) {
        questions.clear();
        yes_no = c.answer;
        set_break_request(ctx, 1);  // as ESC or Ctrl-Break during the copy
        EXPECT_EQ(install_copy(ctx, "big.fnt"), c.result) << c.answer;
        EXPECT_EQ(questions, std::vector<std::string>{"Problem copying big.fnt - continue with installation? (Y or N)"});
        std::optional<std::string> partial = tm.read_host_file("C", "big.fnt");
        ASSERT_TRUE(partial) << "the partial file stays";
        EXPECT_LT(partial->size(), big.size());
    }
    // The break was for that file: the next one goes over whole.
    EXPECT_EQ(install_copy(ctx, "big.fnt", "next.fnt"), 1);
    EXPECT_EQ(tm.read_host_file("C", "next.fnt"), big);
}

TEST_F(InstallCopyTest, AFailedWriteLeavesNoHalfFile) {
    tm->dos.faults('C').full_after_bytes = 5000;
    yes_no = "NN";  // no new diskette; no, stop the installation
    EXPECT_EQ(install_copy(ctx, "big.fnt"), 0);
    EXPECT_EQ(questions.back(), "Problem copying big.fnt - continue with installation? (Y or N)");
    EXPECT_FALSE(tm.read_host_file("C", "big.fnt"));
}

TEST_F(InstallCopyTest, AMissingSourceAsks) {
    yes_no = "NY";  // the file layer's retry question, then go on without the file
    EXPECT_EQ(install_copy(ctx, "absent.dd"), 1);
    EXPECT_EQ(questions.back(), "Problem copying absent.dd - continue with installation? (Y or N)");
    EXPECT_FALSE(tm.read_host_file("C", "absent.dd"));
}

}  // namespace
}  // namespace vrx
