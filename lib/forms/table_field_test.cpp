// Table fields on form pages, driven by keys: the cursor over the cells,
// windows on consecutive pages, marks and the record keys.
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/table_field.h"

#include <gtest/gtest.h>

#include "lib/forms/form.h"
#include "lib/forms/form_test_pages.h"
#include "lib/screen/library_test_fixture.h"
#include "lib/keys/key_codes.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "tests/harness/joined.h"

namespace vrx {
namespace {

using machine::FarPtr;
using overlay::FormPageBuilder;
using overlay::TableColumn;
using overlay::TableDescription;
using overlay::TextField;

constexpr size_t b = 2;  // the table's first line; records of two lines: name, size
constexpr uint8_t table_row = 4;

class TableFieldTest : public test::LibraryTest {
protected:
    void SetUp() override {
        for (FarPtr& p : storage) p = dup_string(ctx, "");
    }
    void TearDown() override { lines_free(ctx, values); }

    // Records 1 to total filled, the rest of the storage empty.
    void fill(int total) {
        for (int k = 1; line(k, 1) < values.size(); ++k) {
            lines_set(ctx, values, line(k, 0), k <= total ? test::joined("r", std::to_string(k)) : "");
            lines_set(ctx, values, line(k, 1), k <= total ? std::to_string(k) : "");
        }
    }
    static size_t line(int record, int column) { return b + size_t(record - 1) * 2 + size_t(column); }
    std::string value(int record, int column) { return tm->memory.read_string(values[line(record, column)]); }
    std::string names(int first, int last) {
        std::string out;
        for (int k = first; k <= last; ++k) out += std::string(k > first ? " " : "") + value(k, 0);
        return out;
    }
    static TableDescription name_size_table(uint8_t records, uint8_t first, uint8_t rows) {
        TableDescription t{records, first, rows, {}};
        TableColumn name;
        name.heading = "Name";
        name.text = TextField{6, 10, 's', "", {}};
        TableColumn size;
        size.heading = "Size";
        size.text = TextField{3, 3, 's', "", {}};
        t.columns = {name, size};
        return t;
    }
    // A page holding one table at column 5, with an optional text field on line 1 above it.
    static FormPageBuilder table_page(TableDescription t, int16_t previous = 0, int16_t next = 0, bool field_above = false) {
        FormPageBuilder page;
        page.links(previous, next).titles("Table", 15, "", 15);
        if (field_above) page.text(2, 5, "Above: ", 15, 1, TextField{10, 10, 's', "", {}});
        page.table(table_row, 5, 15, int16_t(b), std::move(t));
        return page;
    }
    // The keys of a script one at a time, each when the program waits, so
    // that the buzz's discarding of typed-ahead keys loses none.
    // When the script is used up, at_end looks at the screen and state
    // (before the form ends and clears the marks), then F10 ends the form.
    void one_by_one(std::string_view script, std::function<void()> at_end = {}) {
        std::vector<std::string> keys;
        for (size_t i = 0; i < script.size(); ++i) {
            size_t end = script[i] == '<' ? script.find('>', i) : i;
            keys.emplace_back(script.substr(i, end - i + 1));
            i = end;
        }
        tm.on_wait([this, keys, at_end, i = size_t(0)](test::TestMachine& t) mutable {
            // What the message row shows while the user is asked or told something.
            if (std::string row = t.row_text(23); row.find_first_not_of(' ') != std::string::npos)
                prompts.push_back(row.substr(row.find_first_not_of(' '), row.find_last_not_of(' ') -
                                                                           row.find_first_not_of(' ') + 1));
            if (i < keys.size()) return t.keys(keys[i++]);
            if (i++ == keys.size() && at_end) at_end();
            t.keys(i > keys.size() + 3 ? "<Esc>" : "<F10>");
        });
    }
    std::string marks(int total) {
        std::string out;
        for (int k = 1; k <= total; ++k) out += record_marked(ctx, k) ? '*' : '.';
        return out;
    }
    size_t buzzes() const {
        size_t n = 0;
        for (const auto& t : tm.tones()) n += t.divisor == error_divisor;
        return n;
    }
    uint16_t run() { return run_form_pages(ctx, "ovtest", 10, 1, values); }
    uint16_t data_row(int row) const { return uint16_t(table_row + 1 + row); }

