// wordimp and wordimpc run as programs: the dialogue on piped standard
// input, the page files they leave on the mapped drives.
#include <gtest/gtest.h>

#include <map>

#include "tests/utilities/run_program.h"

namespace vrx::test {
namespace {

// The 64 body text lines of a file, after checking its shape: 375 lines,
// every entry's lines 2 to 5 empty.
std::vector<std::string> body_texts(const std::vector<std::string>& lines) {
    // This check is not fatal, so the function goes on to the test below it and returns no texts,
    // which then also fails the caller's comparison with 64 texts.
    EXPECT_EQ(lines.size(), 375u);
    std::vector<std::string> texts;
    if (lines.size() != 375) return texts;
    for (int entry = 0; entry < 64; ++entry) {
        // The body follows 55 general lines in entries of five lines, the text first. Entry 0
        // starts at index 55 and entry 63 at 370, ending at 374, the last of the 375 lines.
        size_t first = size_t(55 + 5 * entry);
        texts.push_back(lines[first]);
        for (size_t k = 1; k < 5; ++k) EXPECT_EQ(lines[first + k], "") << "entry " << entry + 1;
    }
    return texts;
}

// texts followed by blank entries up to 64.
std::vector<std::string> page(std::vector<std::string> texts) {
    // The added elements are empty strings, so page({}) is a wholly blank page. A list longer than
    // 64 would be cut without notice.
    texts.resize(64);
    return texts;
}

// Builds the input text for the lines that numbered_texts expects in the pages; the two must spell
// a line the same way.
std::string numbered_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

// Both ends are included: 65 to 70 gives the six texts that a 70-line input leaves for its second
// page.
std::vector<std::string> numbered_texts(int from, int to) {
    std::vector<std::string> texts;
    for (int i = from; i <= to; ++i) texts.push_back("line " + std::to_string(i));
    return texts;
}

// The name is in upper case with its extension, because it is compared with the names from
// wdf_names. Files on one drive must be listed in sorted order for the same reason.
struct ExpectedFile {
    char drive;
    std::string name;
    std::vector<std::string> bodies;  // 64 texts
};

// The four strings after the text are the answers that follow the text file's name, in the order
// of the dialogue. The label becomes part of the gtest name, so it must be unique and hold only
// letters and digits.
struct ImportCase {
    const char* label;
    bool columns;
    std::string text;
    std::string template_answer, destination, prefix, marker;
    std::vector<ExpectedFile> files;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ImportCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.label; }

class Import : public ::testing::TestWithParam<ImportCase> {};

// Two temporary directories that the program sees as drives C and A. Both are removed when the
// object goes, so every check of the files must come while it lives.
class Drives {
public:
    TempDir c{"wordimp-c"}, a{"wordimp-a"};
    std::vector<std::pair<std::string, std::string>> environment() const {
        return {{"VRX_DRIVES", "C=" + c.str() + ";A=" + a.str()}};
    }
    // Every letter other than A gives the directory of C, so a mistyped drive in a case is not
    // noticed here.
    const TempDir& dir(char drive) const { return drive == 'A' ? a : c; }
    std::vector<std::string> wdf_names(char drive) const {
        std::vector<std::string> names;
        // The names come upper-cased and sorted. The length test keeps the subtraction from
        // wrapping on names shorter than four characters, and the extension test leaves out IN.TXT
        // but not a template.
        for (const std::string& n : upper_names(dir(drive).path()))
            if (n.size() > 4 && n.substr(n.size() - 4) == ".WDF") names.push_back(n);
        return names;
    }
};

// Each answer gets its own newline, so an empty string is a bare Enter, which takes the program's
// default where the question has one.
std::string answers(const std::string& text_name, const std::string& template_name, const std::string& destination,
                    const std::string& prefix, const std::string& marker) {
    return text_name + "\n" + template_name + "\n" + destination + "\n" + prefix + "\n" + marker + "\n";
}

const char* program(bool columns) { return columns ? WORDIMPC_PROGRAM : WORDIMP_PROGRAM; }

// Checks each expected page by content and by its announcement, and then the full list of page
// files on both drives, so that a page too many fails as well as one missing.
TEST_P(Import, WritesThePagesOfTheText) {
    const ImportCase& c = GetParam();
    Drives drives;
    write_host_file(drives.c.path() / "IN.TXT", c.text);
    ProgramRun run = run_program(program(c.columns), {}, drives.environment(),
                                 answers("IN.TXT", c.template_answer, c.destination, c.prefix, c.marker));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::map<char, std::vector<std::string>> expected_names;
    for (const ExpectedFile& f : c.files) {
        expected_names[f.drive].push_back(f.name);
        std::filesystem::path path = find_ignoring_case(drives.dir(f.drive).path(), f.name);
        // An assertion here stops the case with a clear message; reading an empty path would only
        // report a wrong number of lines.
        ASSERT_FALSE(path.empty()) << f.name << " not written on " << f.drive << ":";
        EXPECT_EQ(body_texts(crlf_lines(read_host_file(path))), f.bodies) << f.name;
        // The announcement shows the path as the program built it, with a lower-case extension:
        // SALES001.WDF on C is shown as SALES001.wdf, and S001.WDF on A as A:\S001.wdf, with the
        // backslash that the answer "A:" lacked.
        std::string shown = "Opening output file " + std::string(f.drive == 'A' ? "A:\\" : "") +
                            f.name.substr(0, f.name.size() - 4) + ".wdf\n";
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown;
    }
    // Indexing the map makes an empty list for a drive with no expected files, so a page written
    // to the wrong drive is caught too.
    for (char drive : {'A', 'C'}) EXPECT_EQ(drives.wdf_names(drive), expected_names[drive]) << drive << ":";
}

std::vector<std::string> full_page() { return numbered_texts(1, 64); }

// An empty marker answer means a line that starts with a form feed; with "^L" given, such a line
// is plain text and a lone "^" is no marker. A page is closed as soon as it holds 64 lines, so
// exactly 64 lines leave a second, blank page. Lines are read in pieces of 131 characters: 131 b's
// and "cd" make two entries. In the columns variant two or more blanks become one tab, a single
// leading blank stays, and a line that starts with text gets a tab before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Import,
    ::testing::Values(
        ImportCase{"TenLines", false, numbered_lines(10), "", "", "SALES", "",
                   {{'C', "SALES001.WDF", page(numbered_texts(1, 10))}}},
        ImportCase{"ExactlyOnePageGivesASecondEmptyPage", false, numbered_lines(64), "", "", "SALES", "",
                   {{'C', "SALES001.WDF", full_page()}, {'C', "SALES002.WDF", page({})}}},
        ImportCase{"SixtyFiveLines", false, numbered_lines(65), "", "", "P", "",
                   {{'C', "P001.WDF", full_page()}, {'C', "P002.WDF", page({"line 65"})}}},
        ImportCase{"FirstLineIsTheMarker", false, "\f\nafter\n", "", "", "M", "",
                   {{'C', "M001.WDF", page({})}, {'C', "M002.WDF", page({"after"})}}},
        ImportCase{"TwoMarkersInARow", false, "one\n\f\n\f\ntwo\n", "", "", "M", "",
                   {{'C', "M001.WDF", page({"one"})}, {'C', "M002.WDF", page({})}, {'C', "M003.WDF", page({"two"})}}},
        ImportCase{"FormFeedLineIsDroppedWithItsText", false, "one\n\fheading\ntwo\n", "", "", "M", "",
                   {{'C', "M001.WDF", page({"one"})}, {'C', "M002.WDF", page({"two"})}}},
        ImportCase{"CaretLIsATwoCharacterMarker", false, "one\n\fstays\n^L end\n^\ntwo\n", "", "", "M", "^L",
                   {{'C', "M001.WDF", page({"one", "\fstays"})}, {'C', "M002.WDF", page({"^", "two"})}}},
        ImportCase{"PrefixIsCutToFiveCharacters", false, "x\n", "", "", "REPORTS", "",
                   {{'C', "REPOR001.WDF", page({"x"})}}},
        ImportCase{"DriveDestinationGetsABackslash", false, "x\n", "", "A:", "S", "",
                   {{'A', "S001.WDF", page({"x"})}}},
        ImportCase{"LongLinesAreReadInPieces", false,
                   std::string(131, 'a') + "\n" + std::string(131, 'b') + "cd\nlast without newline", "", "", "L", "",
                   {{'C', "L001.WDF",
                     page({std::string(131, 'a'), std::string(131, 'b'), "cd", "last without newline"})}}},
        ImportCase{"CrLfTextAndCtrlZ", false, "one\r\ntwo\r\n\x1Aignored\r\n", "", "", "Z", "",
                   {{'C', "Z001.WDF", page({"one", "two"})}}},
        ImportCase{"ColumnsBecomeTabs", true, "Jan    10\n x\n  x\n\nName  Qty   Price\n", "", "", "COL", "",
                   {{'C', "COL001.WDF", page({"\tJan\t10", " x", "\tx", "\t", "\tName\tQty\tPrice"})}}},
        ImportCase{"PlainVariantKeepsBlanks", false, "Jan    10\n", "", "", "COL", "",
                   {{'C', "COL001.WDF", page({"Jan    10"})}}}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.label); });

