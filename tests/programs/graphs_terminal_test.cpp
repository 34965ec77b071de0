// A user's graphs, in a real terminal. A table of 4 rows by 3 series kept
// as CSV, imported with graphimp, then in vrx Graphs given its titles and
// a scale on page 1 of Edit and made an image: vrx-export draws the image
// as SVG with each bar as long as its value's share of the axis, and as a
// PDF that holds the title, the axis titles, every label and every series
// name, and so does LibreOffice's PDF of it. A table of 60 rows made an
// image at once: LibreOffice opens it with every text vrx-export draws,
// its crowded labels level and apart. A pie: each slice's angle in
// vrx-export's SVG is its share of the total. And a graph created with its
// data typed on the table page, saved with F10, shown on the screen, made
// an image and printed to a printer port that writes a file.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/harness/pty_program.h"
#include "tests/programs/installed_terminal_fixture.h"

namespace {

namespace fs = std::filesystem;

fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

constexpr std::string_view f10 = "\x1b[21~", page_down = "\x1b[6~", right = "\x1b[C";

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// The output of a shell command, or nothing when it fails.
std::optional<std::string> output_of(const std::string& command) {
    char pattern[] = "/tmp/vrx-graphs-out-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return std::nullopt;
    close(fd);
    const bool ok = std::system((command + " >" + pattern + " 2>&1").c_str()) == 0;
    std::string text = read_all(pattern);
    fs::remove(pattern);
    if (!ok) ADD_FAILURE() << command << ":\n" << text;
    return ok ? std::optional(text) : std::nullopt;
}

// An upright filled rectangle of the SVG: its fill and its size, in the
// SVG's units.
struct SvgBox {
    std::string fill;
    double left = 0, top = 0, width = 0, height = 0;
};

// The filled paths of cairo's SVG that are rectangles.
std::vector<SvgBox> svg_boxes(const std::string& svg) {
    std::vector<SvgBox> boxes;
    const std::regex path(R"re(<path[^>]*fill:(rgb\([^)]*\)|#[0-9a-fA-F]+)[^>]*d="M ([-0-9.]+) ([-0-9.]+) L ([-0-9.]+) ([-0-9.]+) L ([-0-9.]+) ([-0-9.]+) L ([-0-9.]+) ([-0-9.]+) Z)re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it) {
        const std::smatch& m = *it;
        double x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            x[k] = std::stod(m[2 + 2 * k]);
            y[k] = std::stod(m[3 + 2 * k]);
        }
        const auto [x0, x1] = std::minmax({x[0], x[1], x[2], x[3]});
        const auto [y0, y1] = std::minmax({y[0], y[1], y[2], y[3]});
        boxes.push_back(SvgBox{m[1], x0, y0, x1 - x0, y1 - y0});
    }
    return boxes;
}

// The heights of the level lines of cairo's SVG (stroked paths of two
// points at one height) that are the longest of them: the grid's.
std::vector<double> level_lines(const std::string& svg) {
    const std::regex path(R"re(<path[^>]*stroke:[^>]*d="M ([-0-9.]+) ([-0-9.]+) L ([-0-9.]+) ([-0-9.]+) ")re");
    std::vector<std::pair<double, double>> lines;  // width, height
    for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (std::abs(std::stod(m[2]) - std::stod(m[4])) < 0.01)
            lines.emplace_back(std::abs(std::stod(m[3]) - std::stod(m[1])), std::stod(m[2]));
    }
    double widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.first);
    std::vector<double> heights;  // each once: the axis's own line lies on the grid's zero
    for (const auto& l : lines)
        if (l.first > widest - 0.5 &&
            std::none_of(heights.begin(), heights.end(), [&](double h) { return std::abs(h - l.second) < 0.01; }))
            heights.push_back(l.second);
    return heights;
}

class GraphsInATerminal : public vrx::test::InstalledInATerminal {
protected:
    GraphsInATerminal() : InstalledInATerminal("graphs") {}

