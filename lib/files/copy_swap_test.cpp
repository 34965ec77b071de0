// Tests of acting on a swap's note where the file lists' and the copy's
// tests do not reach: how a note that is not followed is told.
#include "lib/files/copy_swap.h"

#include <gtest/gtest.h>

#include "lib/files/file_access.h"
#include "lib/screen/library_test_fixture.h"

namespace vrx {
namespace {

class CopySwapTest : public test::LibraryTest {
protected:
    void SetUp() override {
        install_critical_error_handler(ctx);
        tm.on_wait([this](test::TestMachine& t) {
            bars.push_back(trimmed(t.row_text(23)));
            menu_rows.push_back(trimmed(t.row_text(24)));
            t.keys(" ");
        });
    }
    static std::string trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }
    std::vector<std::string> bars, menu_rows;
};

// However deep the folder, the report stays on the error bar: a long path
// keeps its end, the note's own name.
TEST_F(CopySwapTest, TheReportOfANoteInADeepFolderFitsItsBar) {
    const std::string folder = "data/aaaaaaaa/bbbbbbbb/cccccccc/dddddddd/eeeeeeee/ffffffff/";
    tm.write_host_file("C", folder + "COPYSWAP.$$$", "a.dat\r\nb.dat\r\nc.dat\r\n");
    finish_interrupted_swap(ctx, "c:\\data\\aaaaaaaa\\bbbbbbbb\\cccccccc\\dddddddd\\eeeeeeee\\ffffffff\\");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0], " Note \"...\\cccccccc\\dddddddd\\eeeeeeee\\ffffffff\\COPYSWAP.$$$\" not followed");
    EXPECT_EQ(menu_rows[0], "");
}

}  // namespace
}  // namespace vrx