// A full template of 375 lines. Its 55 general lines carry the tag and their number; its 320 body
// lines are worded unlike any imported text, so one that slipped into a page would show.
std::string template_text(const std::string& tag) {
    std::string text;
    for (int i = 1; i <= 55; ++i) text += tag + " general " + std::to_string(i) + "\r\n";
    for (int i = 56; i <= 375; ++i) text += "template body " + std::to_string(i) + "\r\n";
    return text;
}

TEST(ImportTemplate, EveryPageStartsWithTheTemplatesGeneralLines) {
    Drives drives;
    // 70 lines make two pages, 64 and 6, so the general lines are also checked on a page after the
    // first.
    write_host_file(drives.c.path() / "IN.TXT", numbered_lines(70));
    write_host_file(drives.c.path() / "PLAN.WDF", template_text("plan"));
    ProgramRun run = run_program(WORDIMP_PROGRAM, {}, drives.environment(), answers("IN.TXT", "PLAN", "", "T", ""));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"T001.WDF", "T002.WDF"}) {
        std::vector<std::string> lines = crlf_lines(read_host_file(find_ignoring_case(drives.c.path(), name)));
        ASSERT_EQ(lines.size(), 375u) << name;
        for (int i = 0; i < 55; ++i) EXPECT_EQ(lines[size_t(i)], "plan general " + std::to_string(i + 1)) << name;
    }
    // The last page has 58 entries without text. They must be blank, not filled from the
    // template's body.
    EXPECT_EQ(body_texts(crlf_lines(read_host_file(find_ignoring_case(drives.c.path(), "T002.WDF")))),
              page(numbered_texts(65, 70)));
}

