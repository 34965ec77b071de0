// The Graphs program on the graph pages of its linked overlay file: a
// graph created, its table typed on the data pages, saved and edited
// again with its backup; a value that is no number refused by its field;
// the image written through the device interface by META_OUT, with the
// overwrite question, its crowded labels drawn level and apart; the table
// printed; the menu's returns.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <tuple>

#include "lib/drawing/render_picture.h"
#include "lib/graphs/chart_device.h"
#include "lib/graphs/chart_layout.h"
#include "lib/graphs/chart_picture.h"
#include "lib/graphs/graph_file_io.h"
#include "lib/keys/key_codes.h"
#include "lib/output/printing.h"
#include "lib/overlays/overlay_loader.h"
#include "lib/screen/screen.h"
#include "overlays/routines/graphs_program.h"
#include "overlays/sources/program_overlay_test_fixture.h"
#include "platform/drivers/cgm.h"
#include "platform/drivers/device_drivers.h"

namespace vrx::test {
namespace {

std::string graph_file_text(const std::vector<std::pair<size_t, std::string>>& set) {
    return line_file_text(graph_file::lines, set);
}

// Four rows by three series, as graphimp makes them from a table.
std::string sales_graph() {
    using namespace graph_file;
    std::vector<std::pair<size_t, std::string>> set{
        {title_line, "Sales"}, {category_title_line, "Quarter"}, {value_title_line, "Units"},
        {series_name_index(0), "North"}, {series_name_index(1), "South"}, {series_name_index(2), "West"}};
    const char* labels[] = {"Q1", "Q2", "Q3", "Q4"};
    const char* values[4][3] = {{"10", "20", "30"}, {"15", "", "25"}, {"40", "5", "-10"}, {"20", "30", "35"}};
    for (size_t r = 0; r < 4; ++r) {
        set.emplace_back(label_index(r), labels[r]);
        for (size_t s = 0; s < 3; ++s) set.emplace_back(value_index(r, s), values[r][s]);
    }
    return graph_file_text(set);
}

// The corners of the room a text's capitals take on the drawing's surface
// (y downwards), in order around it.
std::vector<std::pair<double, double>> capitals_box(const drawing::PlacedText& t) {
    const double a = t.angle * M_PI / 180;
    const double ux = std::cos(a), uy = -std::sin(a);  // along the line
    const double vx = uy, vy = -ux;                     // up from it
    return {{t.x, t.y},
            {t.x + t.width * ux, t.y + t.width * uy},
            {t.x + t.width * ux + t.height * vx, t.y + t.width * uy + t.height * vy},
            {t.x + t.height * vx, t.y + t.height * vy}};
}

// Whether two convex outlines overlap: no axis of their edges separates them.
bool overlap(const std::vector<std::pair<double, double>>& a, const std::vector<std::pair<double, double>>& b) {
    for (const auto* outline : {&a, &b})
        for (size_t i = 0; i < outline->size(); ++i) {
            const auto [px, py] = (*outline)[i];
            const auto [qx, qy] = (*outline)[(i + 1) % outline->size()];
            const double nx = qy - py, ny = px - qx;
            auto range = [&](const std::vector<std::pair<double, double>>& o) {
                double lo = INFINITY, hi = -INFINITY;
                for (const auto& [x, y] : o) {
                    lo = std::min(lo, x * nx + y * ny);
                    hi = std::max(hi, x * nx + y * ny);
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = range(a);
            const auto [blo, bhi] = range(b);
            if (ahi <= blo || bhi <= alo) return false;
        }
    return true;
}

class GraphsProgramTest : public ProgramOverlayTest {
protected:
    GraphsProgramTest() : ProgramOverlayTest("ovgraphs", overlay::describe_ovgraphs(VRX_OVERLAY_TEXT_DIR, 2)) {}
    void install_image_output() {
        ctx.output.device_driver_table[image_output_slot] = drivers::install_device_driver(tm.machine(), "cgmout.dd");
    }
    std::optional<drivers::Picture> image(const std::string& name) {
        std::optional<std::string> bytes = tm.read_host_file("C", name);
        if (!bytes) return std::nullopt;
        return drivers::read_cgm(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size())).picture;
    }
};

TEST_F(GraphsProgramTest, ANewGraphIsCreatedItsTableTypedAndEditedAgain) {
    steps = {{"Enter image definition name -", "sales<Enter>"},
             {"Do you wish to use a template?", "n"},
             {"Graph page 1 of 5", "Sales<Enter>By region<Enter><Enter>h<Enter>Quarter<Enter>Units<PgDn>"},
             {"Graph page 2 of 5", "Q1<Right>10<Right><Right>-2.5<Enter><Left><Left><Left>Q2<Right>7<F10>"}};
    EXPECT_EQ(create_graph(ctx), key::f10);
    EXPECT_TRUE(steps.empty());
    std::vector<std::string> lines = file_lines(tm.read_host_file("C", "sales.gdf"));
    ASSERT_EQ(lines.size(), graph_file::lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
              (std::vector<std::string>{"sales.gdf", "Sales", "By region", "", "H", "Quarter", "Units"}));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 40, lines.begin() + 52),
              (std::vector<std::string>{"Q1", "10", "", "-2.5", "", "", "", "", "", "Q2", "7", ""}));
    GraphDefinition graph;
    ASSERT_TRUE(load_graph(ctx, "sales", DIR_DATA, graph));
    EXPECT_EQ(graph.type, ChartType::horizontal_bars);
    ASSERT_EQ(graph.rows.size(), 2u);
    EXPECT_EQ(graph.rows[0].values[1], std::nullopt);  // an empty cell is no value
    EXPECT_EQ(graph.rows[0].values[2], -2.5);

