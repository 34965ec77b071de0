// Tables in text split into records and fields, CSV and tab-separated.
#include "graphimp/table_text.h"

#include <gtest/gtest.h>

namespace vrx::graphimp {
namespace {

using Fields = std::vector<std::vector<std::string>>;

// Each text is read once and its records are taken apart into fields and starting lines. Both
// lists are compared whole, so a missing or extra record fails as well.
TEST(TableText, RecordsAndFieldsAsSpreadsheetsWriteThem) {
    struct Case {
        const char* what;
        std::string text;
        Fields fields;
        std::vector<size_t> lines;
    };
    // Some literals are split after a \x escape because the escape takes in every hex digit that
    // follows, and b and d are such digits.
    const Case cases[] = {
        {"plain CSV", "Region,North,South\nQ1,12,7\n", {{"Region", "North", "South"}, {"Q1", "12", "7"}}, {1, 2}},
        {"a comma in quotes", "\"Smith, J\",1\n", {{"Smith, J", "1"}}, {1}},
        {"quotes in quotes", "\"the \"\"best\"\" one\",2\n", {{"the \"best\" one", "2"}}, {1}},
        {"a line end in quotes", "\"two\r\nlines\",3\nnext,4\n", {{"two lines", "3"}, {"next", "4"}}, {1, 3}},
        {"blanks around fields", "  a , 12 ,\" b \"  \n", {{"a", "12", " b "}}, {1}},
        {"tab-separated", "Region\tNorth\tSouth\nQ1\t12\t\n", {{"Region", "North", "South"}, {"Q1", "12", ""}}, {1, 2}},
        {"a comma in a tab-separated field", "a,b\t1\n", {{"a,b", "1"}}, {1}},
        {"CR LF, CR and LF", "a,1\r\nb,2\rc,3\nd,4", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}, {1, 2, 3, 4}},
        {"empty lines left out", "\na,1\n\n\nb,2\n\n", {{"a", "1"}, {"b", "2"}}, {2, 5}},
        {"a line of commas kept", "a,1\n,,\nb,2\n", {{"a", "1"}, {"", "", ""}, {"b", "2"}}, {1, 2, 3}},
        {"a Ctrl-Z ends the text", "a,1\n\x1A" "b,2\n", {{"a", "1"}}, {1}},
        {"control characters become blanks", "a\x01" "b,\"c\x7F" "d\"\n", {{"a b", "c d"}}, {1}},
        {"text after the closing quote", "\"a\"b,1\n", {{"ab", "1"}}, {1}},
        {"an empty quoted field is a record", "\"\"\n", {{""}}, {1}},
        {"nothing", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TableText table = read_table_text(c.text);
        EXPECT_FALSE(table.open_quote_line);
        Fields fields;
        std::vector<size_t> lines;
        for (const TableRecord& r : table.records) {
            fields.push_back(r.fields);
            lines.push_back(r.line);
        }
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(TableText, AQuoteNeverClosedIsToldByItsLine) {
    const TableText table = read_table_text("a,1\nb,\"2\nc,3\n");
    // ASSERT leaves the test here on failure, as reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(table.open_quote_line);
    EXPECT_EQ(*table.open_quote_line, 2u);
}

}  // namespace
}  // namespace vrx::graphimp
