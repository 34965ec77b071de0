// Words makes images: the Image choice writes NAME.cgm beside the chart
// through the image file output driver, its texts where Show puts them on
// the screen and in the palette's colours, the whole body on the page; an
// image of the same name is overwritten only after the question, and a
// missing driver or a full disk is told in the system's words, the old
// image as it was.
#include <gtest/gtest.h>

#include "lib/install/device_list.h"
#include "lib/output/output_changes.h"
#include "lib/palette/palette_test_support.h"
#include "overlays/sources/words_program_test_fixture.h"
#include "platform/drivers/cgm.h"
#include "platform/drivers/device_drivers.h"
#include "platform/drivers/vdi.h"

namespace vrx::test {
namespace {

using namespace vrx::drivers;

// A text of the picture with the attributes in force where it stands.
struct ShownText {
    std::string text;
    Point at;
    Colour colour;
    int16_t height = 0;
    TextAlignment alignment;
};

std::vector<ShownText> texts_of(const Picture& p) {
    std::vector<ShownText> texts;
    ShownText now;
    for (const Element& e : p.elements) {
        if (const auto* c = std::get_if<TextColour>(&e)) now.colour = p.colours.at(c->index);
        if (const auto* h = std::get_if<CharacterHeight>(&e)) now.height = h->height;
        if (const auto* a = std::get_if<TextAlignment>(&e)) now.alignment = *a;
        if (const auto* t = std::get_if<Text>(&e)) {
            now.text = t->text;
            now.at = t->at;
            texts.push_back(now);
        }
    }
    return texts;
}

class WordsImageTest : public WordsProgramTest {
protected:
    WordsImageTest() {
        install_drivers(true, true);
        set_font_list(ctx, {"roman.fnt", "sans.fnt"});
        tm.write_host_file("C", "price.wdf",
                           chart_file({{word_file::header_line, "Prices"},
                                       {word_file::subheader_line, "Of today"},
                                       {word_file::tabs_line, "12 24"},
                                       {word_file::header_colour_line, "B"},
                                       {word_file::body_colour_line, "C"},
                                       {word_file::entry_index(0, 0), "Fruit\tQty\tPrice"},
                                       {word_file::entry_index(1, 0), "Apples\t3\t1.20"},
                                       {word_file::entry_index(1, word_file::bullet_of_entry), "*"},
                                       {word_file::entry_index(1, word_file::indent_of_entry), "1"},
                                       {word_file::entry_index(1, word_file::colour_of_entry), "E"},
                                       {word_file::first_footnote_line, "Prices in pounds"}}));
        ctx.palette.active_palette[1] = 14;  // B yellow
        ctx.palette.active_palette[2] = 10;  // C light green
        ctx.palette.active_palette[4] = 13;  // E light magenta
    }
    void install_drivers(bool vdi, bool meta_out) {
        decltype(OutputState::device_driver_table) table{};
        if (vdi && meta_out) table[DEV_META_OUT] = install_device_driver(tm.machine(), "cgmout.dd");
        set_found_devices(ctx, vdi, {}, {}, table);
    }
    // The Image choice of the menu for the chart, with the steps between.
    void make_image(const std::string& chart, const std::vector<ProgramStep>& between = {}) {
        steps = {{"Words:", "i"}, {"Enter word chart name -", chart + "<Enter>"}};
        steps.insert(steps.end(), between.begin(), between.end());
        steps.push_back({"Words:", "<Esc>"});
        EXPECT_EQ(run_entry("ovwords", 1), 0);
        EXPECT_TRUE(steps.empty());
    }
    std::optional<Picture> image(const std::string& name) {
        std::optional<std::string> bytes = tm.read_host_file("C", name);
        if (!bytes) return std::nullopt;
        CgmRead read = read_cgm(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
        EXPECT_EQ(read.error, "");
        return read.picture;
    }
};

// The page is Show's screen: 80 columns of 100 units, 25 rows of 240 from
// the top; each text given by the middle of its baseline, centred on it,
// half its height below the middle of its row.
TEST_F(WordsImageTest, TheImageHoldsTheChartWhereShowPutsItInThePalettesColours) {
    make_image("price");
    const std::optional<Picture> p = image("price.cgm");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->upper_right, (Point{8000, 6000}));
    EXPECT_EQ(p->fonts, std::vector<std::string>{"sans.fnt"});
    const std::vector<ShownText> texts = texts_of(*p);
    const auto row = [](int r) { return int16_t(6000 - (r * 240 - 120)); };
    struct Expected {
        std::string text;
        Point at;
        uint16_t colour_number;
    };
    // Fruit in columns 2 to 6 of the screen; Qty at tab 12, Price at 24;
    // the second line set in by its level, its bullet before it.
    const Expected expected[] = {
        {"Prices", {4000, row(2)}, 14},      {"Of today", {4000, row(4)}, 14},
        {"Fruit", {350, row(6)}, 10},        {"Qty", {1350, row(6)}, 10},
        {"Price", {2650, row(6)}, 10},       {"*", {350, row(7)}, 13},
        {"Apples", {800, row(7)}, 13},       {"3", {1250, row(7)}, 13},
        {"1.20", {2600, row(7)}, 13},        {"Prices in pounds", {900, row(22)}, 12},
    };
    ASSERT_EQ(texts.size(), std::size(expected));
    for (size_t k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE(expected[k].text);
        EXPECT_EQ(texts[k].text, expected[k].text);
        EXPECT_EQ(texts[k].at, (Point{expected[k].at.x, int16_t(expected[k].at.y - texts[k].height / 2)}));
        EXPECT_EQ(texts[k].colour, colour_of_number(expected[k].colour_number));
        EXPECT_EQ(texts[k].alignment, (TextAlignment{HorizontalAlign::centre, VerticalAlign::base}));
    }
    EXPECT_GT(texts[0].height, texts[2].height);  // the header larger than the body
    EXPECT_EQ(texts[2].height, 136);
}

// A chart that names its palette is made in that palette's colours, and
// the active palette is as it was afterwards.
TEST_F(WordsImageTest, AChartsOwnPaletteGivesTheColours) {
    tm.write_host_file("C", "bright.pal", palette_text("bright.pal", {{"9", "blue"}, {"13", "magenta"}}));
    tm.write_host_file("C", "note.wdf", chart_file({{word_file::header_line, "Note"},
                                                    {word_file::palette_line, "bright"},
                                                    {word_file::entry_index(0, 0), "one"},
                                                    {word_file::entry_index(0, word_file::colour_of_entry), "b"}}));
    const auto before = ctx.palette.active_palette;
    make_image("note");
    const std::optional<Picture> p = image("note.cgm");
    ASSERT_TRUE(p);
    const std::vector<ShownText> texts = texts_of(*p);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].colour, colour_of_number(9));   // the header in entry A of bright
    EXPECT_EQ(texts[1].colour, colour_of_number(13));  // the line in its own entry B
    EXPECT_EQ(ctx.palette.active_palette, before);
}

