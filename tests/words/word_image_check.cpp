// A chart imported with wordimp and made an image in Words opens in
// today's programs: LibreOffice and vrx-export each draw it into a PDF in
// which the PDF tools find the header, the subheader, the body and the
// footnotes at the page's foot in order, and whose pixels show the header
// in its palette entry's colour above the others. Skipped where a tool is not installed (scripts/setup.sh
// installs them).
#include <gtest/gtest.h>

#include "export/export_test_support.h"
#include "lib/files/dialogue_test_fixture.h"
#include "lib/install/device_list.h"
#include "lib/output/output_changes.h"
#include "lib/words/word_chart.h"
#include "overlays/routines/words_program.h"
#include "platform/drivers/device_drivers.h"
#include "tests/words/import_on_machine.h"

namespace vrx::test {
namespace {

namespace fs = std::filesystem;
using exporter::colour_rows;
using exporter::ColourRows;
using exporter::have;

// The chart's general lines come from the template: the parts in entries
// A, B and C, which the active palette makes yellow, light cyan and grey.
std::string template_text() {
    std::vector<std::string> lines(word_file::lines);
    lines[word_file::header_line] = "Sales by region";
    lines[word_file::subheader_line] = "First quarter";
    lines[word_file::first_footnote_line] = "Source: regional offices";
    lines[word_file::first_footnote_line + 1] = "Figures in units sold";
    lines[word_file::tabs_line] = "20";
    return lines_text(lines);
}

// Each body line's columns are texts of their own: the PDF's text as laid
// out on its page holds each line with its columns, in order.
const std::vector<std::string> chart_lines = {"Sales by region", "First quarter",        "North 120",
                                              "South 80",        "East 95",              "Source: regional offices",
                                              "Figures in units sold"};

std::string pdf_lines(const fs::path& pdf) {
    ProgramRun run = run_program("/bin/sh", {"-c", "pdftotext -layout \"$0\" - | tr -s ' '", pdf.string()}, {}, "");
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

fs::path rendered(const fs::path& pdf) {
    fs::path stem = pdf.parent_path() / (pdf.stem().string() + "-page");
    ProgramRun run = run_program(
        "/bin/sh", {"-c", "pdftoppm -png -r 100 -singlefile \"$0\" \"$1\"", pdf.string(), stem.string()}, {}, "");
    EXPECT_EQ(run.status, 0) << run.err;
    return stem.string() + ".png";
}

void expect_chart(const fs::path& pdf) {
    ASSERT_TRUE(fs::exists(pdf)) << pdf;
    exporter::expect_in_order(pdf_lines(pdf), chart_lines);
    const fs::path png = rendered(pdf);
    const ColourRows header = colour_rows(png, exporter::yellow), subheader = colour_rows(png, exporter::cyan),
                     body = colour_rows(png, exporter::grey);
    EXPECT_GT(header.count, 50) << png;
    EXPECT_GT(subheader.count, 20) << png;
    EXPECT_GT(body.count, 20) << png;
    EXPECT_LT(header.mean_row, subheader.mean_row) << png;
    EXPECT_LT(subheader.mean_row, body.mean_row) << png;
}

class WordImageTest : public DialogueTest {
protected:
    void SetUp() override {
        if (!have("pdftotext") || !have("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
        decltype(OutputState::device_driver_table) table{};
        table[DEV_META_OUT] = drivers::install_device_driver(tm.machine(), "cgmout.dd");
        set_found_devices(ctx, true, {}, {}, table);
        set_font_list(ctx, {"roman.fnt", "sans.fnt"});
        ctx.palette.active_palette[0] = 14;  // A yellow
        ctx.palette.active_palette[1] = 11;  // B light cyan
        ctx.palette.active_palette[2] = 7;   // C light grey
        tm.write_host_file("C", "plan.wdf", template_text());
        tm.write_host_file("C", "in.txt", "North\t120\nSouth\t80\nEast\t95\n");
        ASSERT_EQ(run_wordimp(tm, "IN.TXT\nPLAN\nC:\nSALES\n\n"), 0);
        WordChart chart;
        ASSERT_TRUE(load_word_chart(ctx, "C:\\SALES001", chart));
        ASSERT_EQ(make_word_image(ctx, "C:\\SALES001", chart), 1);
        EXPECT_TRUE(messages.empty());
        const std::optional<std::string> image = tm.read_host_file("C", "sales001.cgm");
        ASSERT_TRUE(image);
        write_host_file(dir.path() / "chart.cgm", *image);
    }
    TempDir dir{"vrx-word-image"};
};

TEST_F(WordImageTest, LibreOfficeOpensIt) {
    if (!have("soffice")) GTEST_SKIP() << "soffice is not installed (libreoffice-impress)";
    const std::string profile = "-env:UserInstallation=file://" + (dir.path() / "profile").string();
    ProgramRun run = run_program("/bin/sh",
                                 {"-c", "exec soffice \"$@\"", "soffice", profile, "--headless", "--convert-to", "pdf",
                                  "--outdir", dir.str(), (dir.path() / "chart.cgm").string()},
                                 {{"HOME", dir.str()}}, "", std::chrono::seconds(180));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    expect_chart(dir.path() / "chart.pdf");
}

TEST_F(WordImageTest, VrxExportDrawsIt) {
    ProgramRun run = run_program(VRX_EXPORT_PROGRAM,
                                 {(dir.path() / "chart.cgm").string(), (dir.path() / "chart.pdf").string()}, {}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    expect_chart(dir.path() / "chart.pdf");
}

}  // namespace
}  // namespace vrx::test
