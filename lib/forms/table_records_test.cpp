// The record operations and the row marks of table fields, on a line
// array of records of two lines ("rK" and "sK"), table from line 2.
#include <gtest/gtest.h>

#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/form.h"
#include "lib/screen/library_test_fixture.h"
#include "lib/forms/table_field.h"
#include "tests/harness/joined.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

using machine::FarPtr;

constexpr size_t b = 2;
constexpr int c = 2;

// The strings on the heap belong to the test and are reached through values. A test that builds
// several tables frees each one itself and ends with make(1), so that TearDown frees a fresh table
// and not strings already freed.
class TableRecordsTest : public test::LibraryTest {
protected:
    // Nothing of an earlier table is freed here; the caller does that first. The view is taken
    // again after assign because the vector may have moved its buffer.
    void make(int total) {
        total_ = total;
        storage.assign(b + size_t(total) * c, FarPtr{});
        for (FarPtr& p : storage) p = dup_string(ctx, "");
        values = LineArray(storage);
        for (int k = 1; k <= total; ++k) {
            lines_set(ctx, values, b + size_t(k - 1) * c, test::joined("r", std::to_string(k)));
            lines_set(ctx, values, b + size_t(k - 1) * c + 1, test::joined("s", std::to_string(k)));
        }
    }
    void TearDown() override { lines_free(ctx, values); }
    // The first lines of all records, "-" for an empty record (both lines empty).
    std::string records() {
        std::string out;
        for (int k = 1; k <= total_; ++k) {
            std::string first = tm->memory.read_string(values[b + size_t(k - 1) * c]);
            std::string second = tm->memory.read_string(values[b + size_t(k - 1) * c + 1]);
            if (!out.empty()) out += ' ';
            // A question mark shows that the two lines of a record have come apart: "r4" beside
            // "s3" reads "r4?". Comparing the result thus checks the second lines too.
            out += first.empty() && second.empty() ? "-" : test::joined(first, second == test::joined("s", first.substr(1)) ? "" : "?");
        }
        return out;
    }
    std::string marks() {
        std::string out;
        for (int k = 1; k <= total_; ++k) out += record_marked(ctx, k) ? '*' : '.';
        return out;
    }
    // Marks upwards so that each toggle extends the block by its next record. Marks left from
    // before, unless adjacent, would make the first toggle fail.
    void mark(int first, int last) {
        for (int k = first; k <= last; ++k) ASSERT_TRUE(toggle_mark(ctx, k));
    }

    // Backing store of values; resizing it without renewing values would leave the view dangling.
    std::vector<FarPtr> storage;
    LineArray values;
    int total_ = 0;
};

// In the first row r5 is dropped, r2 to r4 move down one, and the marks of records 3 and 4 go with
// them to 4 and 5.
TEST_F(TableRecordsTest, InsertMovesRecordsAndMarksDownAndDropsTheLast) {
    // (position, first and last record marked): the records and the marks after.
    using Case = test::TestCase<std::tuple<int, int, int>, std::tuple<std::string, std::string>>;
    for (const Case& k : {Case{{2, 3, 4}, {"r1 - r2 r3 r4", "...**"}},
                          Case{{5, 1, 1}, {"r1 r2 r3 r4 -", "*...."}},
                          Case{{1, 1, 2}, {"- r1 r2 r3 r4", "***.."}}}) {  // the new record takes position's mark
        const auto [position, marked_first, marked_last] = k.input;
        make(5);
        // Marks are kept in ctx, not in the table, so they outlive make and have to be cleared for
        // each row.
        clear_marks(ctx);
        mark(marked_first, marked_last);
        ASSERT_EQ(insert_records(ctx, 1, values, b, position, 5, c), 0);
        EXPECT_TRUE(test::gives(k, std::tuple{records(), marks()}));
        lines_free(ctx, values);
    }
    make(1);
}

// In the third row r1 and r2 go, the other three move up by two, and records 4 and 5 become empty.
// In the last row nothing moves and the single slot is refilled.
TEST_F(TableRecordsTest, DeleteMovesRecordsUpAndAddsAnEmptyOneAtTheEnd) {
    // (records in the table, position, records deleted): the records after.
    using Case = test::TestCase<std::tuple<int, int, int>, const char*>;
    for (const Case& k : {Case{{5, 2, 1}, "r1 r3 r4 r5 -"}, Case{{5, 5, 1}, "r1 r2 r3 r4 -"},
                          Case{{5, 1, 2}, "r3 r4 r5 - -"}, Case{{1, 1, 1}, "-"}}) {  // the only record
        const auto [total, position, n] = k.input;
        make(total);
        clear_marks(ctx);
        ASSERT_EQ(delete_records(ctx, n, values, b, position, total, c), 0);
        EXPECT_TRUE(test::gives(k, records()));
        lines_free(ctx, values);
    }
    make(1);
}

// The marks of records 4 and 5 move to 3 and 4. Without clearing the freed slot, record 5 would
// keep its mark and the result would be "..***".
TEST_F(TableRecordsTest, DeleteMovesMarksUpAndClearsTheFreedOnes) {
    make(5);
    mark(4, 5);
    ASSERT_EQ(delete_records(ctx, 1, values, b, 2, 5, c), 0);
    EXPECT_EQ(marks(), "..**.");
}