// A body longer than Show's fifteen lines is on the page whole: the rows
// get lower, the footnote below the last line.
TEST_F(WordsImageTest, ALongBodyIsOnThePageWhole) {
    std::vector<std::pair<size_t, std::string>> lines = {{word_file::first_footnote_line, "Foot"}};
    for (size_t k = 0; k < word_file::entries; ++k)
        lines.emplace_back(word_file::entry_index(k, 0), "line " + std::to_string(k + 1));
    tm.write_host_file("C", "long.wdf", chart_file(lines));
    make_image("long");
    const std::optional<Picture> p = image("long.cgm");
    ASSERT_TRUE(p);
    const std::vector<ShownText> texts = texts_of(*p);
    ASSERT_EQ(texts.size(), word_file::entries + 1);
    for (size_t k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE(texts[k].text);
        EXPECT_EQ(texts[k].text, k < word_file::entries ? "line " + std::to_string(k + 1) : "Foot");
        EXPECT_GT(texts[k].at.y, 0);
        if (k > 0) {
            EXPECT_LT(texts[k].at.y + texts[k].height, texts[k - 1].at.y);
        }
    }
}

TEST_F(WordsImageTest, AnImageOfTheSameNameIsOverwrittenOnlyAfterTheQuestion) {
    tm.write_host_file("C", "price.cgm", "old image");
    make_image("price", {{"Image of same name exists, overwrite?", "n"}});
    EXPECT_EQ(tm.read_host_file("C", "price.cgm"), "old image");
    make_image("price", {{"Image of same name exists, overwrite?", "y"}});
    ASSERT_TRUE(image("price.cgm"));
    EXPECT_EQ(texts_of(*image("price.cgm")).at(0).text, "Prices");
}

// Each failure is told, and leaves the old image whole and no other file.
TEST_F(WordsImageTest, AFailureIsToldAndLeavesTheOldImage) {
    struct Case {
        const char* what;
        bool vdi, meta_out;
        std::optional<uint64_t> full_after;
        std::vector<ProgramStep> between;
    };
    const Case cases[] = {
        {"no META_OUT driver", true, false, {}, {{"Image file output driver not found", " "}}},
        {"no VDI", false, false, {}, {{"QTA_VDI not found", " "}}},
        {"disk full", true, true, 100,
         {{"Image of same name exists, overwrite?", "y"}, {"File \"price.cgm\" not saved", " "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tm.write_host_file("C", "price.cgm", "old image");
        install_drivers(c.vdi, c.meta_out);
        tm->dos.faults('C').full_after_bytes = c.full_after;
        make_image("price", c.between);
        tm->dos.faults('C').full_after_bytes.reset();
        EXPECT_EQ(tm.read_host_file("C", "price.cgm"), "old image");
        for (const char* side : {"price.%cg", "price.!cg", "COPYSWAP.$$$"})
            EXPECT_FALSE(tm.read_host_file("C", side)) << side;
    }
}

}  // namespace
}  // namespace vrx::test
