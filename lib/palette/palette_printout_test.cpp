// The printout of a palette file: heading, one line per entry, a form
// feed at the end; a file that ends early prints what it has.
#include "lib/palette/palette.h"

#include "lib/files/file_names.h"
#include "lib/palette/palette_test_support.h"

namespace vrx {
namespace {

using test::palette_text;

// The listing tests compare whole strings, so one blank too many or a missing line break fails
// them. Only the printing test goes through the operator's keys and the printer.
class PalettePrintout : public test::PaletteTest {
protected:
    // palette_listing reads from a block that is already open and does not close it, so the open
    // and the close stand here around the call.
    std::string listing_of(std::string_view text) {
        tm.write_host_file("C", "bright.pal", text);
        FileBlock block;
        EXPECT_TRUE(parse_file_name(ctx, "bright", DIR_DATA, type_code::palette, block));
        EXPECT_TRUE(file_open(ctx, block));
        std::string listing = palette_listing(ctx, block, "bright");
        file_close(ctx, block);
        return listing;
    }
    // The base name matches the one listing_of passes, and the closing form feed is left out so
    // that entries can be appended.
    static std::string heading() {
        return "\n\n\n       PALETTE: bright\n\n"
               "       Palette ID   Color   Notes\n"
               "       ----------   -----   ------------------------------\n";
    }
    // The colour must come already padded to three characters, as "%3s" leaves it in the listing:
    // "7" is given as "  7".
    static std::string entry(char letter, const char* colour, const char* notes) {
        return std::string(11, ' ') + letter + std::string(9, ' ') + colour + "    " + notes + "\n";
    }
};

TEST_F(PalettePrintout, EachEntryShowsItsLetterColourAndNotes) {
    // One colour needs padding, one fills its column, and "abc" shows that the colour is copied as
    // text and not read as a number.
    std::vector<std::pair<std::string, std::string>> entries = {{"7", "red"}, {"123", "deep blue"}, {"abc", ""}};
    const std::string text = listing_of(palette_text("bright.pal", entries));
    std::string expected = heading() + entry('A', "  7", "red") + entry('B', "123", "deep blue") +
                           entry('C', "abc", "");
    // The other thirteen entries are empty lines in the file, so their colour prints as three
    // blanks.
    for (char letter = 'D'; letter <= 'P'; ++letter) expected += entry(letter, "   ", "");
    EXPECT_EQ(text, expected + "\f");
    // Eleven blanks, A, eleven blanks, 7, four blanks, red.
    EXPECT_NE(text.find("\n           A           7    red\n"), std::string::npos);
}

TEST_F(PalettePrintout, AFileThatEndsEarlyPrintsWhatItHas) {
    struct Case {
        int lines;
        std::string expected;
    };
    const Case cases[] = {
        {0, "\n\n\n\f"},
        {1, "\n\n\n       PALETTE: bright\n\n\f"},
        {3, heading() + std::string(11, ' ') + "A" + std::string(9, ' ') + "  7\f"},
        {5, heading() + entry('A', "  7", "red") + std::string(11, ' ') + "B" + std::string(9, ' ') + "  8\f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listing_of(palette_text("bright.pal", {{"7", "red"}, {"8", "green"}}, c.lines)), c.expected)
            << c.lines << " lines";
}

TEST_F(PalettePrintout, PrintingGoesToTheSetupPrinterAfterEnter) {
    tm.write_host_file("C", "bright.pal", palette_text("bright.pal", {{"7", "red"}}));
    std::vector<std::string> asked;
    // The handler holds this by reference, so changing it to Esc later needs no second handler.
    std::string answer = "<Enter>";
    tm.on_wait([&](test::TestMachine& t) {
        // The question is 47 characters long; the rest of the row is left out.
        asked.push_back(t.row_text(23).substr(0, 47));
        EXPECT_TRUE(test::row_contains(t, 25, "File: bright "));
        t.keys(answer);
    });
    print_palette_file(ctx, "bright");
    EXPECT_EQ(asked, std::vector<std::string>{"Press ENTER to begin printing, or ESC to cancel"});
    const std::string& out = tm.printer_output();
    EXPECT_TRUE(out.starts_with("\r\n\r\n\r\n       PALETTE: bright\r\n\r\n")) << out;
    EXPECT_NE(out.find("\r\n           A           7    red\r\n"), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("\r\n\f"));
    EXPECT_TRUE(test::row_is(tm, 23, ""));
    EXPECT_TRUE(test::row_contains(tm, 25, "File: (none) "));

    // The size is kept before the second run, so that any output after Esc would show as growth.
    const size_t printed = out.size();
    answer = "<Esc>";
    print_palette_file(ctx, "bright");
    EXPECT_EQ(tm.printer_output().size(), printed) << "ESC prints nothing";

    // The file is closed whichever way the printout ended: it can be removed.
    EXPECT_EQ(std::remove(tm.host_path("C", "bright.pal").c_str()), 0);
}

}  // namespace
}  // namespace vrx