// The counterpart of the test above: the 55 general lines are still written, as empty lines, so
// the body starts at the same index with or without a template.
TEST(ImportTemplate, WithoutTemplateTheGeneralLinesAreEmpty) {
    Drives drives;
    write_host_file(drives.c.path() / "IN.TXT", "x\n");
    ProgramRun run = run_program(WORDIMP_PROGRAM, {}, drives.environment(), answers("IN.TXT", "", "", "E", ""));
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = crlf_lines(read_host_file(find_ignoring_case(drives.c.path(), "E001.WDF")));
    ASSERT_EQ(lines.size(), 375u);
    for (int i = 0; i < 55; ++i) EXPECT_EQ(lines[size_t(i)], "") << "line " << i + 1;
}

// The expected text is the whole of standard error, with the program's name and the newline, so a
// second message would fail the case.
struct ErrorCase {
    const char* label;
    bool columns;
    std::string answers;
    std::string expected_err;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.label; }

class ImportError : public ::testing::TestWithParam<ErrorCase> {};

// The two template files are there in every case, so the page files on C must be exactly those two
// afterwards.
TEST_P(ImportError, StopsWithItsMessageAndWritesNothing) {
    const ErrorCase& c = GetParam();
    Drives drives;
    write_host_file(drives.c.path() / "IN.TXT", "x\n");
    write_host_file(drives.c.path() / "PLAN.WDF", template_text("plan"));
    write_host_file(drives.c.path() / "SHORT.WDF", "only\r\nthree\r\nlines\r\n");
    ProgramRun run = run_program(program(c.columns), {}, drives.environment(), c.answers);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.expected_err);
    EXPECT_EQ(drives.wdf_names('C'), (std::vector<std::string>{"PLAN.WDF", "SHORT.WDF"}));
}