    std::vector<std::string> prompts;  // the message row's texts, one per wait that showed one
    test::TestPages pages{ctx, page_source};
    std::array<FarPtr, 2 + 2 * 12> storage{};
    LineArray values{storage};
};

TEST_F(TableFieldTest, HeadingsAreCentredOverCellsAndRowsShowTheRecords) {
    fill(3);
    pages.add(11, table_page(name_size_table(3, 2, 2)));
    one_by_one("<F10>");
    ASSERT_EQ(run(), key::f10);
    // Name: cell 7 wide from column 5, cells at 5, heading at 6; Size: from 13, cells at 14, heading at 13.
    EXPECT_EQ(cells_text(table_row, 5, 17), " Name   Size ");
    EXPECT_EQ(cells_text(data_row(0), 5, 17), "r2____   2__ ");
    EXPECT_EQ(cells_text(data_row(1), 5, 17), "r3____   3__ ");
    EXPECT_EQ(cells_text(data_row(2), 5, 17), std::string(13, ' '));  // the window ends with the table
}

TEST_F(TableFieldTest, CursorWrapsBetweenRowsAndBuzzesAtTheWindowsEnds) {
    fill(2);
    pages.add(11, table_page(name_size_table(2, 1, 2)));
    // Left at the first cell, Right past the last: refused, the cursor
    // stays (d replaces c); in between the cursor wraps rows.
    one_by_one("<Left><Right>a<Right>b<Right>c<Right>d<Right>");
    ASSERT_EQ(run(), key::f10);
    EXPECT_EQ(buzzes(), 3u);
    EXPECT_EQ(value(1, 1), "a");
    EXPECT_EQ(value(2, 0), "b");
    EXPECT_EQ(value(2, 1), "d");
    EXPECT_EQ(value(1, 0), "r1");
}

TEST_F(TableFieldTest, MarkingABlockInvertsItsRowsAndRefusesSplittingIt) {
    fill(8);
    pages.add(11, table_page(name_size_table(8, 1, 8)));
    std::string seen;
    uint8_t attr_marked = 0, attr_unmarked = 0;
    // F7 on 4, 5, 6; back up to 5: refused; down to 6: unmarked.
    one_by_one("<Down><Down><Down><F7><F7><F7><Up><Up><F7><Down><F7>", [&] {
        seen = marks(8);
        attr_marked = tm.attr(data_row(3), 6);
        attr_unmarked = tm.attr(data_row(5), 6);
    });
    ASSERT_EQ(run(), key::f10);
    EXPECT_EQ(buzzes(), 1u);
    EXPECT_EQ(seen, "...**...");
    EXPECT_EQ(attr_marked, inverted_attribute(attr_unmarked));
    EXPECT_EQ(count_marks(ctx), 0);  // the end of the form clears them
}

TEST_F(TableFieldTest, F3AndF4NeedEnoughRecords) {
    fill(2);
    pages.add(11, table_page(name_size_table(2, 1, 2)));
    one_by_one("<F3><F4><F7>");
    ASSERT_EQ(run(), key::f10);
    EXPECT_EQ(buzzes(), 3u);  // min_rows_insert and min_rows_mark are 3
    EXPECT_EQ(names(1, 2), "r1 r2");
    EXPECT_EQ(ctx.forms.form_changed, 0);
}

TEST_F(TableFieldTest, F3OnTheLastRecordEmptiesItAndStartsInTheFirstColumn) {
    // Four records filled of five: F3 drops the empty fifth.
    struct Case { int filled; const char* script; const char* names; const char* sizes; };
    for (Case c : {Case{4, "<Down><Down><Down><Down><Right><F3>Z", "r1 r2 r3 r4 Z", "1 2 3 4 "},
                   Case{4, "<Down><Right><F3>7", "r1  r2 r3 r4", "1 7 2 3 4"},
                   Case{5, "<Down><F4>X", "r1 X r4 r5 ", "1 3 4 5 "}}) {
        fill(c.filled);
        ctx.forms.form_changed = 0;
        pages.add(11, table_page(name_size_table(5, 1, 5)));
        one_by_one(c.script);
        ASSERT_EQ(run(), key::f10) << c.script;
        EXPECT_EQ(names(1, 5), c.names) << c.script;
        std::string sizes;
        for (int k = 1; k <= 5; ++k) sizes += (k > 1 ? " " : "") + value(k, 1);
        EXPECT_EQ(sizes, c.sizes) << c.script;
        EXPECT_EQ(ctx.forms.form_changed, 1) << c.script;
    }
}

// F3 drops the table's last record and F5 writes over the records from
// the cursor on: a record that holds text (in any of its lines) is never
// lost without a word. F3 is refused; F5 asks first.
TEST_F(TableFieldTest, NoRecordThatHoldsTextIsDroppedOrCopiedOverUnasked) {
    struct Case {
        const char* name;
        std::vector<int> emptied;  // records of r1 to r5 made empty first
        bool size_kept;            // record 5's size stays when it is emptied
        const char* script;
        const char* names;
        std::vector<std::string> prompts;
        size_t buzzes;
    };
    const std::string full = "No room to insert: the last row is not empty";
    const std::string question = "Copy over rows that are not empty? (Y or N)";
    const Case cases[] = {
        {"F3 on a full table", {}, false, "<Down><F3> ", "r1 r2 r3 r4 r5", {full}, 1},
        {"F3 on the last record", {}, false, "<Down><Down><Down><Down><F3> ", "r1 r2 r3 r4 r5", {full}, 1},
        {"F3 with only the last size", {5}, true, "<F3> ", "r1 r2 r3 r4 ", {full}, 1},
        {"F3 over an empty last record", {5}, false, "<F3>", " r1 r2 r3 r4", {}, 0},
        {"F5 over text, no", {}, false, "<F7><Down><F5>n", "r1 r2 r3 r4 r5", {question}, 0},
        {"F5 over text, yes", {}, false, "<F7><Down><F5>y", "r1 r2 r1 r4 r5", {question}, 0},
        {"F5 over text in the block's second record", {4}, false, "<F7><F7><Down><F5>n", "r1 r2 r3  r5", {question}, 0},
        {"F5 over empty records", {4, 5}, false, "<F7><F7><Down><F5>", "r1 r2 r3 r1 r2", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(5);
        for (int k : c.emptied) {
            lines_set(ctx, values, line(k, 0), "");
            if (!c.size_kept) lines_set(ctx, values, line(k, 1), "");
        }
        const std::string before = names(1, 5);
        ctx.forms.form_changed = 0;
        prompts.clear();
        const size_t buzzes_before = buzzes();
        pages.add(11, table_page(name_size_table(5, 1, 5)));
        one_by_one(c.script);
        ASSERT_EQ(run(), key::f10);
        EXPECT_EQ(names(1, 5), c.names);
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(buzzes() - buzzes_before, c.buzzes);
        EXPECT_EQ(ctx.forms.form_changed, before != c.names ? 1 : 0);
    }
}

TEST_F(TableFieldTest, DeletingTheOnlyRecordLeavesItEmpty) {
    fill(1);
    ctx.tables.min_rows_insert = 1;
    pages.add(11, table_page(name_size_table(1, 1, 3)));
    one_by_one("<Right><F4>");
    ASSERT_EQ(run(), key::f10);
    EXPECT_EQ(value(1, 0) + "|" + value(1, 1), "|");
}

TEST_F(TableFieldTest, F6MovesTheBlockBeforeTheCursorWhichFollowsTheMovedRecord) {
    fill(10);
    pages.add(11, table_page(name_size_table(10, 1, 10)));
    // Mark 2 and 3, go to 6, move: the cursor lands on place 4, the former record 2.
    one_by_one("<Down><F7><F7><Down><Down><F6>X");
    ASSERT_EQ(run(), key::f10);
    EXPECT_EQ(names(2, 6), "r4 r5 X r3 r6");
    EXPECT_EQ(value(4, 1), "2");
    EXPECT_EQ(buzzes(), 0u);
}

TEST_F(TableFieldTest, F6InsideTheBlockIsRefused) {
    fill(5);
    pages.add(11, table_page(name_size_table(5, 1, 5)));
    one_by_one("<F7><F7><Up><F6>");
    ASSERT_EQ(run(), key::f10);
    EXPECT_EQ(buzzes(), 1u);
    EXPECT_EQ(names(1, 5), "r1 r2 r3 r4 r5");
}

TEST_F(TableFieldTest, F5CopiesTheBlockOverTheRecordsThatFitBeforeTheEnd) {
    fill(10);
    pages.add(11, table_page(name_size_table(10, 1, 10)));
    std::string seen;
    one_by_one("<F7><F7><F7><Down><Down><Down><Down><Down><F5>y", [&] { seen = marks(10); });
    ASSERT_EQ(run(), key::f10);
    EXPECT_EQ(names(1, 10), "r1 r2 r3 r4 r5 r6 r7 r8 r1 r2");
    EXPECT_EQ(prompts, std::vector<std::string>{"Copy over rows that are not empty? (Y or N)"});
    EXPECT_EQ(seen, "..........");
}

// Tab is a column key of the table where it types no character; where the
// program lets text fields take TAB characters, it types one.
TEST_F(TableFieldTest, TabMovesBetweenColumnsUnlessItTypesATab) {
    struct Case { bool tab_typeable; const char* script; const char* name; const char* size; const char* next_name; };
    for (Case c : {Case{false, "a<Tab>b", "a", "b", "r2"}, Case{false, "<Right>x<S-Tab>y<Tab><Tab>z", "y", "x", "z"},
                   Case{true, "a<Tab>b", "a\tb", "1", "r2"}}) {
        SCOPED_TRACE(c.script);
        fill(2);
        ctx.forms.typeable_extras = FormState{}.typeable_extras;
        if (!c.tab_typeable) std::replace(ctx.forms.typeable_extras.begin(), ctx.forms.typeable_extras.end(), uint8_t(9), uint8_t(255));
        pages.add(11, table_page(name_size_table(2, 1, 2)));
        one_by_one(c.script);
        ASSERT_EQ(run(), key::f10);
        EXPECT_EQ(value(1, 0), c.name);
        EXPECT_EQ(value(1, 1), c.size);
        EXPECT_EQ(value(2, 0), c.next_name);
    }
    ctx.forms.typeable_extras = FormState{}.typeable_extras;
}

// A form started on a table cell, as a program's check sends the user back
// to it: the page whose window shows the record, the cursor on the cell,
// whatever field comes first on the page.
TEST_F(TableFieldTest, AFormStartedOnACellStartsOnItsPageAtTheCell) {
    struct Case { const char* name; TableCell cell; size_t typed_line; };
    const Case cases[] = {
        {"a record of the second window", {b, 5, 1}, line(5, 1)},
        {"a record below a field", {b, 2, 0}, line(2, 0)},
        {"another table", {b + 1, 2, 0}, 1},  // no window shows it: the first field as usual
        {"a record beyond the table", {b, 7, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(6);
        lines_set(ctx, values, 1, "above");
        pages.add(11, table_page(name_size_table(6, 1, 3), 0, 2, true));
        pages.add(12, table_page(name_size_table(6, 4, 3), 1, 0));
        one_by_one("X");
        ASSERT_EQ(run_form_pages_at(ctx, "ovtest", 10, 1, values, c.cell), key::f10);
        EXPECT_EQ(tm->memory.read_string(values[c.typed_line]), "X");
        EXPECT_EQ(ctx.tables.start_record, 0);
    }
}

// Two windows of one table of 6 records, 3 rows each, on pages 1 and 2.
class TwoWindowsTest : public TableFieldTest {
protected:
    void SetUp() override {
        TableFieldTest::SetUp();
        fill(6);
        pages.add(11, table_page(name_size_table(6, 1, 3), 0, 2));
        pages.add(12, table_page(name_size_table(6, 4, 3), 1, 0));
    }
};

TEST_F(TwoWindowsTest, DownFromTheLastRowContinuesInTheNextWindowInTheSameColumn) {
    one_by_one("<Right><Down><Down><Down>9");
    ASSERT_EQ(run(), key::f10);
    EXPECT_EQ(value(4, 1), "9");
}

TEST_F(TwoWindowsTest, MarksStayWhileTheCursorMovesOnToTheNextWindow) {
    std::string seen;
    // F7 on the last row of the first window leaves with Enter towards record 4.
    one_by_one("<Down><Down><F7><F7><F7>", [&] { seen = marks(6); });
    ASSERT_EQ(run(), key::f10);
    EXPECT_EQ(seen, "..***.");
}

TEST_F(TwoWindowsTest, UpFromTheFirstRowGoesBackToTheLastRowOfTheWindowBefore) {
    one_by_one("<PgDn><Right><Up>5");
    ASSERT_EQ(run(), key::f10);
    EXPECT_EQ(value(3, 1), "5");
}

TEST_F(TableFieldTest, LeavingTheRecordsClearsTheMarksButUpAtTheTopKeepsThem) {
    struct Case { bool field_above; const char* expected; };
    for (Case c : {Case{false, "**..."}, Case{true, "....."}}) {
        fill(5);
        clear_marks(ctx);
        pages.add(11, table_page(name_size_table(5, 1, 5), 0, 0, c.field_above));
        std::string seen;
        one_by_one(c.field_above ? "<Down><F7><F7><Up><Up><Up>" : "<F7><F7><Up><Up><Up>", [&] { seen = marks(5); });
        ASSERT_EQ(run(), key::f10);
        EXPECT_EQ(seen, c.expected) << "field above " << c.field_above;
    }
}

TEST_F(TableFieldTest, ATableWiderThanThePageLeavesOutTheColumnsThatDoNotFit) {
    TableDescription t{2, 1, 2, {}};
    for (int i = 0; i < 10; ++i) {
        TableColumn col;
        col.heading = "Col" + std::to_string(i);
        col.text = TextField{8, 8, 's', "", {}};
        t.columns.push_back(col);
    }
    lines_free(ctx, values);  // this test's table is the wide one
    std::array<FarPtr, 2 + 20> wide{};
    for (FarPtr& p : wide) p = dup_string(ctx, "");
    LineArray wide_values(wide);
    pages.add(11, table_page(t));
    // Seven cells of 9 columns fit from column 5 (to 72); Right from the seventh wraps to the next row.
    one_by_one("<Right><Right><Right><Right><Right><Right><Right>w");
    ASSERT_EQ(run_form_pages(ctx, "ovtest", 10, 1, wide_values), key::f10);
    EXPECT_EQ(tm->memory.read_string(wide_values[b + 10]), "w");
    EXPECT_EQ(tm.character(table_row, 80), 0xBA);        // the frame is untouched
    EXPECT_EQ(tm.character(table_row + 1, 80), 0xBA);
    EXPECT_EQ(cells_text(table_row + 1, 73, 79), std::string(7, ' '));
    lines_free(ctx, wide_values);
}

TEST_F(TableFieldTest, F8InAFileColumnFillsTheRecordsFromTheCurrentOne) {
    TableDescription t{5, 1, 5, {}};
    TableColumn file;
    file.type = 'f';
    file.heading = "File";
    file.file_pattern = "+cht";
    TableColumn size;
    size.heading = "Size";
    size.text = TextField{3, 3, 's', "", {}};
    t.columns = {file, size};
    struct Case {
        const char* name;
        std::vector<int> emptied;  // records whose name is empty first
        const char* answer;
        const char* names;
        std::vector<std::string> prompts;
    };
    const std::string question = "Replace the names already in these rows? (Y or N)";
    const Case cases[] = {
        {"into empty rows", {3, 4}, "", "r1 r2 ONE TWO r5", {}},
        {"over names, yes", {}, "y", "r1 r2 ONE TWO r5", {question}},
        {"over names, no", {}, "n", "r1 r2 r3 r4 r5", {question}},
        {"over one name of two, no", {3}, "n", "r1 r2  r4 r5", {question}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(5);
        for (int k : c.emptied) lines_set(ctx, values, line(k, 0), "");
        const std::string before = names(1, 5);
        ctx.forms.form_changed = 0;
        prompts.clear();
        pages.add(11, table_page(t));
        std::string pattern;
        size_t first = 0, step = 0, maximum = 0;
        files_picker = [&](Context& ctx, std::string_view p, LineArray v, size_t f, size_t s, size_t m) {
            pattern = p, first = f, step = s, maximum = m;
            lines_set(ctx, v, f, "ONE");
            lines_set(ctx, v, f + s, "TWO");
            return 2;
        };
        std::string row_after;
        one_by_one(std::string("<Down><Down><F8>") + c.answer, [&] { row_after = cells_text(data_row(3), 5, 12); });
        ASSERT_EQ(run(), key::f10);
        EXPECT_EQ(pattern, "+cht");
        EXPECT_EQ(first, line(3, 0));
        EXPECT_EQ(step, 2u);
        EXPECT_EQ(maximum, 3u);
        EXPECT_EQ(names(1, 5), c.names);
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(row_after.substr(0, 2), std::string(c.names).find("TWO") != std::string::npos ? "TW" : "r4");  // as drawn
        EXPECT_EQ(ctx.forms.form_changed, before != c.names ? 1 : 0);
    }
}

TEST_F(TableFieldTest, DisplayAndBlindColumnsArePassedOver) {
    TableDescription t{2, 1, 2, {}};
    TableColumn shown;
    shown.type = 'h';
    shown.heading = "No.";
    shown.format = "#%s";
    TableColumn blind;
    blind.type = 'b';
    TableColumn size;
    size.heading = "Size";
    size.text = TextField{3, 3, 's', "", {}};
    t.columns = {shown, blind, size};  // three lines per record
    for (size_t i = 0; i < 6; ++i) lines_set(ctx, values, b + i, std::to_string(i));
    pages.add(11, table_page(t));
    // The cursor starts past the display column; Left from row 2's size cell
    // passes over both columns back to row 1's size cell.
    one_by_one("a<Down><Left>b");
    ASSERT_EQ(run(), key::f10);
    EXPECT_EQ(cells_text(data_row(0), 5, 6), "#0");
    EXPECT_EQ(tm->memory.read_string(values[b + 2]), "b");
    EXPECT_EQ(tm->memory.read_string(values[b + 1]), "1");  // the blind line is untouched
}

}  // namespace
}  // namespace vrx
