// The column transform and the end-of-page marker test, case by case.
#include "wordimp/column_transform.h"

#include <gtest/gtest.h>

namespace vrx::wordimp {
namespace {

struct TransformCase {
    const char* line;
    const char* expected;
};

TEST(ColumnTransform, RunsOfBlanksBecomeOneTab) {
    const TransformCase cases[] = {
        {"Jan    10\n", "\tJan\t10\n"},
        {"Name  Qty   Price\n", "\tName\tQty\tPrice\n"},
        {" x\n", " x\n"},              // one leading blank stays, no TAB in front
        {"  x\n", "\tx\n"},            // two leading blanks become the TAB
        {"\n", "\t\n"},                // an empty line becomes one TAB
        {"a b\n", "\ta b\n"},          // a single blank between words stays
        {"a\tb\n", "\ta\tb\n"},        // TABs in the text are copied
        {"\tb\n", "\t\tb\n"},          // a line starting with a TAB still gets one
        {"end ", "\tend "},            // a blank at the very end, no newline
        {"x  ", "\tx\t"},
    };
    for (const auto& c : cases) EXPECT_EQ(column_transform(c.line), c.expected) << "line: " << c.line;
}

struct MarkerCase {
    const char* line;
    const char* marker;
    bool is_marker;
};

TEST(MarkerLine, LineMatchesMarkerAsFarAsItReaches) {
    const MarkerCase cases[] = {
        {"\f\n", "\f", true},
        {"\fnext page text\n", "\f", true},   // anything after the marker goes with it
        {"\n", "\f", false},                  // an empty line never ends the page
        {"^L\n", "^L", true},
        {"\f\n", "^L", false},                // form feed is text when the marker is ^L
        {"^\n", "^L", false},                 // the newline differs from L
        {"^", "^L", true},                    // a last line without newline, a beginning of the marker
        {"x^L\n", "^L", false},
        {"END OF PAGE\n", "END", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_marker_line(c.line, c.marker), c.is_marker) << "line: " << c.line << " marker: " << c.marker;
}

}  // namespace
}  // namespace vrx::wordimp