// The first two cases give a single newline, so the message must come before a second question
// would run into the end of input. Each length case goes one past its limit: 50 characters for 49,
// 46 for 45, 49 for 48. A template name of 45 with ".wdf" makes 49. In the last case each answer
// is within its limit but the joined path is not: 3 + 40 + 1 + 12 = 56 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportError,
    ::testing::Values(
        ErrorCase{"EmptyTextName", false, "\n", "wordimp: input file name must be supplied\n"},
        ErrorCase{"EmptyTextNameColumns", true, "\n", "wordimpc: input file name must be supplied\n"},
        ErrorCase{"MissingText", false, answers("NONE.TXT", "", "", "S", ""), "wordimp: can't open input file NONE.TXT\n"},
        ErrorCase{"TemplateExtensionIsAlwaysAppended", false, answers("IN.TXT", "PLAN.WDF", "", "S", ""),
                  "wordimp: can't open template file PLAN.WDF.wdf\n"},
        ErrorCase{"MissingTemplateColumns", true, answers("IN.TXT", "NONE", "", "S", ""),
                  "wordimpc: can't open template file NONE.wdf\n"},
        ErrorCase{"ShortTemplate", false, answers("IN.TXT", "SHORT", "", "S", ""),
                  "wordimp: template file SHORT.wdf has fewer than 55 lines\n"},
        ErrorCase{"MissingDestination", false, answers("IN.TXT", "", "C:\\NODIR", "S", ""),
                  "wordimp: can't open output file C:\\NODIR\\S001.wdf\n"},
        ErrorCase{"TextNameTooLong", false, answers(std::string(50, 'N'), "", "", "S", ""),
                  "wordimp: input file name longer than 49 characters\n"},
        ErrorCase{"TemplateNameTooLong", false, answers("IN.TXT", std::string(46, 'T'), "", "S", ""),
                  "wordimp: template file name longer than 45 characters\n"},
        ErrorCase{"DestinationTooLong", false, answers("IN.TXT", "", std::string(49, 'D'), "S", ""),
                  "wordimp: destination longer than 48 characters\n"},
        ErrorCase{"MarkerTooLong", false, answers("IN.TXT", "", "", "S", std::string(50, 'M')),
                  "wordimp: end-of-page marker longer than 49 characters\n"},
        ErrorCase{"OutputPathTooLong", false, answers("IN.TXT", "", "C:\\" + std::string(40, 'D'), "SALES", ""),
                  "wordimp: output file name C:\\" + std::string(40, 'D') +
                      "\\SALES001.wdf longer than 49 characters\n"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.label); });

// A full disk under a chart the first page replaces: the chart stays as it
// was, with nothing beside it.
TEST(ImportOverAChart, AFullDiskLeavesTheChartAsItWas) {
    Drives drives;
    write_host_file(drives.c.path() / "IN.TXT", "x\n");
    const std::string chart = template_text("sales001");
    write_host_file(drives.c.path() / "SALES001.WDF", chart);
    std::vector<std::pair<std::string, std::string>> environment = drives.environment();
    // Even a blank page takes 750 bytes, 375 times CR LF, so a disk that fills after 500 fails
    // within the first page.
    environment.emplace_back("VRX_FAULTS", "C:full-after=500");
    ProgramRun run = run_program(WORDIMP_PROGRAM, {}, environment, answers("IN.TXT", "", "", "SALES", ""));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "wordimp: can't write output file SALES001.wdf\n");
    // A plain comparison keeps a failure from printing both 375-line texts.
    EXPECT_TRUE(read_host_file(drives.c.path() / "SALES001.WDF") == chart) << "the chart was changed";
    // Lists every file, not only charts, so a leftover temporary or backup file fails the test.
    EXPECT_EQ(upper_names(drives.c.path()), (std::vector<std::string>{"IN.TXT", "SALES001.WDF"}));
}

