// System, Output in the installed system: a project's images, or those
// marked in the file list, sent in order to a PDF file of one page each,
// to the printer as PDF, and to the screen one after another; an image
// that is no metafile gives "Invalid image file" and the next follows.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "overlays/sources/installed_system_test_fixture.h"
#include "platform/drivers/cgm.h"

namespace vrx::test {
namespace {

drivers::Picture titled(const std::string& title, drivers::Colour page) {
    using namespace drivers;
    Picture p;
    p.colours = {page, {255, 255, 85}};
    p.elements = {TextColour{1}, CharacterHeight{400}, TextAlignment{HorizontalAlign::centre, VerticalAlign::half},
                  Text{{4000, 3000}, title}};
    return p;
}

// The host's command's output, or nothing when it did not run.
std::string command_output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe) return out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
    return out;
}

class OutputProgramTest : public InstalledSystemTest {
protected:
    OutputProgramTest() {
        for (auto [name, title] : {std::pair{"one", "FIRST IMAGE"}, {"two", "SECOND IMAGE"}, {"three", "THIRD IMAGE"}}) {
            std::vector<uint8_t> bytes = drivers::write_cgm(titled(title, {0, 0, 170}));
            tm.write_host_file("C", std::string("data/") + name + ".cgm", std::string(bytes.begin(), bytes.end()));
        }
        tm.write_host_file("C", "data/notes.cgm", "This is a text file named like an image\r\n");
        std::vector<uint8_t> cut = drivers::write_cgm(titled("CUT SHORT", {0, 0, 0}));
        tm.write_host_file("C", "data/half.cgm", std::string(cut.begin(), cut.begin() + long(cut.size() / 2)));
        // Project order is not the list's: three, notes (no image), one,
        // half (a metafile cut short), two.
        std::vector<std::string> lines{"plan.pro", "Plan", "5", "three", "The third", "notes", "Not an image",
                                       "one", "The first", "half", "Cut short", "two", "The second"};
        lines.resize(283);
        write_lines("data/plan.pro", lines);
    }
    std::string pdf_text(const std::string& file) {
        return command_output("pdftotext '" + tm.host_path("C", "data/" + file) + "' - 2>/dev/null");
    }
    int pdf_pages(const std::string& file) {
        return std::atoi(
            command_output("pdfinfo '" + tm.host_path("C", "data/" + file) + "' 2>/dev/null | sed -n 's/^Pages: *//p'")
                .c_str());
    }
    static void expect_in_order(const std::string& text, const std::vector<std::string>& texts) {
        size_t at = 0;
        for (const std::string& t : texts) {
            const size_t found = text.find(t, at);
            ASSERT_NE(found, std::string::npos) << t << " after " << at << " in:\n" << text;
            at = found + t.size();
        }
    }
    size_t waits_showing(const std::string& text) const {
        size_t n = 0;
        for (const std::string& s : screens) n += s.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(OutputProgramTest, AProjectIntoAPdfOfOnePageForEachImageInProjectOrder) {
    run({"<Enter>", "o", "f", "p", "plan<Enter>", "deck<Enter>", " ", " ", "<Esc>", "<Esc>", "<Esc>", "y"});
    EXPECT_EQ(waits_showing("Invalid image file"), 2u);
    const std::optional<std::string> pdf = tm.read_host_file("C", "data/deck.pdf");
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->substr(0, 5), "%PDF-");
    EXPECT_EQ(pdf_pages("deck.pdf"), 3);
    expect_in_order(pdf_text("deck.pdf"), {"THIRD IMAGE", "FIRST IMAGE", "SECOND IMAGE"});
}

TEST_F(OutputProgramTest, AFileOfTheNameStaysUnlessTheAnswerIsYes) {
    tm.write_host_file("C", "data/deck.pdf", "the user's own");
    run({"<Enter>", "o", "f", "p", "plan<Enter>", "deck<Enter>", "n", "<Esc>", "<Esc>", "<Esc>", "y"});
    EXPECT_EQ(tm.read_host_file("C", "data/deck.pdf"), "the user's own");
    EXPECT_EQ(waits_showing("File already exists, overwrite?"), 1u);
}

TEST_F(OutputProgramTest, MarkedFilesOfTheListToThePrinterAsPdf) {
    // The list is in name order: half, notes, one, three, two; half and
    // notes are passed over.
    run({"<Enter>", "o", "p", "l", "<F8>", "<F10>", " ", " ", "<Enter>", "<Esc>", "<Esc>", "<Esc>", "y"});
    EXPECT_EQ(waits_showing("Invalid image file"), 2u);
    const std::string& printed = tm.printer_output();
    ASSERT_GE(printed.size(), 5u);
    EXPECT_EQ(printed.substr(0, 5), "%PDF-");
    EXPECT_NE(printed.find("%%EOF"), std::string::npos);
    // No line end turned into CR LF on the way: the bytes are cairo's.
    tm.write_host_file("C", "data/printed.pdf", printed);
    EXPECT_EQ(pdf_pages("printed.pdf"), 3);
    expect_in_order(pdf_text("printed.pdf"), {"FIRST IMAGE", "THIRD IMAGE", "SECOND IMAGE"});
}

TEST_F(OutputProgramTest, ToTheScreenOneAfterAnotherUntilEsc) {
    // Three, then notes (the message), then one: Esc there stops before two.
    run({"<Enter>", "o", "s", "p", "plan<Enter>", " ", " ", "<Esc>", "<Esc>", "<Esc>", "<Esc>", "y"});
    auto shown_at = [&](const std::string& title) {
        for (size_t i = 0; i < screens.size(); ++i)
            if (screens[i].find(title) != std::string::npos) return int(i);
        return -1;
    };
    const int third = shown_at("THIRD IMAGE"), invalid = shown_at("Invalid image file"), first = shown_at("FIRST IMAGE");
    ASSERT_GE(third, 0);
    EXPECT_GT(invalid, third);
    EXPECT_GT(first, invalid);
    EXPECT_EQ(shown_at("SECOND IMAGE"), -1);
    // Afterwards the Output menu again, the picture gone.
    ASSERT_GT(screens.size(), size_t(first + 1));
    EXPECT_NE(screens[size_t(first + 1)].find("Output:  Screen  Printer  File"), std::string::npos)
        << screens[size_t(first + 1)];
    EXPECT_EQ(screens[size_t(first + 1)].find("FIRST IMAGE"), std::string::npos);
}

}  // namespace
}  // namespace vrx::test
