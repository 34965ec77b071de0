// Today's programs open the system's pictures: LibreOffice Impress reads
// our metafile and prints it to PDF, and so does vrx-export; in each PDF
// the PDF tools find the header, the subheader and the body lines in
// order down to a footnote at the page's foot, and its pixels show the
// header in the header's palette colour above the subheader's and the
// body's. Skipped where soffice or the PDF
// tools are not installed (scripts/setup.sh installs them).
#include "export/export_test_support.h"

namespace vrx::exporter {
namespace {

using test::run_program;
using test::TempDir;

// LibreOffice (7.4) sets every text centred on its point, whatever its
// alignment, and lays the metafile's extent over its own 16:9 page: the
// 4:3 page in the middle of a 16:9 extent shows whole, its foot too.
Picture word_chart() {
    Picture p;
    p.name = "chart";
    p.description = "word chart chart.wdf";
    p.fonts = {"SWISS"};
    p.colours = {black, yellow, cyan, grey};
    p.elements = {TextFont{1}, TextAlignment{HorizontalAlign::centre, VerticalAlign::base},
                  TextColour{1}, CharacterHeight{420}, Text{{4000, 5300}, "Sales by region"},
                  TextColour{2}, CharacterHeight{300}, Text{{4000, 4700}, "First quarter"},
                  TextAlignment{HorizontalAlign::left, VerticalAlign::base}, TextColour{3},
                  Text{{2400, 3800}, "North 120"}, Text{{2400, 3300}, "South 80"}, Text{{2400, 2800}, "East 95"},
                  CharacterHeight{150}, Text{{2400, 400}, "Source: regional offices"}};
    return p;
}

// The first page of the PDF as pixels.
fs::path rendered(const fs::path& pdf) {
    fs::path stem = pdf.parent_path() / (pdf.stem().string() + "-page");
    test::ProgramRun run = run_program(
        "/bin/sh", {"-c", "pdftoppm -png -r 50 -singlefile \"$0\" \"$1\"", pdf.string(), stem.string()}, {}, "");
    EXPECT_EQ(run.status, 0) << run.err;
    return stem.string() + ".png";
}

void expect_chart(const fs::path& pdf) {
    ASSERT_TRUE(fs::exists(pdf)) << pdf;
    expect_in_order(pdf_text(pdf),
                    {"Sales by region", "First quarter", "North 120", "South 80", "East 95", "Source: regional offices"});
    fs::path png = rendered(pdf);
    ColourRows header = colour_rows(png, yellow), subheader = colour_rows(png, cyan), body = colour_rows(png, grey);
    EXPECT_GT(header.count, 100) << png;
    EXPECT_GT(subheader.count, 50) << png;
    EXPECT_GT(body.count, 50) << png;
    EXPECT_LT(header.mean_row, subheader.mean_row) << png;
    EXPECT_LT(subheader.mean_row, body.mean_row) << png;
}

struct Programs : ::testing::Test {
    void SetUp() override {
        if (!have("pdftotext") || !have("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
    }
    TempDir dir{"vrx-libreoffice"};
    // soffice --convert-to pdf, into the same folder. A profile of its
    // own, so that no other office run stands in its way.
    test::ProgramRun office_to_pdf(const fs::path& cgm) {
        const std::string profile = "-env:UserInstallation=file://" + (dir.path() / "profile").string();
        return run_program("/bin/sh",
                           {"-c", "exec soffice \"$@\"", "soffice", profile, "--headless", "--convert-to", "pdf",
                            "--outdir", dir.str(), cgm.string()},
                           {{"HOME", dir.str()}}, "", std::chrono::seconds(180));
    }
};

TEST_F(Programs, LibreOfficeOpensTheMetafile) {
    if (!have("soffice")) GTEST_SKIP() << "soffice is not installed (libreoffice-impress)";
    write_picture(dir.path() / "chart.cgm", word_chart());
    test::ProgramRun run = office_to_pdf(dir.path() / "chart.cgm");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    expect_chart(dir.path() / "chart.pdf");
}

// An arc runs counter-clockwise from its start to its end: the office
// draws the slice of a pie where vrx-export does.
TEST_F(Programs, LibreOfficeDrawsThePieWhereVrxExportDoes) {
    if (!have("soffice")) GTEST_SKIP() << "soffice is not installed (libreoffice-impress)";
    write_picture(dir.path() / "shapes.cgm", shapes());
    ASSERT_EQ(office_to_pdf(dir.path() / "shapes.cgm").status, 0);
    expect_shapes(rendered(dir.path() / "shapes.pdf"));
}

TEST_F(Programs, VrxExportDrawsTheMetafile) {
    write_picture(dir.path() / "chart.cgm", word_chart());
    test::ProgramRun run =
        run_program(VRX_EXPORT_PROGRAM, {(dir.path() / "chart.cgm").string(), (dir.path() / "chart.pdf").string()}, {}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    expect_chart(dir.path() / "chart.pdf");
}

}  // namespace
}  // namespace vrx::exporter
