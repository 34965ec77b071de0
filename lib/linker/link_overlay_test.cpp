// The linker's output byte for byte, its refusals, and the help text form.
#include "lib/linker/overlay_description.h"

#include <functional>

#include <gtest/gtest.h>

#include "lib/core/shared_data.h"
#include "lib/linker/help_text.h"

namespace vrx::overlay {
namespace {

// The example is small enough to work out by hand, so each number in the expected bytes can be
// derived. One entry gives one directory record and one fix-up, and the far pointer makes that
// fix-up belong to the data, not the code.
TEST(LinkOverlay, WritesTheFormatFieldByField) {
    // The example of the format's description: one entry, number 1, code
    // calling routine "x", 4 bytes of data at 0x0200 holding a far pointer
    // to themselves.
    EntryDescription e;
    e.number = 1;
    e.routine = "x";
    e.data = EntryData(0x0200);
    e.data.add_far_to_data(0);
    OverlayDescription d;
    d.entries.push_back(e);
    LinkResult r = link_overlay(d);
    ASSERT_TRUE(r.ok()) << r.error;
    // The directory's 0x28 is where the entry's body starts: 14 bytes of header + 18 of directory
    // + 8 of tag = 40. The body is the fix-up, 7 bytes of code, then 4 of data. The fix-up 0x8002
    // is position 2, the segment half of the pointer at 0, with the top bit marking the data. The
    // pointer's own bytes hold offset 0x0200 and a segment of 0 until that fix-up is applied.
    const std::vector<uint8_t> expected = {
        0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                     // header
        0x01, 0x00, 0x28, 0, 0, 0, 0, 0, 0x07, 0, 0x00, 0x02, 0x04, 0, 0, 0, 0x01, 0,  // directory
        0x00, 0x01, 0x02, 0x00, 0, 0, 0, 0,                                  // tag
        0x02, 0x80,                                                          // data fix-up
        0x55, 0xCD, 0xFE, 0x01, 'x', 0x00, 0xCB,                             // code
        0x00, 0x02, 0x00, 0x00,                                              // data
    };
    EXPECT_EQ(r.bytes, expected);
}

// With no entries the tables come straight after the header and the tag, so help starts at 14 + 8
// = 22 (0x16). It takes 2 + 2 * 6 + 7 = 21 bytes, which puts autohelp at 43 (0x2B).
TEST(LinkOverlay, HelpTablesFollowTheBodies) {
    OverlayDescription d;
    d.help = {HelpSection{0x8100, {"ab", "c"}}, HelpSection{0xF000, {}}};
    d.autohelp = {HelpSection{0, {"z"}}};
    LinkResult r = link_overlay(d);
    ASSERT_TRUE(r.ok()) << r.error;
    // A record is location, position and line count, and the position counts from the start of its
    // own table. The text of 0x8100 is at 2 + 2 * 6 = 14 and takes 7 bytes with its line ends, so
    // the empty section 0xF000 points to 21, the end of the text.
    const std::vector<uint8_t> expected = {
        0x00, 0x00, 0x2B, 0, 0, 0, 0, 0, 0x16, 0, 0, 0, 0, 0,  // no entries; autohelp 0x2B, help 0x16
        0x00, 0x01, 0x02, 0x00, 0, 0, 0, 0,                    // tag
        0x02, 0x00,                                            // help: 2 records
        0x00, 0x81, 0x0E, 0x00, 0x02, 0x00,                    // 0x8100 at 14, 2 lines
        0x00, 0xF0, 0x15, 0x00, 0x00, 0x00,                    // 0xF000 at 21, no lines
        'a', 'b', '\r', '\n', 'c', '\r', '\n',
        0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x01, 0x00,        // autohelp: 0 at 8, 1 line
        'z', '\r', '\n',
    };
    EXPECT_EQ(r.bytes, expected);
}

// An entry the linker has no reason to refuse by its code: the routine "x" gives 7 bytes starting
// with 55. Number, offset and size are left to the caller, and with no fix-ups or declared ranges
// a case can spoil one thing at a time.
EntryDescription plain_entry(uint16_t number, uint16_t data_offset, size_t data_size) {
    EntryDescription e;
    e.number = number;
    e.routine = std::string(1, 'x');
    e.data = EntryData(data_offset);
    for (size_t i = 0; i < data_size; ++i) e.data.add_u8(0);
    return e;
}

TEST(LinkOverlay, RefusesWhatTheLoaderOrTheShellCannotTake) {
    struct Case {
        const char* what;
        std::function<void(OverlayDescription&)> make;
        const char* error_part;
    };
    // Where there is a limit to count, the case is one step beyond what AcceptsTheLimits takes: 17
    // bytes at 0xFFF0, 1101 fix-ups, lines of 83 and 80 characters. Keep the two tests in step
    // when a limit changes.
    const Case cases[] = {
        {"data under the shell's variables", [](auto& d) { d.entries = {plain_entry(1, 0x00F0, 4)}; },
         "shell's variables"},
        {"data over program_names, undeclared",
         [](auto& d) { d.entries = {plain_entry(1, shared::program_names, 8)}; }, "shell's variables"},
        {"declared program_names, but running below it",
         [](auto& d) {
             // The data begins 2 bytes before the declared range, and a declaration excuses just
             // the bytes it names.
             d.entries = {plain_entry(1, shared::program_names - 2, 8)};
             d.entries[0].writes_shared = {SharedRange{shared::program_names, shared::program_names_size}};
         },
         "shell's variables"},
        {"data past the end of the segment", [](auto& d) { d.entries = {plain_entry(1, 0xFFF0, 17)}; },
         "past the end"},
        {"code not starting with 55",
         [](auto& d) {
             // shared_data_end is the first offset above the shell's variables, so the data is
             // acceptable and the refusal has to come from the code.
             d.entries = {plain_entry(1, shared::shared_data_end, 0)};
             // The bytes in code count only while routine is empty; with "x" left in place the
             // entry would link.
             d.entries[0].routine.clear();
             d.entries[0].code = {0x90, 0xCB};
         },
         "55"},
        {"empty code",
         [](auto& d) {
             d.entries = {plain_entry(1, shared::shared_data_end, 0)};
             d.entries[0].routine.clear();
         },
         "55"},
        {"code beyond the overlay area",
         [](auto& d) {
             d.entries = {plain_entry(1, shared::shared_data_end, 0)};
             d.entries[0].code_paragraph = 0xFE1;  // 7 bytes from 0xFE10 pass 0xFE13
         },
         "overlay area"},
        {"a code fix-up outside the code",
         [](auto& d) {
             d.entries = {plain_entry(1, shared::shared_data_end, 0)};
             d.entries[0].routine.clear();
             d.entries[0].code = {0x55, 0xCB};
             // Position 1 is inside the two bytes of code, but a fix-up covers a word, and its
             // second byte would be at 2, behind the end.
             d.entries[0].code_fixups = {Fixup{false, 1}};
         },
         "outside the code"},
        {"more fix-ups than the buffer holds",
         [](auto& d) {
             d.entries = {plain_entry(1, shared::shared_data_end, 0)};
             // A far pointer brings one fix-up with it, so the count of pointers is the count of
             // fix-ups.
             for (int i = 0; i < 1101; ++i) d.entries[0].data.add_far_to_data(0);
         },
         "fix-up buffer"},
        {"a fix-up beyond 15 bits",
         [](auto& d) {
             // The 0x8000 zero bytes push the pointer up to position 0x8000. Its fix-up no longer
             // fits in 15 bits, and the sixteenth is taken by the mark for data.
             d.entries = {plain_entry(1, shared::shared_data_end, 0x8000)};
             d.entries[0].data.add_far_to_data(0);
         },
         "15 bits"},
        {"two entries of one number", [](auto& d) { d.entries = {plain_entry(2, shared::shared_data_end, 0), plain_entry(2, shared::shared_data_end + 0x100, 0)}; },
         "twice"},
        {"entry number 0", [](auto& d) { d.entries = {plain_entry(0, shared::shared_data_end, 0)}; }, "number 0"},
        {"a help line of 83 characters", [](auto& d) { d.help = {HelpSection{1, {std::string(83, 'h')}}}; },
         "longer than 82"},
        {"an autohelp line of 80 characters",
         [](auto& d) { d.autohelp = {HelpSection{1, {std::string(80, 'a')}}}; }, "longer than 79"},
        {"a help location twice", [](auto& d) { d.help = {HelpSection{5, {}}, HelpSection{5, {}}}; }, "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OverlayDescription d;
        c.make(d);
        LinkResult r = link_overlay(d);
        EXPECT_FALSE(r.ok());
        // Looking for part of the message makes sure the refusal came from the rule under test and
        // not from another one the description happens to break.
        EXPECT_NE(r.error.find(c.error_part), std::string::npos) << r.error;
    }
}

TEST(LinkOverlay, AcceptsTheLimits) {
    OverlayDescription d;
    // 0xFFF0 + 16 = 0x10000, so the last byte is at 0xFFFF, the end of the segment.
    d.entries = {plain_entry(1, 0xFFF0, 16)};
    // The declaration covers the names but not the 10 bytes behind them, so the entry links only
    // if those lie at or above shared_data_end.
    EntryDescription names = plain_entry(501, shared::program_names, shared::program_names_size + 10);
    names.writes_shared = {SharedRange{shared::program_names, shared::program_names_size}};
    d.entries.push_back(names);
    EntryDescription fixups = plain_entry(2, shared::shared_data_end, 0);
    // The other two entries have no fix-ups, so 1100 is the count for this entry and for the whole
    // file alike.
    for (int i = 0; i < 1100; ++i) fixups.data.add_far_to_data(0);
    d.entries.push_back(fixups);
    d.help = {HelpSection{1, {std::string(82, 'h')}}};
    d.autohelp = {HelpSection{1, {std::string(79, 'a')}}};
    LinkResult r = link_overlay(d);
    EXPECT_TRUE(r.ok()) << r.error;
}

TEST(HelpText, ReadsSectionsByLocation) {
    // One text covers the reading rules: a blank line before the first header is skipped, CR LF
    // and LF both end a line, blank lines inside a section stay while those at its end go, hex
    // digits may be lower case, and "@@" stands for a line that begins with "@".
    HelpTextResult r = parse_help_text("\n@8100\r\nCommunications\r\n\r\nSends files.\r\n\r\n@f000\n@@ at\n\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.sections.size(), 2u);
    EXPECT_EQ(r.sections[0].location, 0x8100);
    EXPECT_EQ(r.sections[0].lines, (std::vector<std::string>{"Communications", "", "Sends files."}));
    EXPECT_EQ(r.sections[1].location, 0xF000);
    EXPECT_EQ(r.sections[1].lines, (std::vector<std::string>{"@ at"}));
}

TEST(HelpText, RefusesBadHeadersAndStrayText) {
    // In order: no digits, five digits, a digit that is not hex, and text before the first header.
    for (const char* text : {"@\nx\n", "@12345\n", "@81g0\n", "text first\n@1000\n"}) {
        SCOPED_TRACE(text);
        HelpTextResult r = parse_help_text(text);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find("line"), std::string::npos);
    }
}

}  // namespace
}  // namespace vrx::overlay
