// Key scripts: what each piece of text types, and the errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/frontend/key_script.h"

namespace vrx::machine {
namespace {

using Kind = KeyScriptItem::Kind;

// Feeds short scripts to the parser and compares the items or the error text that come back.
// Scripts made only of keys are reduced by words_of to their BIOS words, while breaks, dumps and
// diskette changes are compared as items. Mistakes are matched by message, including line and
// column. The last test goes through a real temporary file to cover reading and the path in front
// of the error.
std::vector<uint16_t> words_of(const KeyScript& script) {
    std::vector<uint16_t> words;
    for (const KeyScriptItem& item : script.items) {
        // This check does not stop the test: an item of another kind is reported and its word is
        // still added, so the list comparison runs as well.
        EXPECT_EQ(item.kind, Kind::key);
        words.push_back(item.bios_word);
    }
    return words;
}

TEST(KeyScript, TextAndNamesBecomeKeys) {
    struct Case { const char* script; std::vector<uint16_t> words; };
    // In "<lt>>" the second '>' stands outside a name and is typed as 0x343E. The script with line
    // ends gives fifteen words, one for each letter and space and none for CR or LF.
    const Case table[] = {
        {"", {}},
        {"ab", {0x1E61, 0x3062}},
        {"A b", {0x1E41, 0x3920, 0x3062}},
        {"<Enter>", {0x1C0D}},
        {"x<F10><S-F10><C-F10><A-F10>", {0x2D78, 0x4400, 0x5D00, 0x6700, 0x7100}},
        {"<A-x><a-X><C-c>", {0x2D00, 0x2D00, 0x2E03}},
        {"<S-Tab><Tab>\t", {0x0F00, 0x0F09, 0x0F09}},
        {"<Esc><Bs><Up><Down><Left><Right>", {0x011B, 0x0E08, 0x4800, 0x5000, 0x4B00, 0x4D00}},
        {"<Home><End><PgUp><PgDn><Ins><Del>", {0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300}},
        {"<C-Left><C-Right><C-Home><C-End><C-PgUp><C-PgDn>", {0x7300, 0x7400, 0x7700, 0x7500, 0x8400, 0x7600}},
        {"<lt>>", {0x333C, 0x343E}},
        {"line one\nline\r\ntwo", {0x266C, 0x1769, 0x316E, 0x1265, 0x3920, 0x186F, 0x316E, 0x1265,
                                   0x266C, 0x1769, 0x316E, 0x1265, 0x1474, 0x1177, 0x186F}},
        {"<Down*3>", {0x5000, 0x5000, 0x5000}},
        {"<lt*2>", {0x333C, 0x333C}},
        {"<# go to the end><End>", {0x4F00}},
        {"é░", {0x0082, 0x00B0}},  // typed as their code page bytes
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.script);
        KeyScript script = parse_key_script(c.script);
        // Asserted because the words of a script that failed to parse would only add a misleading
        // second failure.
        ASSERT_TRUE(script.ok()) << script.error;
        EXPECT_EQ(words_of(script), c.words);
    }
}

TEST(KeyScript, BreakAndDumpAreItemsInOrder) {
    KeyScript script = parse_key_script("a<Break>b<dump><DUMP*2>");
    ASSERT_TRUE(script.ok()) << script.error;
    // Items are compared whole, so the drive and diskette left out here must also be empty in the
    // result. DUMP*2 adds two separate items, not one with a count.
    std::vector<KeyScriptItem> expected = {
        {Kind::key, 0x1E61}, {Kind::ctrl_break, 0}, {Kind::key, 0x3062}, {Kind::dump, 0}, {Kind::dump, 0}, {Kind::dump, 0}};
    EXPECT_EQ(script.items, expected);
}

TEST(KeyScript, DiskChangesNameADriveAndADiskette) {
    KeyScript script = parse_key_script("x<disk a:Drivers1><DISK B:2>");
    ASSERT_TRUE(script.ok()) << script.error;
    // The size has to be right before the items are indexed below, so a mismatch ends the test
    // here.
    ASSERT_EQ(script.items.size(), 3u);
    EXPECT_EQ(script.items[0], (KeyScriptItem{Kind::key, 0x2D78}));
    EXPECT_EQ(script.items[1].kind, Kind::diskette);
    EXPECT_EQ(script.items[1].drive, 'A');
    // The drive letter is raised to upper case, but the diskette name keeps the case it was
    // written in.
    EXPECT_EQ(script.items[1].diskette, "Drivers1");
    EXPECT_EQ(script.items[2].drive, 'B');
    EXPECT_EQ(script.items[2].diskette, "2");
    // These break the form one way each: no colon, nothing after the colon, a digit as the drive,
    // and two letters before the colon.
    for (const char* bad : {"<disk a>", "<disk a:>", "<disk 1:x>", "<disk ab:x>"}) {
        KeyScript failed = parse_key_script(bad);
        EXPECT_NE(failed.error.find("is not <disk LETTER:DISKETTE>"), std::string::npos) << bad << ": " << failed.error;
    }
}

TEST(KeyScript, ErrorsSayWhereAndWhat) {
    struct Case { const char* script; const char* error; };
    // "<Down*1000>" parses as a number and then fails the limit, while "<Down*>" fails because no
    // digit leaves the count at 0. In the line with "é" the column is 2 although the letter takes
    // two bytes.
    const Case table[] = {
        {"<F13>", "line 1, column 1: unknown key name <F13>"},
        {"ab\ncd<Entr>", "line 2, column 3: unknown key name <Entr>"},
        {"é<Foo>", "line 1, column 2: unknown key name <Foo>"},
        {"<>", "line 1, column 1: unknown key name <>"},
        {"x<Enter", "line 1, column 2: '<' without a closing '>'"},
        {"<Enter\n>", "line 1, column 1: '<' without a closing '>'"},
        {"<Down*0>", "line 1, column 1: bad repeat count in <Down*0>"},
        {"<Down*1000>", "line 1, column 1: bad repeat count in <Down*1000> (1 to 999)"},
        {"<Down*x>", "bad repeat count"},
        {"<Down*>", "bad repeat count"},
        {"a\x01", "line 1, column 2: no key types U+0001"},
        {"€", "line 1, column 1: no key types \"€\" (U+20AC)"},
        {"ok\n\xff", "line 2, column 1: the text is not valid UTF-8"},
        {"\xc3", "line 1, column 1: the text is not valid UTF-8"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.script);
        KeyScript script = parse_key_script(c.script);
        EXPECT_FALSE(script.ok());
        // A search rather than an equality test, so a row may give just the part of the message
        // that matters to it.
        EXPECT_NE(script.error.find(c.error), std::string::npos) << script.error;
    }
}

TEST(KeyScript, LoadNamesTheFile) {
    auto path = std::filesystem::temp_directory_path() /
                ("vrx-keys-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    // The unnamed stream closes at the end of the statement, so the text is in the file before it
    // is loaded. The later write replaces this content.
    std::ofstream(path) << "dir\n<Entr>";
    KeyScript bad = load_key_script(path.string());
    EXPECT_EQ(bad.error, path.string() + ": line 2, column 1: unknown key name <Entr>");
    std::ofstream(path) << "dir\n<Enter>";
    // Three letters and Enter make four items; the line end between them adds none.
    EXPECT_EQ(load_key_script(path.string()).items.size(), 4u);
    std::filesystem::remove(path);
    // With the file removed the open fails, and the error comes from the loader itself, with no
    // line or column.
    KeyScript missing = load_key_script(path.string());
    EXPECT_NE(missing.error.find("cannot read key script " + path.string()), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace vrx::machine