    // Edited again: the first row deleted (F4); the version before stays.
    steps = {{"Graph page 1 of 5", "<PgDn>"}, {"Graph page 2 of 5", "<F4><F10>"}};
    EXPECT_EQ(edit_graph(ctx, "sales"), key::f10);
    EXPECT_TRUE(steps.empty());
    ASSERT_TRUE(load_graph(ctx, "sales", DIR_DATA, graph));
    ASSERT_EQ(graph.rows.size(), 1u);
    EXPECT_EQ(graph.rows[0].label, "Q2");
    EXPECT_EQ(file_lines(tm.read_host_file("C", "sales.bgd"))[40], "Q1");
}

// A cell takes what the number fields take: a letter is refused with the
// buzz and the cell's value is edited again, so no text that is no number
// is saved.
// Tab goes from cell to cell (no TAB is typed into a graph).
TEST_F(GraphsProgramTest, AValueCellRefusesALetterAndTabMovesOn) {
    tm.write_host_file("C", "sales.gdf", sales_graph());
    steps = {{"Graph page 1 of 5", "<PgDn>"}, {"Graph page 2 of 5", "<Tab>1x<Enter>"},
             {"Q1________  10___", "15<F10>"}};  // the value as it was, edited again
    EXPECT_EQ(edit_graph(ctx, "sales"), key::f10);
    EXPECT_TRUE(steps.empty());
    const std::vector<std::string> lines = file_lines(tm.read_host_file("C", "sales.gdf"));
    EXPECT_EQ(lines[graph_file::label_index(0)], "Q1");
    EXPECT_EQ(lines[graph_file::value_index(0, 0)], "15");
}

// A cell's check lets "1-2" through, which is no number: F10 names the
// row and the series, saves nothing, and the pages start again on that
// cell (on its page), where the number is typed; an end or the step of
// the scale is named as such, and the pages start on page 1.
TEST_F(GraphsProgramTest, ATextThatIsNoNumberIsNamedAndPutRightBeforeASave) {
    struct Case {
        const char* what;
        size_t line;           // holding the text in the file, or typed there
        std::string in_file;   // empty: typed
        std::vector<ProgramStep> steps;
        std::string message;
        std::string page;  // where the pages start again
    };
    using namespace graph_file;
    const Case cases[] = {
        {"typed", value_index(0, 1), "",
         {{"Graph page 1 of 5", "<PgDn>"}, {"Graph page 2 of 5", "<Tab><Tab>1-2<F10>"}},
         "Row 1, series 2: \"1-2\" is not a number", "Graph page 2 of 5"},
        {"from a file, on the third page", value_index(19, 2), "n/a",
         {{"Graph page 1 of 5", "<F10>"}}, "Row 20, series 3: \"n/a\" is not a number", "Graph page 3 of 5"},
        {"the scale's step", scale_step_line, "ten", {{"Graph page 1 of 5", "<F10>"}},
         "Scale step: \"ten\" is not a number", "Graph page 1 of 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = sales_graph();
        if (!c.in_file.empty()) {
            std::vector<std::string> lines = file_lines(text);
            lines[c.line] = c.in_file;
            text.clear();
            for (const std::string& line : lines) text += line + "\r\n";
        }
        tm.write_host_file("C", "sales.gdf", text);
        steps = c.steps;
        // A key for the message; the number typed where the cursor is put
        // (the scale's step is the ninth field of page 1).
        steps.push_back({c.message, "<Enter>"});
        steps.push_back({c.page, c.line == scale_step_line ? "<Enter*8>5<F10>" : "7<F10>"});
        EXPECT_EQ(edit_graph(ctx, "sales"), 0x4400);
        EXPECT_TRUE(steps.empty());
        const std::vector<std::string> lines = file_lines(tm.read_host_file("C", "sales.gdf"));
        ASSERT_EQ(lines.size(), graph_file::lines);
        EXPECT_EQ(lines[c.line], c.line == scale_step_line ? "5" : "7");
        EXPECT_EQ(lines[label_index(0)], "Q1");
        EXPECT_TRUE(lines_not_numbers(lines).empty());
    }
}

TEST_F(GraphsProgramTest, ImageWritesTheChartThroughTheImageOutputDevice) {
    install_image_output();
    tm.write_host_file("C", "sales.gdf", sales_graph());
    EXPECT_EQ(make_graph_image(ctx, "sales.gdf"), 1);
    std::optional<drivers::Picture> picture = image("sales.cgm");
    ASSERT_TRUE(picture);
    std::vector<std::string> texts;
    size_t rectangles = 0;
    for (const drivers::Element& e : picture->elements) {
        if (const auto* t = std::get_if<drivers::Text>(&e)) texts.push_back(t->text);
        if (std::holds_alternative<drivers::Rectangle>(e)) ++rectangles;
    }
    for (const char* wanted : {"Sales", "Quarter", "Units", "Q1", "Q4", "North", "South", "West"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
    EXPECT_GE(rectangles, 11u);  // a bar for each of the 11 values, beside the legend's swatches

    // An image of that name: written again only after a yes.
    tm.write_host_file("C", "sales.cgm", "old");
    steps = {{"Image of same name exists, overwrite? ", "n"}};
    EXPECT_EQ(make_graph_image(ctx, "sales"), 0);
    EXPECT_EQ(tm.read_host_file("C", "sales.cgm"), "old");
    steps = {{"Image of same name exists, overwrite? ", "y"}};
    EXPECT_EQ(make_graph_image(ctx, "sales"), 1);
    EXPECT_TRUE(image("sales.cgm"));
}

// The office suite centres every text on its point, whatever alignment the
// metafile gives it; so each text goes centred on the middle of the room
// the layout gave it, where every reader then draws it: a legend's name
// beside its colour square, a tick's figure beside the axis.
TEST_F(GraphsProgramTest, EveryTextGoesCentredOnTheMiddleOfItsRoom) {
    install_image_output();
    tm.write_host_file("C", "sales.gdf", sales_graph());
    ASSERT_EQ(make_graph_image(ctx, "sales.gdf"), 1);
    std::optional<drivers::Picture> picture = image("sales.cgm");
    ASSERT_TRUE(picture);
    std::vector<std::pair<drivers::Text, drivers::HorizontalAlign>> sent;
    drivers::HorizontalAlign align = drivers::HorizontalAlign::left;
    for (const drivers::Element& e : picture->elements) {
        if (const auto* a = std::get_if<drivers::TextAlignment>(&e)) align = a->horizontal;
        if (const auto* t = std::get_if<drivers::Text>(&e)) sent.emplace_back(*t, align);
    }
    const GraphDefinition graph = graph_from_lines(file_lines(sales_graph()));
    size_t aligned_otherwise = 0, checked = 0;
    for (const ChartShape& shape : lay_out_chart(graph).picture.shapes) {
        const auto* t = std::get_if<ChartText>(&shape);
        if (!t || t->text.empty()) continue;
        aligned_otherwise += t->align != TextAlign::centre;
        const std::array<ChartPoint, 4> box = text_box(*t);
        const double middle = (box[0].x + box[1].x) / 2 * device_page_width / page_width;
        const auto found = std::find_if(sent.begin(), sent.end(), [&](const auto& s) {
            return s.first.text == t->text && std::abs(s.first.at.x - middle) <= 1;
        });
        EXPECT_NE(found, sent.end()) << t->text << " not sent at the middle of its room, " << middle;
        if (found != sent.end()) {
            EXPECT_EQ(found->second, drivers::HorizontalAlign::centre) << t->text;
        }
        ++checked;
    }
    EXPECT_GT(aligned_otherwise, 0u) << "the legend's names and the ticks' figures are laid out aligned left and right";
    EXPECT_EQ(checked, sent.size());
}

// With no palette active the shell gives every entry one colour; a chart
// made then still shows each series, and each slice of a pie, in a colour
// of its own.
TEST_F(GraphsProgramTest, WithNoPaletteActiveEverySeriesAndSliceHasAColourOfItsOwn) {
    install_image_output();
    ASSERT_TRUE(ctx.palette.active_palette_file.empty());
    struct Case {
        const char* type;
        const char* name;
        size_t shapes;  // bars of the three series, or the pie's four slices
    };
    for (const Case& c : {Case{"V", "bars", 3}, Case{"P", "pie", 4}}) {
        std::string text = sales_graph();
        std::vector<std::string> lines = file_lines(text);
        lines[graph_file::chart_type_line] = c.type;
        text.clear();
        for (const std::string& line : lines) text += line + "\r\n";
        tm.write_host_file("C", std::string(c.name) + ".gdf", text);
        ASSERT_EQ(make_graph_image(ctx, c.name), 1) << c.type;
        std::optional<drivers::Picture> picture = image(std::string(c.name) + ".cgm");
        ASSERT_TRUE(picture) << c.type;
        std::set<std::tuple<int, int, int>> fills;
        uint8_t fill = 0;
        for (const drivers::Element& e : picture->elements) {
            if (const auto* f = std::get_if<drivers::FillColour>(&e)) fill = f->index;
            const bool shape = c.type[0] == 'P' ? std::holds_alternative<drivers::Pie>(e)
                                                : std::holds_alternative<drivers::Rectangle>(e);
            if (!shape || fill == 0 || fill >= picture->colours.size()) continue;
            const drivers::Colour rgb = picture->colours[fill];
            fills.insert({rgb.r, rgb.g, rgb.b});
        }
        EXPECT_EQ(fills.size(), c.shapes) << c.type;
    }
}

// Sixty long labels under vertical bars stand level in the image (no text
// in it turns), and drawn (as vrx-export and Output draw it) no two take
// the same room, nor any the room of the axis's title below them.
TEST_F(GraphsProgramTest, TheImagesLongLabelsAreDrawnLevelAndApart) {
    install_image_output();
    using namespace graph_file;
    std::vector<std::pair<size_t, std::string>> set{{title_line, "Sales"},          {chart_type_line, "V"},
                                                    {category_title_line, "Place"}, {value_title_line, "Units"},
                                                    {series_name_index(0), "North"}};
    for (size_t r = 0; r < rows; ++r) {
        set.emplace_back(label_index(r), "Region number " + std::to_string(r + 1) + " of the north");
        set.emplace_back(value_index(r, 0), std::to_string(r % 7 + 1));
    }
    tm.write_host_file("C", "regions.gdf", graph_file_text(set));
    ASSERT_EQ(make_graph_image(ctx, "regions"), 1);
    std::optional<drivers::Picture> picture = image("regions.cgm");
    ASSERT_TRUE(picture);
    for (const drivers::Element& e : picture->elements) {
        if (const auto* turn = std::get_if<drivers::TextAngle>(&e)) {
            EXPECT_EQ(turn->degrees, 0);
        }
    }

    std::vector<drawing::PlacedText> labels;
    std::optional<drawing::PlacedText> title;
    for (const drawing::PlacedText& t : drawing::placed_texts(*picture, 0, 0, 1440, 1080)) {
        if (t.text.starts_with("R")) labels.push_back(t);
        if (t.text == "Place") title = t;
    }
    ASSERT_EQ(labels.size(), rows);
    ASSERT_TRUE(title);
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].angle, 0) << labels[i].text;
        EXPECT_FALSE(overlap(capitals_box(labels[i]), capitals_box(*title))) << "\"" << labels[i].text << "\"";
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(overlap(capitals_box(labels[i]), capitals_box(labels[j])))
                << "\"" << labels[i].text << "\" and \"" << labels[j].text << "\"";
    }
}

TEST_F(GraphsProgramTest, ImageWithoutTheImageOutputDeviceSaysSo) {
    tm.write_host_file("C", "sales.gdf", sales_graph());
    steps = {{"No image file output device in the setup", " "}};
    EXPECT_EQ(make_graph_image(ctx, "sales"), 0);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(tm.read_host_file("C", "sales.cgm"));
}

// Show draws the chart as a picture on the screen (in the cells here, with
// its texts as characters) until a key, and gives the screen back.
TEST_F(GraphsProgramTest, ShowDrawsTheChartUntilAKey) {
    tm.write_host_file("C", "sales.gdf", sales_graph());
    put_text(ctx, "before", 10, 1, 0x07);
    steps = {{"Sales", "x"}};
    EXPECT_EQ(show_graph(ctx, "sales"), 1);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(row_contains(tm, 10, "before"));  // the screen as it was
}

TEST_F(GraphsProgramTest, PrintSendsTheTableUnderTheSeriesNames) {
    tm.write_host_file("C", "sales.gdf", sales_graph());
    GraphDefinition graph;
    ASSERT_TRUE(load_graph(ctx, "sales", DIR_DATA, graph));
    steps = {{"Press ENTER to begin printing", "<Enter>"}};
    EXPECT_EQ(print_graph(ctx, graph), 1);
    EXPECT_EQ(tm.printer_output(),
              "\r\n\r\n\r\n       Sales\r\n\r\n\r\n"
              "           North  South  West\r\n"
              "       Q1     10     20    30\r\n"
              "       Q2     15           25\r\n"
              "       Q3     40      5   -10\r\n"
              "       Q4     20     30    35\r\n"
              "\r\n"
              "       Labels: Quarter\r\n"
              "       Values: Units\r\n\f");
}

TEST_F(GraphsProgramTest, TheMenuKeepsTheReturnsOfAProgram) {
    struct Case {
        std::vector<ProgramStep> steps;
        int result;
    };
    const Case cases[] = {
        {{{"Graphs:  Create  Edit  Show  Image  Print  Select option  Exit", "<Esc>"}}, 0},
        {{{"Graphs:", "e"}, {"Enter graph name -", "<Esc>"}, {"Graphs:", "<Left><Left><Enter>"}}, 9},
        {{{"Graphs:", "i"}, {"Enter graph name -", "<Esc>"}, {"Graphs:", "<Esc>"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        steps = c.steps;
        EXPECT_EQ(run_entry("ovgraphs", 1), c.result);
        EXPECT_TRUE(steps.empty());
    }
}

}  // namespace
}  // namespace vrx::test
