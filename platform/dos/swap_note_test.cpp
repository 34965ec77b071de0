// Tests of the swap note's text: what the system writes it reads back,
// and every other text, however close, is not a note of its own.
#include "platform/dos/swap_note.h"

#include <tuple>

#include <gtest/gtest.h>


namespace vrx::machine {
namespace {

// Checks the note's text in both directions, starting from one valid copy note that each test
// alters as it needs. The first test writes notes and reads them back, the second feeds the reader
// texts it must refuse, and the third tries the file name rule by itself. The starting note leaves
// kind at its default, so a kind read back as a save can only have come from the side names.
SwapNote copy_over() {
    SwapNote note;
    note.destination = "PLAN.PAL";
    note.old_side = "PLAN.$$1";
    note.new_side = "PLAN.$$0";
    note.old_size = 5000;
    note.new_size = 10000;
    return note;
}

TEST(SwapNote, WhatTheSystemWritesItReadsBack) {
    SwapNote new_name = copy_over();
    new_name.old_side.clear();
    new_name.old_size.reset();
    SwapNote save = copy_over();
    // A one-character extension gives side extensions of two characters: the mark and "$".
    save.old_side = "setup.!$";
    save.new_side = "setup.%$";
    save.destination = "setup.$";
    for (const auto& [what, note, kind] : {std::tuple{"a copy over a file", copy_over(), SwapKind::copy},
                                           std::tuple{"a copy under a new name", new_name, SwapKind::copy},
                                           std::tuple{"a save", save, SwapKind::save}}) {
        SCOPED_TRACE(what);
        const std::optional<SwapNote> read = parse_swap_note(swap_note_text(note));
        // Stops the test here, since the lines below dereference the result.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->destination, note.destination);
        EXPECT_EQ(read->old_side, note.old_side);
        EXPECT_EQ(read->new_side, note.new_side);
        EXPECT_EQ(read->old_size, note.old_size);
        EXPECT_EQ(read->new_size, note.new_size);
        EXPECT_EQ(read->kind, kind);
    }
    // Pins the exact bytes. The round trips above would still pass if writer and reader changed in
    // the same way, and notes already on a disk would then no longer be read.
    EXPECT_EQ(swap_note_text(copy_over()), "PLAN.PAL\r\nPLAN.$$1\r\nPLAN.$$0\r\n5000\r\n10000\r\n55E0BCA5\r\n");
}

TEST(SwapNote, ANoteNotOfTheSystemsOwnIsNotRead) {
    const std::string whole = swap_note_text(copy_over());
    // Writes the altered note through swap_note_text, so its check matches and the refusal has to
    // come from the rule on names or sizes that the case is about.
    auto with = [](auto change) {
        SwapNote note = copy_over();
        change(note);
        return swap_note_text(note);  // a check that fits the changed lines
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // The first cases break the text itself. Changing the first "5000" to "6000" leaves the old
    // check in place, and dropping five bytes leaves the last line as "55E0B" with no CR LF. The
    // cases built by the lambda keep a matching check.
    const Case cases[] = {
        {"the note of an earlier version: three names, no sizes, no check",
         "PLAN.PAL\r\nPLAN.$$1\r\nPLAN.$$0\r\n"},
        {"the crafted note of a folder below", "s.dat\r\n..\\p1.dat\r\n..\\..\\setup.$\r\n"},
        {"one byte changed", std::string(whole).replace(whole.find("5000"), 1, "6")},
        {"cut short", whole.substr(0, whole.size() - 5)},
        {"a line more", whole + "PLAN.$$2\r\n"},
        {"lines ended by LF alone", "PLAN.PAL\nPLAN.$$1\nPLAN.$$0\n5000\n10000\n00000000\n"},
        {"a directory in a name", with([](SwapNote& n) { n.old_side = "..\\p1.dat"; })},
        {"a drive in a name", with([](SwapNote& n) { n.destination = "c:PLAN.PAL"; })},
        {"a wild card", with([](SwapNote& n) { n.new_side = "PLAN.$$?"; })},
        {"side names of another file", with([](SwapNote& n) { n.old_side = "SETUP.$$1"; })},
        {"side names that are no side names", with([](SwapNote& n) {
             // All three names are plain and distinct, so only the comparison of their bases
             // refuses them.
             n.destination = "a.dat";
             n.old_side = "b.dat";
             n.new_side = "c.dat";
         })},
        {"one side name twice", with([](SwapNote& n) { n.old_side = "PLAN.$$0"; })},
        {"the destination as a side name", with([](SwapNote& n) { n.destination = "PLAN.$$1"; })},
        {"a copy's side beside a save's", with([](SwapNote& n) { n.old_side = "PLAN.!PA"; })},
        {"a save's sides of two types", with([](SwapNote& n) {
             // The marks are right for a save, but "PA" and "WD" differ.
             n.old_side = "PLAN.!PA";
             n.new_side = "PLAN.%WD";
         })},
        {"an old side name without its size", with([](SwapNote& n) { n.old_size.reset(); })},
        {"a size without an old side name", with([](SwapNote& n) { n.old_side.clear(); })},
    };
    // The unaltered note must be accepted first, or the refusals below could all come from a fault
    // in the starting note.
    ASSERT_TRUE(parse_swap_note(whole));
    for (const Case& c : cases) EXPECT_FALSE(parse_swap_note(c.text)) << c.what;
}

TEST(SwapNote, PlainNamesAreNamesOfOneFolder) {
    // "12345678.123" fills both parts to their limits of eight and three.
    for (const char* name : {"plan.pal", "SETUP.$", "a", "PLAN.$$0", "x_1~#.!pa", "12345678.123"})
        EXPECT_TRUE(plain_file_name(name)) << name;
    // Names one character over each limit are here, as is a dot with nothing after it. The last
    // name matters because lines split only at CR LF, so a lone CR stays inside a name.
    for (const char* name : {"", ".", "..", "..\\p1.dat", "c:plan.pal", "sub\\plan.pal", "/etc", "plan.*",
                             "pl?n.pal", "123456789.pal", "plan.pall", "plan.", "a.b.c", "pl an.pal", "plan\r"})
        EXPECT_FALSE(plain_file_name(name)) << name;
}

}  // namespace
}  // namespace vrx::machine