TEST(ImportDialogue, AsksItsQuestionsOnStandardOutput) {
    Drives drives;
    write_host_file(drives.c.path() / "IN.TXT", "x\n");
    ProgramRun run = run_program(WORDIMP_PROGRAM, {}, drives.environment(), answers("IN.TXT", "", "", "SALES", ""));
    ASSERT_EQ(run.status, 0) << run.err;
    // The run-time writes standard output in text mode, CR LF, which reaches
    // a Linux console as LF.
    EXPECT_EQ(run.out.substr(0, 13), "\n\n\nWORDIMP  -");
    EXPECT_NE(run.out.find("REL: 10-20-86\n\nThis program will convert"), std::string::npos);
    // The answers come through a pipe and are not echoed, so the five questions follow each other
    // on one line.
    EXPECT_NE(run.out.find("imported.\n\n\nEnter name of text file to be imported: "
                           "Enter name of template WDF file (CR for no template): "
                           "Enter destination drive or directory: "
                           "Enter prefix for WDF files (5 char max): "
                           "Enter end-of-page marker (^L): "
                           "Opening output file SALES001.wdf\n"),
              std::string::npos)
        << run.out;
}

// Standard output to a pipe holds its text back, yet every question is
// out before its answer is waited for.
TEST(ImportDialogue, TheFirstQuestionIsAskedBeforeAnyAnswerComes) {
    Drives drives;
    write_host_file(drives.c.path() / "IN.TXT", "x\n");
    // run_program holds the input back until it has read the question. Were the question still in
    // the program's buffer, both sides would wait until the 20-second limit and the status check
    // would fail.
    ProgramRun run = run_program(WORDIMP_PROGRAM, {}, drives.environment(), answers("IN.TXT", "", "", "SALES", ""),
                                 std::chrono::seconds(20), "Enter name of text file to be imported: ");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(drives.wdf_names('C').size(), 1u);
}

// Standard output and error into one file: every page told before the
// message of the write that failed, as they happened.
TEST(ImportDialogue, OutputAndErrorsInOneFileKeepTheirOrder) {
    Drives drives;
    write_host_file(drives.c.path() / "IN.TXT", numbered_lines(64 * 4));
    std::vector<std::pair<std::string, std::string>> environment = drives.environment();
    // Pages 1 to 3 take 1189, 1227 and 1262 bytes: 750 for line ends, the rest text. Two pages
    // make 2416 and three 3678, so a limit of 3000 falls inside the third.
    environment.emplace_back("VRX_FAULTS", "C:full-after=3000");
    // The shell receives the program's path as $0, joins standard error to standard output, and is
    // replaced by the program through exec, so the status is the program's own.
    ProgramRun run = run_program("/bin/sh", {"-c", "exec \"$0\" 2>&1", WORDIMP_PROGRAM}, environment,
                                 answers("IN.TXT", "", "", "SALES", ""));
    EXPECT_EQ(run.status, 1);
    const size_t tail = run.out.find("Opening output file SALES001.wdf\n");
    ASSERT_NE(tail, std::string::npos) << run.out;
    // Compares everything from the first announcement to the end, so a message out of place or a
    // fourth page fails.
    EXPECT_EQ(run.out.substr(tail), "Opening output file SALES001.wdf\nOpening output file SALES002.wdf\n"
                                    "Opening output file SALES003.wdf\nwordimp: can't write output file SALES003.wdf\n");
}

