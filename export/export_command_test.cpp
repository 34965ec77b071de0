// vrx-export run as a user runs it: a picture into PDF, SVG and PNG, read
// back with the PDF tools and cairo's own PNG reader; a project into one
// page for each image; inputs it cannot draw refused on one line, status 1,
// with no output written and an earlier output left whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "export/export_test_support.h"

namespace vrx::exporter {
namespace {

using test::read_host_file;
using test::run_program;
using test::TempDir;
using test::write_host_file;

// Runs the built vrx-export as a separate process on files in a temporary folder, then judges it
// by its exit status, its two output streams and what it leaves on disk. Each test writes its
// inputs under at(), starts the program through run() and reads the result back as pixels, text or
// raw bytes. The refusal cases are a table run through one parameterised test, which also checks
// that the folder is unchanged afterwards.
struct ExportRun : ::testing::Test {
    TempDir dir{"vrx-export"};
    // The words reach the program as they stand, so a test passes full paths made with at(), not
    // bare names.
    test::ProgramRun run(const std::vector<std::string>& words) {
        return run_program(VRX_EXPORT_PROGRAM, words, {}, "");
    }
    fs::path at(const std::string& name) const { return dir.path() / name; }
};

TEST_F(ExportRun, APictureBecomesAPdfWithItsTextsInOrder) {
    if (!have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed (scripts/setup.sh installs it)";
    write_picture(at("chart.cgm"), chart("Sales by region"));
    test::ProgramRun r = run({at("chart.cgm"), at("chart.pdf")});
    ASSERT_EQ(r.status, 0) << r.err;
    // Success is silent. Joining the two streams lets one comparison cover both, and a failure
    // shows whichever text appeared.
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(pdf_pages(at("chart.pdf")), 1);
    expect_in_order(pdf_text(at("chart.pdf")), {"Sales by region", "First quarter", "North 120", "South 80"});
}

TEST_F(ExportRun, APngShowsTheHeaderInItsColourAcrossTheTop) {
    write_picture(at("chart.cgm"), chart("HHHHHHHH"));
    // The upper-case extension checks that the output format is chosen without regard to case,
    // while the file keeps the name as typed.
    test::ProgramRun r = run({at("chart.cgm"), at("CHART.PNG")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The header's capitals stand from 0.05 to 0.13 of the page's height
    // from its top, the subheader's from 0.2 to 0.25.
    EXPECT_GT(pixels_of(at("CHART.PNG"), yellow, 0, 0.15), 500);
    // The zero counts make this a test of place as well as colour: yellow may appear only in the
    // top 0.15 of the page, and cyan only below it. The other counts are lower bounds, so small
    // differences in glyph shape do not matter.
    EXPECT_EQ(pixels_of(at("CHART.PNG"), cyan, 0, 0.15), 0);
    EXPECT_EQ(pixels_of(at("CHART.PNG"), yellow, 0.15, 1), 0);
    EXPECT_GT(pixels_of(at("CHART.PNG"), cyan, 0.15, 0.3), 100);
    EXPECT_GT(pixels_of(at("CHART.PNG"), black, 0.9, 1), 1000);  // colour 0, the background
}

TEST_F(ExportRun, AreasAndArcsStandWhereTheirPointsSay) {
    write_picture(at("shapes.cgm"), shapes());
    ASSERT_EQ(run({at("shapes.cgm"), at("shapes.png")}).status, 0);
    expect_shapes(at("shapes.png"));
}

TEST_F(ExportRun, AnSvgIsAnSvgDocument) {
    write_picture(at("chart.cgm"), chart("Sales"));
    ASSERT_EQ(run({at("chart.cgm"), at("chart.svg")}).status, 0);
    std::string svg = read_host_file(at("chart.svg"));
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // 720 by 540 points is 10 by 7.5 inches at 72 points an inch, a 4:3 page.
    EXPECT_NE(svg.find("width=\"720pt\" height=\"540pt\""), std::string::npos) << svg.substr(0, 300);
}

// A project file as the Projects program writes it: 283 lines, the names
// from line 4, each description after its name.
std::string project_file(const std::vector<std::pair<std::string, std::string>>& images) {
    // The third line counts every pair given, even an empty one or those after it: the five pairs
    // of the project test write 5, though only three become pages.
    std::vector<std::string> lines{"plan.pro", "Plan", std::to_string(images.size())};
    for (const auto& [name, description] : images) {
        lines.push_back(name);
        lines.push_back(description);
    }
    // Pads with empty lines to the fixed length. Three images fill 3 + 2 * 3 = 9 lines and leave
    // 274 empty; 140 pairs fill it exactly, and more would be cut off.
    lines.resize(283);
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

TEST_F(ExportRun, AProjectBecomesOnePageForEachImageInProjectOrder) {
    if (!have("pdftotext") || !have("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
    write_picture(at("one.cgm"), chart("First header"));
    write_picture(at("TWO.CGM"), chart("Second header"));  // DOS names in any case
    write_picture(at("three.cgm"), chart("Third header"));
    // The order differs from both the alphabetical one and the order of writing, so only the
    // project's own order passes. The empty name ends the list, and the pair after it names a
    // picture that exists, so it would add a fourth page if it were read.
    write_host_file(at("plan.pro"), project_file({{"three", "The third, first"}, {"one", "The first"},
                                                  {"two", "The second"}, {"", ""}, {"one", "after the end"}}));
    test::ProgramRun r = run({at("plan.pro"), at("plan.pdf")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pdf_pages(at("plan.pdf")), 3);
    // pdftotext ends each page with a form feed, so the "\f" entries tie each description to the
    // page of its own header.
    expect_in_order(pdf_text(at("plan.pdf")), {"Third header", "The third, first", "\f", "First header", "The first",
                                               "\f", "Second header", "The second"});
    EXPECT_EQ(pdf_text(at("plan.pdf")).find("after the end"), std::string::npos);
}

struct RefusedRow {
    const char* name;
    std::vector<std::string> words;  // $ stands for the folder
    int status;
    const char* message;             // the whole of standard error, $ for the folder
};

// The path in a message shows which step refused: a missing image is reported against the project,
// a damaged one against the picture itself. Rows with status 2 fail before any input is read.
const RefusedRow refused_rows[] = {
    {"cut_short", {"$/cut.cgm", "$/out.pdf"}, 1, "vrx-export: $/cut.cgm: Invalid image file (it is cut short)\n"},
    {"text_named_cgm", {"$/text.cgm", "$/out.pdf"}, 1, "vrx-export: $/text.cgm: Invalid image file (not a metafile)\n"},
    {"missing_input", {"$/none.cgm", "$/out.pdf"}, 1, "vrx-export: $/none.cgm: cannot be read\n"},
    {"short_project", {"$/short.pro", "$/out.pdf"}, 1, "vrx-export: $/short.pro: Incorrect file size\n"},
    {"project_missing_an_image", {"$/gap.pro", "$/out.pdf"}, 1, "vrx-export: $/gap.pro: image gone.cgm not found\n"},
    {"project_of_no_image", {"$/empty.pro", "$/out.pdf"}, 1, "vrx-export: $/empty.pro: the project holds no image\n"},
    {"project_of_a_damaged_image", {"$/bad.pro", "$/out.pdf"}, 1,
     "vrx-export: $/cut.cgm: Invalid image file (it is cut short)\n"},
    {"output_in_no_folder", {"$/good.cgm", "$/none/out.pdf"}, 1,
     "vrx-export: $/none/out.pdf: No such file or directory\n"},
    {"output_of_no_kind", {"$/good.cgm", "$/out.doc"}, 2,
     "vrx-export: $/out.doc: the output is named .pdf, .svg or .png\n"},
    {"project_into_a_png", {"$/plan.pro", "$/out.png"}, 2,
     "vrx-export: $/out.png: a project goes into a PDF, one page for each image\n"},
    {"one_word", {"$/good.cgm"}, 2,
     "vrx-export: usage: vrx-export INPUT.cgm|INPUT.pro OUTPUT.pdf|OUTPUT.svg|OUTPUT.png\n"},
    {"unknown_option", {"--bogus", "$/good.cgm", "$/out.pdf"}, 2,
     "vrx-export: unknown option --bogus; usage: vrx-export INPUT OUTPUT, vrx-export --help or vrx-export "
     "--version\n"},
};

// ExportRun already brings in ::testing::Test, so only the parameter interface is added. Each row
// gets a fresh fixture, and with it a folder of its own.
class Refused : public ExportRun, public ::testing::WithParamInterface<RefusedRow> {};

// Replaces every $, searching from the start each time, so folder itself must hold no $ or the
// loop would not end. Text without one, such as the usage line, comes back unchanged.
std::string with_folder(std::string s, const std::string& folder) {
    for (size_t at; (at = s.find('$')) != std::string::npos;) s.replace(at, 1, folder);
    return s;
}

TEST_P(Refused, SaysWhyOnOneLineAndWritesNothing) {
    Picture good = chart("Header");
    write_picture(at("good.cgm"), good);
    std::vector<uint8_t> bytes = write_cgm(good);
    // Half the bytes keep the metafile's beginning intact, so the reader recognises it and reports
    // a cut, not a file of another kind.
    write_host_file(at("cut.cgm"), std::string(bytes.begin(), bytes.begin() + long(bytes.size() / 2)));
    write_host_file(at("text.cgm"), "Sales by region\r\nFirst quarter\r\n");
    write_host_file(at("short.pro"), "plan.pro\r\nPlan\r\n1\r\ngood\r\n");
    // The first image is present and readable here and in bad.pro, so the refusal must come from
    // the second.
    write_host_file(at("gap.pro"), project_file({{"good", "a"}, {"gone", "b"}}));
    write_host_file(at("empty.pro"), project_file({}));
    write_host_file(at("bad.pro"), project_file({{"good", "a"}, {"cut", "b"}}));
    write_host_file(at("plan.pro"), project_file({{"good", "a"}}));
    // What the user had under the output's name stays as it was.
    write_host_file(at("out.pdf"), "the user's own");
    std::vector<std::string> words;
    for (const std::string& w : GetParam().words) words.push_back(with_folder(w, dir.str()));
    // Counted after all inputs are written and before the run. Counting uses up a directory
    // iterator, so a new one is opened afterwards.
    auto before = fs::directory_iterator(dir.path());
    size_t files_before = size_t(std::distance(before, fs::directory_iterator()));

    test::ProgramRun r = run(words);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.err, with_folder(GetParam().message, dir.str()));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read_host_file(at("out.pdf")), "the user's own");
    auto after = fs::directory_iterator(dir.path());
    // An equal count shows that neither a new output nor a side file was left behind.
    EXPECT_EQ(size_t(std::distance(after, fs::directory_iterator())), files_before);
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, Refused, ::testing::ValuesIn(refused_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture exported over an earlier export replaces it, and the new
// file has the old one's mode.
TEST_F(ExportRun, AnExportReplacesTheOutputKeepingItsMode) {
    write_picture(at("chart.cgm"), chart("Header"));
    write_host_file(at("chart.png"), "old");
    fs::permissions(at("chart.png"), fs::perms(0640));
    ASSERT_EQ(run({at("chart.cgm"), at("chart.png")}).status, 0);
    // A PNG file starts with one non-text byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(read_host_file(at("chart.png")).substr(1, 3), "PNG");
    EXPECT_EQ(fs::status(at("chart.png")).permissions(), fs::perms(0640));
    // Only the picture and its export remain, so the side file is gone.
    EXPECT_EQ(size_t(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator())), 2u);
}

TEST_F(ExportRun, HelpAndVersionNameTheCommand) {
    test::ProgramRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: vrx-export INPUT OUTPUT\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("See the manual page vrx-export(1)."), std::string::npos);
    // It runs on the host alone: no machine settings to name.
    EXPECT_EQ(help.out.find("VRX_DRIVES"), std::string::npos);
    test::ProgramRun version = run({"--version"});
    EXPECT_EQ(version.out, std::string("vrx-export (vrx) ") + VRX_VERSION + "\n");
}

}  // namespace
}  // namespace vrx::exporter