    // From the Programs menu to the Graphs menu.
    static void open_graphs(vrx::test::PtyProgram& vrx) {
        ASSERT_TRUE(vrx.started());
        ASSERT_TRUE(vrx.wait_for_row(24, "Programs:")) << vrx.screen();
        vrx.send("g");
        ASSERT_TRUE(vrx.wait_for_row(24, "Graphs:  Create  Edit  Show  Image  Print  Select option  Exit"))
            << vrx.screen();
    }
    // Image of the graph: the menu again once NAME.cgm is there.
    void make_image(vrx::test::PtyProgram& vrx, const std::string& name) const {
        vrx.send("i");
        ASSERT_TRUE(vrx.wait_for_row(23, "Enter graph name - ")) << vrx.screen();
        vrx.send(name + "\r");
        ASSERT_TRUE(vrx.wait_until([&] { return fs::exists(data() / (name + ".cgm")); })) << vrx.screen();
        ASSERT_TRUE(vrx.wait_for_row(24, "Graphs:")) << vrx.screen();
    }
    // LibreOffice's PDF of the image, beside it, as the PDF tools read its
    // text. A profile of its own, so that no other office run stands in
    // its way.
    std::optional<std::string> office_text(const fs::path& cgm) const {
        const std::string profile = "-env:UserInstallation=file://" + (dir_ / "profile").string();
        if (!output_of("cd " + data().string() + " && HOME=" + dir_.string() + " soffice " + profile +
                       " --headless --convert-to pdf --outdir " + data().string() + " " + cgm.string()))
            return std::nullopt;
        fs::path pdf = cgm;
        return output_of("pdftotext " + pdf.replace_extension(".pdf").string() + " -");
    }
    // graphimp run in the data directory on its four answers: the table,
    // the template (none when empty), the destination, the graph's name.
    void import_table(const std::string& table, const std::string& template_name, const std::string& graph) const {
        const std::string import = "cd " + data().string() + " && printf '" + table + "\\n" + template_name +
                                   "\\n\\n" + graph + "\\n' | " + (build_dir() / "graphimp").string() + " >/dev/null";
        ASSERT_EQ(std::system(import.c_str()), 0) << import;
    }
    // Edit of the graph: its general page typed as the keys give it, until
    // the screen shows what they typed, then F10 back to the menu.
    static void edit_general_page(vrx::test::PtyProgram& vrx, const std::string& graph, const std::string& keys,
                                  const std::string& shown) {
        vrx.send("e");
        ASSERT_TRUE(vrx.wait_for_row(23, "Enter graph name - ")) << vrx.screen();
        vrx.send(graph + "\r");
        ASSERT_TRUE(vrx.wait_for_row(2, "Graph page 1 of 5")) << vrx.screen();
        vrx.send(keys);
        ASSERT_TRUE(vrx.wait_for(shown)) << vrx.screen();
        vrx.send(f10);
        ASSERT_TRUE(vrx.wait_for_row(24, "Graphs:")) << vrx.screen();
    }
};