// Ctrl-D at a terminal, or wordimp </dev/null: the input ends before the
// question is answered, and standard error says so.
TEST(ImportDialogue, EndOfInputAtAnyQuestionEndsWithStatusOneAMessageAndNothingWritten) {
    // The first four of the five answers; the marker is never given, so even the longest input
    // ends one question early.
    const std::vector<std::string> given{"IN.TXT\n", "\n", "\n", "SALES\n"};
    // Ten runs, five for each program. Run 7 is past 4, so it is wordimpc, and 7 % 5 = 2 gives it
    // the first two answers.
    for (size_t run_case = 0; run_case < 2 * (given.size() + 1); ++run_case) {
        const bool columns = run_case > given.size();
        const size_t answered = run_case % (given.size() + 1);
        const std::string name = columns ? "wordimpc" : "wordimp";
        SCOPED_TRACE(name + ", answers given: " + std::to_string(answered));
        Drives drives;
        write_host_file(drives.c.path() / "IN.TXT", "x\n");
        std::string input;
        for (size_t i = 0; i < answered; ++i) input += given[i];
        ProgramRun run = run_program(program(columns), {}, drives.environment(), input);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, name + ": input ended before all questions were answered\n");
        // The output directory must stay free of pages even when just the marker is missing.
        EXPECT_TRUE(drives.wdf_names('C').empty());
        // The unanswered question's line is ended, so the shell's prompt
        // starts on a line of its own.
        ASSERT_FALSE(run.out.empty());
        EXPECT_EQ(run.out.substr(run.out.size() - 3), ": \n");
    }
}

// Typed without Enter, then Ctrl-D twice: the answer counts, and the
// message after it starts on a line of its own.
TEST(ImportDialogue, AnAnswerEndedByTheEndOfInputClosesItsLine) {
    Drives drives;
    // The name has no newline and no such file exists, so the message about the file shows that
    // the unfinished line was taken as an answer.
    ProgramRun run = run_program(WORDIMP_PROGRAM, {}, drives.environment(), "NONE.TXT");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "wordimp: can't open input file NONE.TXT\n");
    // "imported: \n" is 11 characters; the assertion keeps the start of the substring from
    // wrapping on shorter output.
    ASSERT_GE(run.out.size(), 11u);
    EXPECT_EQ(run.out.substr(run.out.size() - 11), "imported: \n");
}

// One marker line per page: a text of n markers asks for n + 1 pages.
std::string marker_lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\f\n";
    return text;
}

TEST(ImportPageLimit, Page999IsWritten) {
    Drives drives;
    // 998 marker lines close 998 pages, which puts "last" on page 999, the highest number that
    // three digits can name.
    write_host_file(drives.c.path() / "IN.TXT", marker_lines(998) + "last\n");
    ProgramRun run = run_program(WORDIMP_PROGRAM, {}, drives.environment(), answers("IN.TXT", "", "", "P", ""));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(drives.wdf_names('C').size(), 999u);
    EXPECT_EQ(body_texts(crlf_lines(read_host_file(find_ignoring_case(drives.c.path(), "P999.WDF")))), page({"last"}));
}

// 999 marker lines fill the numbers up to 999 and ask for one more page, with no text for it. The
// request alone must stop the program with status 1.
TEST(ImportPageLimit, A1000thPageStopsTheProgramEvenWhenEmpty) {
    for (bool columns : {false, true}) {
        Drives drives;
        write_host_file(drives.c.path() / "IN.TXT", marker_lines(999));
        ProgramRun run = run_program(program(columns), {}, drives.environment(), answers("IN.TXT", "", "", "P", ""));
        EXPECT_EQ(run.status, 1);
        // The two programs differ in the capital of "Too", and the comparison is exact, so the
        // messages can't be merged into one.
        EXPECT_EQ(run.err, columns ? "wordimpc: too many pages in source document!\n"
                                   : "wordimp: Too many pages in source document!\n");
        // Pages written before the stop stay on the drive; this failure doesn't undo them.
        EXPECT_EQ(drives.wdf_names('C').size(), 999u);
        EXPECT_TRUE(find_ignoring_case(drives.c.path(), "P1000.WDF").empty());
    }
}

}  // namespace
}  // namespace vrx::test
