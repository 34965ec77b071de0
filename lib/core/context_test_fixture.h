// A test machine with a library context on it, as the lowest floors use it:
// the context's far blocks and DOS handles balanced at the end, and form
// pages and table file picks handed to the test. Header only; the floors
// above build on it (lib/screen/library_test_fixture.h).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lib/utilities/utilities_context.h"
#include "tests/harness/test_machine.h"
#include "tests/harness/context_balance.h"
#include "tests/harness/test_blocks.h"

namespace vrx::test {

// Where a test's form pages come from: the pages it lays out; while it is
// empty no page is found.
using PageSource = std::function<machine::FarPtr(Context&, std::string_view overlay_file, uint16_t number)>;
// What F8 in a table's file column picks; while it is empty nothing is.
using FilesPicker =
    std::function<int(Context&, std::string_view, std::span<machine::FarPtr>, size_t, size_t, size_t)>;

// The seams of a test's context: base (the floors above that the test
// needs, as library_seams gives them), with form pages and table file
// picks handed to the test's own source and picker.
inline ContextSeams test_seams(PageSource& source, FilesPicker& picker, ContextSeams seams = {}) {
    seams.load_page = [&source](CoreContext& c, std::string_view file, uint16_t number) {
        return source ? source(seam_context<Context>(c), file, number) : machine::FarPtr{};
    };
    seams.pick_files = [&picker](CoreContext& c, std::string_view pattern, std::span<machine::FarPtr> values,
                                 size_t first, size_t step, size_t maximum) {
        return picker ? picker(seam_context<Context>(c), pattern, values, first, step, maximum) : 0;
    };
    return seams;
}

class ContextTest : public ::testing::Test {
protected:
    // base: the seams of the floors above that the test needs (help on F1,
    // recording), as library_seams gives them; none by default.
    explicit ContextTest(ContextSeams base = {}) : ctx(tm.machine(), {}, test_seams(page_source, files_picker, base)) {}

    // The text of columns first to last of a row.
    std::string cells_text(int row, int first, int last) const {
        return tm.row_bytes(row).substr(size_t(first - 1), size_t(last - first + 1));
    }
    size_t tone_count() const { return tm.tones().size(); }

    TestMachine tm;
    PageSource page_source;
    FilesPicker files_picker;
    Context ctx;
    ContextBalance balance{tm, ctx};
    TestBlocks test_block{tm};  // test_block(bytes): a zeroed block of the test's own
};

}  // namespace vrx::test