TEST_F(GraphsInATerminal, AnImportedTableBecomesAnImageThatOtherProgramsOpen) {
    std::ofstream(data() / "sales.csv") << "Quarter,North,South,West\n"
                                           "Q1,10,20,30\n"
                                           "Q2,15,25,35\n"
                                           "Q3,40,5,12\n"
                                           "Q4,20,30,45\n";
    ASSERT_NO_FATAL_FAILURE(import_table("sales.csv", "", "SALES"));
    ASSERT_TRUE(fs::exists(data() / "SALES.gdf") || fs::exists(data() / "sales.gdf"));

    vrx::test::PtyProgram vrx((build_dir() / "vrx").string(), dir_.string());
    ASSERT_NO_FATAL_FAILURE(open_graphs(vrx));
    // Title, subtitle, footnote, chart type, the axis titles, the scale.
    ASSERT_NO_FATAL_FAILURE(
        edit_general_page(vrx, "sales", "Sales by region\r\r\r\rQuarter\rUnits\r0\r50\r10\r", "Units"));
    ASSERT_NO_FATAL_FAILURE(make_image(vrx, "sales"));
    ASSERT_NO_FATAL_FAILURE(quit_from_program(vrx));

    const fs::path cgm = data() / "sales.cgm", svg = data() / "sales.svg";
    ASSERT_TRUE(output_of((build_dir() / "vrx-export").string() + " " + cgm.string() + " " + svg.string()));
    // The axis from 0 to 50: the span of the level grid lines, one at each
    // step, drawn across the plot; the bars are the boxes that stand on its
    // zero, in the order of the rows and, within a row, of the series.
    const std::string drawn = read_all(svg);
    const std::vector<double> grid = level_lines(drawn);
    ASSERT_EQ(grid.size(), 6u) << drawn.substr(drawn.find("<rect"), 3000);
    const double zero = *std::max_element(grid.begin(), grid.end());
    const double axis = zero - *std::min_element(grid.begin(), grid.end());
    std::vector<SvgBox> bars;
    for (const SvgBox& b : svg_boxes(drawn))
        if (std::abs(b.top + b.height - zero) < 0.5) bars.push_back(b);
    ASSERT_EQ(bars.size(), 12u) << drawn.substr(drawn.find("<rect"), 3000);
    std::sort(bars.begin(), bars.end(), [](const SvgBox& a, const SvgBox& b) { return a.left < b.left; });
    const double values[4][3] = {{10, 20, 30}, {15, 25, 35}, {40, 5, 12}, {20, 30, 45}};
    for (size_t k = 0; k < bars.size(); ++k) {
        const double value = values[k / 3][k % 3];
        EXPECT_NEAR(bars[k].height / axis, value / 50, 0.01) << "row " << k / 3 + 1 << ", series " << k % 3 + 1;
    }

    if (!have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    // vrx-export's PDF holds every text of the chart.
    const fs::path exported = data() / "exported.pdf";
    ASSERT_TRUE(output_of((build_dir() / "vrx-export").string() + " " + cgm.string() + " " + exported.string()));
    const std::optional<std::string> all = output_of("pdftotext " + exported.string() + " -");
    ASSERT_TRUE(all);
    for (const char* wanted : {"Sales by region", "Quarter", "Units", "Q1", "Q2", "Q3", "Q4", "North", "South", "West"})
        EXPECT_NE(all->find(wanted), std::string::npos) << wanted << " in:\n" << *all;

    if (!have("soffice")) GTEST_SKIP() << "soffice is not installed (libreoffice-impress)";
    // LibreOffice lays the metafile's extent over its 16:9 page: the whole
    // chart is on it, its category labels and their axis's title at its
    // foot too.
    const std::optional<std::string> shown = office_text(cgm);
    ASSERT_TRUE(shown);
    for (const char* wanted : {"Sales by region", "Quarter", "Units", "Q1", "Q2", "Q3", "Q4", "North", "South", "West",
                               "50", "0"})
        EXPECT_NE(shown->find(wanted), std::string::npos) << wanted << " in:\n" << *shown;
}

// A word of pdftotext's -bbox output: its text and its box (y downwards).
struct PdfWord {
    std::string text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::vector<PdfWord> pdf_words(const std::string& bbox) {
    std::vector<PdfWord> words;
    const std::regex word(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    for (std::sregex_iterator it(bbox.begin(), bbox.end(), word), end; it != end; ++it) {
        const std::smatch& m = *it;
        words.push_back(PdfWord{m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
}

// Sixty rows imported and made an image at once: LibreOffice opens it (no
// turned text in it) and its PDF holds every word vrx-export's does, as
// often; its labels, shortened to their slots, stand apart on their rows
// and away from their axis's title.
TEST_F(GraphsInATerminal, ACrowdedGraphOpensInLibreOfficeWithItsLabels) {
    if (!have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    if (!have("soffice")) GTEST_SKIP() << "soffice is not installed (libreoffice-impress)";
    std::ofstream table(data() / "weeks.csv");
    table << "Week,Visits\n";
    for (int r = 1; r <= 60; ++r) table << "W" << r << "," << (r * 37) % 50 + 5 << "\n";
    table.close();
    std::vector<std::string> template_lines(580);
    template_lines[5] = "Week of the year";
    std::ofstream plan(data() / "plan.gdf", std::ios::binary);
    for (const std::string& line : template_lines) plan << line << "\r\n";
    plan.close();
    ASSERT_NO_FATAL_FAILURE(import_table("weeks.csv", "plan", "WEEKS"));

    vrx::test::PtyProgram vrx((build_dir() / "vrx").string(), dir_.string());
    ASSERT_NO_FATAL_FAILURE(open_graphs(vrx));
    ASSERT_NO_FATAL_FAILURE(make_image(vrx, "weeks"));
    ASSERT_NO_FATAL_FAILURE(quit_from_program(vrx));

    const fs::path cgm = data() / "weeks.cgm", exported = data() / "exported.pdf";
    ASSERT_TRUE(output_of((build_dir() / "vrx-export").string() + " " + cgm.string() + " " + exported.string()));
    const std::optional<std::string> drawn = output_of("pdftotext " + exported.string() + " -");
    const std::optional<std::string> shown = office_text(cgm);
    ASSERT_TRUE(drawn && shown);
    // The PDF tools may join texts that stand close into one word: each
    // word is counted where it stands in the other's text too.
    auto times_in = [](const std::string& text, const std::string& word) {
        int count = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
        return count;
    };
    std::istringstream words(*drawn);
    for (std::string word; words >> word;)
        EXPECT_GE(times_in(*shown, word), times_in(*drawn, word)) << word << " in:\n" << *shown;

    const std::optional<std::string> boxes = output_of("pdftotext -bbox " + (data() / "weeks.pdf").string() + " -");
    ASSERT_TRUE(boxes);
    std::vector<PdfWord> labels, title;
    for (const PdfWord& w : pdf_words(*boxes)) {
        if (w.text.starts_with("W") && w.text != "Week") labels.push_back(w);
        if (w.text == "Week" || w.text == "of" || w.text == "the" || w.text == "year") title.push_back(w);
    }
    ASSERT_EQ(labels.size(), 60u) << *boxes;
    ASSERT_EQ(title.size(), 4u) << *boxes;
    for (size_t i = 0; i < labels.size(); ++i) {
        for (const PdfWord& t : title)
            EXPECT_TRUE(labels[i].y1 <= t.y0 || labels[i].x1 <= t.x0 || t.x1 <= labels[i].x0)
                << labels[i].text << " reaches the axis's title";
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const bool same_row = std::abs(labels[i].y0 - labels[j].y0) < 0.5;
            EXPECT_TRUE(!same_row || labels[i].x1 <= labels[j].x0 || labels[j].x1 <= labels[i].x0)
                << labels[i].text << " and " << labels[j].text;
        }
    }
}

// The slices of cairo's SVG: filled paths from a centre to the rim and
// round it in curves, each as its sweep about the centre in degrees.
std::vector<double> svg_slices(const std::string& svg) {
    std::vector<double> slices;
    const std::regex path(R"re(<path[^>]*fill:[^>]*d="M ([-0-9.]+) ([-0-9.]+) L ([^"]*C[^"]*)")re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it) {
        const std::smatch& m = *it;
        const double cx = std::stod(m[1]), cy = std::stod(m[2]);
        std::istringstream in(m[3].str());
        std::vector<std::pair<double, double>> rim;  // the ends of each piece
        std::string command = "L";
        for (std::string token; in >> token;) {
            if (token == "Z" || token == "M") break;
            if (token == "C" || token == "L") {
                command = token;
                continue;
            }
            double v[6] = {std::stod(token)};
            const int count = command == "C" ? 6 : 2;
            for (int k = 1; k < count; ++k) in >> v[k];
            rim.emplace_back(v[count - 2], v[count - 1]);
        }
        double sweep = 0;
        for (size_t k = 1; k < rim.size(); ++k) {
            double turn = std::atan2(rim[k].second - cy, rim[k].first - cx) -
                          std::atan2(rim[k - 1].second - cy, rim[k - 1].first - cx);
            while (turn > M_PI) turn -= 2 * M_PI;
            while (turn <= -M_PI) turn += 2 * M_PI;
            sweep += turn;
        }
        slices.push_back(std::abs(sweep) * 180 / M_PI);
    }
    return slices;
}

// A table imported with graphimp, made a pie in Graphs (chart type P on
// page 1): in vrx-export's SVG each slice's angle is its share of the
// total, in the rows' order.
TEST_F(GraphsInATerminal, APiesSlicesTakeTheirSharesOfTheTurn) {
    std::ofstream(data() / "fruit.csv") << "Fruit,Sold\nApples,30\nPears,10\nPlums,45\nFigs,15\n";
    ASSERT_NO_FATAL_FAILURE(import_table("fruit.csv", "", "FRUIT"));

    vrx::test::PtyProgram vrx((build_dir() / "vrx").string(), dir_.string());
    ASSERT_NO_FATAL_FAILURE(open_graphs(vrx));
    ASSERT_NO_FATAL_FAILURE(edit_general_page(vrx, "fruit", "Fruit sold\r\r\rP", "Fruit sold"));
    ASSERT_NO_FATAL_FAILURE(make_image(vrx, "fruit"));
    ASSERT_NO_FATAL_FAILURE(quit_from_program(vrx));

    const fs::path svg = data() / "fruit.svg";
    ASSERT_TRUE(output_of((build_dir() / "vrx-export").string() + " " + (data() / "fruit.cgm").string() + " " +
                          svg.string()));
    const std::string drawn = read_all(svg);
    const std::vector<double> slices = svg_slices(drawn);
    ASSERT_EQ(slices.size(), 4u) << drawn.substr(0, 4000);
    const double shares[] = {30, 10, 45, 15};
    for (size_t k = 0; k < slices.size(); ++k)
        EXPECT_NEAR(slices[k], shares[k] / 100 * 360, 1) << "row " << k + 1;
}

// Create, the data typed on the table page, F10; Show; Image; Print to a
// file.
TEST_F(GraphsInATerminal, AGraphTypedInIsSavedShownMadeAnImageAndPrinted) {
    const fs::path printout = dir_ / "lpt1.prn";
    vrx::test::PtyProgram vrx((build_dir() / "vrx").string(), dir_.string(), {"VRX_LPT1=file:" + printout.string()});
    ASSERT_NO_FATAL_FAILURE(open_graphs(vrx));
    vrx.send("c");
    ASSERT_TRUE(vrx.wait_for_row(23, "Enter image definition name - ")) << vrx.screen();
    vrx.send("fruit\r");
    ASSERT_TRUE(vrx.wait_for_row(23, "Do you wish to use a template?")) << vrx.screen();
    vrx.send("n");
    ASSERT_TRUE(vrx.wait_for_row(2, "Graph page 1 of 5")) << vrx.screen();
    vrx.send("Fruit sold");
    ASSERT_TRUE(vrx.wait_for("Fruit sold")) << vrx.screen();
    vrx.send(page_down);
    ASSERT_TRUE(vrx.wait_for_row(2, "Graph page 2 of 5")) << vrx.screen();
    vrx.send("Apples" + std::string(right) + "12" + std::string(right) + "3\r");
    ASSERT_TRUE(vrx.wait_for("Apples")) << vrx.screen();
    vrx.send(f10);
    ASSERT_TRUE(vrx.wait_for_row(24, "Graphs:")) << vrx.screen();
    const std::string saved = read_all(data() / "fruit.gdf");
    EXPECT_EQ(saved.substr(0, saved.find("\r\n")), "fruit.gdf");
    EXPECT_NE(saved.find("\r\nApples\r\n12\r\n3\r\n"), std::string::npos);

    // Show: the chart on the screen, its title among its texts, until a key.
    vrx.send("s");
    ASSERT_TRUE(vrx.wait_for_row(23, "Enter graph name - ")) << vrx.screen();
    vrx.send("fruit\r");
    ASSERT_TRUE(vrx.wait_until([&] { return vrx.screen().find("Graphs:") == std::string::npos; })) << vrx.screen();
    EXPECT_NE(vrx.screen().find("Fruit sold"), std::string::npos) << vrx.screen();
    vrx.send("x");
    ASSERT_TRUE(vrx.wait_for_row(24, "Graphs:")) << vrx.screen();

    ASSERT_NO_FATAL_FAILURE(make_image(vrx, "fruit"));
    EXPECT_EQ(read_all(data() / "fruit.cgm").substr(0, 2), std::string("\x00\x26", 2));  // BEGIN METAFILE, its name "fruit"

    vrx.send("p");
    ASSERT_TRUE(vrx.wait_for_row(23, "Enter graph name - ")) << vrx.screen();
    vrx.send("fruit\r");
    ASSERT_TRUE(vrx.wait_for_row(23, "Press ENTER to begin printing, or ESC to cancel")) << vrx.screen();
    vrx.send("\r");
    ASSERT_TRUE(vrx.wait_until([&] { return read_all(printout).ends_with("\f"); })) << vrx.screen();
    ASSERT_TRUE(vrx.wait_for_row(24, "Graphs:")) << vrx.screen();
    ASSERT_NO_FATAL_FAILURE(quit_from_program(vrx));
    EXPECT_EQ(read_all(printout), "\r\n\r\n\r\n       Fruit sold\r\n\r\n\r\n"
                                  "               Series 1  Series 2\r\n"
                                  "       Apples        12         3\r\n\r\n\f");
}

}  // namespace