TEST_F(TableRecordsTest, RecordOperationsRefuseArgumentsOutOfRange) {
    make(3);
    struct Case { int n, position, total; };
    // In turn: no records, more than the table has, a position before the first, one after the
    // last, and a total of 9, which would need 2 + 9 * 2 = 20 lines where values has 8.
    for (Case k : {Case{0, 1, 3}, Case{4, 1, 3}, Case{1, 0, 3}, Case{1, 4, 3}, Case{1, 1, 9}}) {
        EXPECT_EQ(insert_records(ctx, k.n, values, b, k.position, k.total, c), -1) << k.n << " " << k.position;
        EXPECT_EQ(delete_records(ctx, k.n, values, b, k.position, k.total, c), -1) << k.n << " " << k.position;
    }
    // Deleting two from record 3 would take in a record 4 that does not exist.
    EXPECT_EQ(delete_records(ctx, 2, values, b, 3, 3, c), -1);  // past the end
    EXPECT_EQ(copy_records(ctx, false, values, b, 1, 3, c), -1);  // no marks
    mark(2, 3);
    EXPECT_EQ(copy_records(ctx, true, values, b, 3, 3, c), -1);  // inside the block
    EXPECT_EQ(records(), "r1 r2 r3");
}

// The rows move a block down, up, and to the last position. In the third, the block lands before
// r10, not after it, because the position names the record that follows the block.
TEST_F(TableRecordsTest, MoveTakesTheBlockOutAndPutsItBeforeThePosition) {
    // (first and last record of the block, position): the records after.
    using Case = test::TestCase<std::tuple<int, int, int>, const char*>;
    for (const Case& k : {Case{{2, 3, 6}, "r1 r4 r5 r2 r3 r6 r7 r8 r9 r10"},
                          Case{{6, 7, 2}, "r1 r6 r7 r2 r3 r4 r5 r8 r9 r10"},
                          Case{{1, 2, 10}, "r3 r4 r5 r6 r7 r8 r9 r1 r2 r10"}}) {
        const auto [first, last, position] = k.input;
        make(10);
        clear_marks(ctx);
        mark(first, last);
        const uint32_t blocks = tm->heap.blocks_in_use();
        ASSERT_EQ(copy_records(ctx, true, values, b, position, 10, c), 0);
        EXPECT_TRUE(test::gives(k, records()));
        EXPECT_EQ(count_marks(ctx), 0);
        // A move only rearranges pointers, so the number of heap blocks must not change.
        EXPECT_EQ(tm->heap.blocks_in_use(), blocks);
        lines_free(ctx, values);
    }
    make(1);
}

// Only records 9 and 10 are left for a block of three, so r3 is not copied. The four new strings
// replace four freed ones, which keeps the block count equal.
TEST_F(TableRecordsTest, CopyIsCutToFitBeforeTheEndOfTheTable) {
    make(10);
    mark(1, 3);
    const uint32_t blocks = tm->heap.blocks_in_use();
    ASSERT_EQ(copy_records(ctx, false, values, b, 9, 10, c), 0);
    EXPECT_EQ(records(), "r1 r2 r3 r4 r5 r6 r7 r8 r1 r2");
    EXPECT_EQ(count_marks(ctx), 0);
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks);  // the overwritten lines were freed
}

// Record 2 is both source and target. Copying record by record in place would give "r1 r1 r1", as
// r2 would be gone before its turn.
TEST_F(TableRecordsTest, CopyOverlappingItsOwnBlockCopiesTheOriginalLines) {
    make(5);
    mark(1, 2);
    ASSERT_EQ(copy_records(ctx, false, values, b, 2, 5, c), 0);
    EXPECT_EQ(records(), "r1 r1 r2 r4 r5");
}

// Insert needs four new strings, delete two and copy four, so the limits of 1, 1 and 3 make each
// run short partway. Records and marks are compared once at the end, which covers all three.
TEST_F(TableRecordsTest, OutOfMemoryLeavesTheTableAsItWas) {
    make(5);
    mark(2, 3);
    tm->heap.fail_after(1);
    EXPECT_EQ(insert_records(ctx, 2, values, b, 1, 5, c), -1);
    tm->heap.fail_after(1);
    EXPECT_EQ(delete_records(ctx, 1, values, b, 1, 5, c), -1);
    tm->heap.fail_after(3);
    EXPECT_EQ(copy_records(ctx, false, values, b, 4, 5, c), -1);
    tm->heap.fail_after(-1);
    EXPECT_EQ(records(), "r1 r2 r3 r4 r5");
    EXPECT_EQ(marks(), ".**..");
}

// With 4 to 6 marked, clearing 5 would split the block and marking 8 would start a second one, so
// both are refused. Once the block has shrunk to nothing, record 9 may start a new one.
TEST_F(TableRecordsTest, MarksGrowAndShrinkOnlyAtTheEndsOfOneBlock) {
    make(10);
    struct Step { int record; bool accepted; const char* marks_after; };
    const Step steps[] = {
        {4, true, "...*......"},  {5, true, "...**....."},  {6, true, "...***...."},
        {5, false, "...***...."}, {8, false, "...***...."}, {6, true, "...**....."},
        {4, true, "....*....."},  {5, true, ".........."}, {9, true, "........*."},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(toggle_mark(ctx, s.record), s.accepted) << "record " << s.record;
        EXPECT_EQ(marks(), s.marks_after) << "after record " << s.record;
        // A mark at index 3 gives record 4. With no mark, find returns npos, adding 1 wraps to 0,
        // and 0 is what first_mark gives for no marks.
        EXPECT_EQ(first_mark(ctx), int(std::string(s.marks_after).find('*') + 1) % 11);
    }
}

}  // namespace
}  // namespace vrx
