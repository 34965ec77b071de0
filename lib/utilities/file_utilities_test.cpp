// Tests of the file utilities: destination names, copying (onto a fresh
// diskette, stopped by a break, onto itself, over existing files),
// erasing, renaming and the printout of the list.
#include "lib/utilities/file_utilities.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "lib/forms/file_list_test_fixture.h"
#include "lib/files/file_names.h"

namespace vrx {
namespace {

class FileUtilitiesTest : public test::FileListTest {
protected:
    FileUtilitiesTest() { ctx.files.data_directory = "c:\\data\\"; }

    // The files of c:\data\ in the list, sorted by name, the named ones marked.
    void list_data(std::vector<std::string> marked_names) {
        clear_file_list(ctx);
        build_file_list(ctx, "c:\\data\\*.*");
        sort_file_list(ctx, sort_key::name, sort_key::type);
        for (uint16_t n = 1; n <= ctx.file_list.count; ++n) {
            FileEntry* entry = file_list_entry(ctx, n);
            std::string full = std::string(entry->name) + "." + entry->ext;
            entry->marked = std::find(marked_names.begin(), marked_names.end(), full) != marked_names.end();
        }
    }
    bool seen_text(std::string_view text) const {
        return std::any_of(seen.begin(), seen.end(), [&](const std::string& row) { return row.find(text) != std::string::npos; });
    }
    // The host path of a DOS file, its name matched without regard to case
    // (DOS may have created it in either).
    std::string host_file(std::string_view drive, std::string_view path) const {
        std::filesystem::path wanted(path);
        std::filesystem::path folder = tm.host_path(drive, wanted.parent_path().string());
        std::error_code error;
        for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
            std::string a = item.path().filename().string(), b = wanted.filename().string();
            if (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                    return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
                }))
                return item.path().string();
        }
        return {};
    }
    time_t host_mtime(std::string_view drive, std::string_view path) const {
        struct stat st {};
        return ::stat(host_file(drive, path).c_str(), &st) == 0 ? st.st_mtime : 0;
    }
    // The contents, or "<missing>"; a long file shown by its size.
    std::string host(std::string_view drive, std::string_view path) const {
        std::string found = host_file(drive, path);
        if (found.empty()) return "<missing>";
        std::ifstream in(found, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 40 ? std::to_string(text.size()) + " bytes" : text;
    }
};

struct TargetCase {
    std::string source;
    std::string pattern;
    bool for_copy;
    int result;
    std::string name;  // the destination; the source again when refused
};

class TargetNameTest : public FileUtilitiesTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetNameTest, MakesTheDestinationFromTheSpecification) {
    file("C", "data/plan.pal");
    tm.write_host_file("A", "keep.txt", "x");
    const TargetCase& c = GetParam();
    std::string name = c.source;
    EXPECT_EQ(target_name(ctx, name, c.pattern, c.for_copy), c.result)
        << c.pattern << (c.for_copy ? " copy" : " rename");
    EXPECT_EQ(name, c.name) << c.pattern << (c.for_copy ? " copy" : " rename");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetNameTest,
    ::testing::Values(TargetCase{"c:\\data\\plan.pal", "*.bak", true, 1, "c:\\data\\plan.bak"},
                      TargetCase{"c:\\data\\plan.pal", "new", true, 1, "c:\\data\\new."},
                      TargetCase{"c:\\data\\plan.pal", "a:\\", true, 1, "a:\\plan.pal"},
                      TargetCase{"c:\\data\\plan.pal", "a:", true, 1, "a:plan.pal"},
                      TargetCase{"c:\\data\\plan.pal", "c:", true, 1, "c:\\data\\plan.pal"},
                      TargetCase{"c:\\data\\plan.pal", "", true, 1, "c:\\data\\plan.pal"},
                      TargetCase{"c:\\data\\plan.pal", "a:\\p?an?.*", true, 1, "a:\\plan?.pal"},
                      TargetCase{"c:\\data\\plan.pal", "??an2", false, 1, "plan2."},
                      TargetCase{"c:\\data\\plan.pal", "*.bak", false, 1, "plan.bak"},
                      TargetCase{"c:\\data\\plan.pal", "a:", false, 0, "c:\\data\\plan.pal"},
                      TargetCase{"c:\\data\\plan.pal", "a:\\", false, 0, "c:\\data\\plan.pal"},
                      TargetCase{"c:\\data\\plan.pal", "toolongname", true, 0, "c:\\data\\plan.pal"}));

TEST_F(FileUtilitiesTest, CopyOntoAFullDisketteStartsTheFileAgainOnANewOne) {
    const std::string contents(10000, 'p');
    file("C", "data/plan.pal", 1987, 3, 5, 13, 7, contents);
    list_data({"plan.pal"});
    tm->dos.faults('A').full_after_bytes = 5000;
    tm.on_wait([&](test::TestMachine& t) {
        seen.push_back(trimmed(23));
        if (seen.back().starts_with("Insufficient room on disk")) {
            t.keys("Y");
        } else if (seen.back().starts_with("Insert new diskette, press any key")) {
            tm->dos.faults('A').full_after_bytes.reset();  // the fresh diskette
            t.keys(" ");
        } else {
            ADD_FAILURE() << "unexpected wait\n" << t.screen();
            t.keys("<Esc>");
        }
    });
    copy_marked_files(ctx, "a:\\");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(host("A", "PLAN.PAL"), "10000 bytes");
    EXPECT_EQ(host_mtime("A", "PLAN.PAL"), host_mtime("C", "data/plan.pal"));
    EXPECT_EQ(trimmed(23), "");
}

TEST_F(FileUtilitiesTest, NoToAFullDiskDeletesThePartCopyAndGoesOnWithTheNextFile) {
    file("C", "data/big.pal", 1987, 3, 5, 13, 7, std::string(9000, 'b'));
    file("C", "data/small.pal", 1987, 3, 5, 13, 7, "s");
    list_data({"big.pal", "small.pal"});
    tm->dos.faults('A').full_after_bytes = 5000;
    tm.on_wait([&](test::TestMachine& t) {
        seen.push_back(trimmed(23));
        tm->dos.faults('A').full_after_bytes.reset();  // room again for the small file
        t.keys(seen.size() == 1 ? "N" : "<Esc>");
    });
    copy_marked_files(ctx, "a:\\");
    EXPECT_EQ(seen, std::vector<std::string>{"Insufficient room on disk, insert new disk to continue? (Y or N)"});
    EXPECT_EQ(host("A", "BIG.PAL"), "<missing>");
    EXPECT_EQ(host("A", "SMALL.PAL"), "s");
}

TEST_F(FileUtilitiesTest, ABreakDuringACopyDeletesThePartCopyAndEndsTheCommand) {
    file("C", "data/big.pal", 1987, 3, 5, 13, 7, std::string(9000, 'b'));
    file("C", "data/small.pal", 1987, 3, 5, 13, 7, "s");
    list_data({"big.pal", "small.pal"});
    tm->dos.faults('A').full_after_bytes = 5000;
    // The key that follows the new diskette is ESC typed ahead, seen between
    // the chunks of the second attempt.
    steps({"Y", " <Esc>"});
    copy_marked_files(ctx, "a:\\");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "Insert new diskette, press any key");
    EXPECT_EQ(host("A", "BIG.PAL"), "<missing>");
    EXPECT_EQ(host("A", "SMALL.PAL"), "<missing>");
}

TEST_F(FileUtilitiesTest, CopyOntoItselfIsRefusedAndLeavesTheFile) {
    file("C", "data/plan.pal", 1987, 3, 5, 13, 7, "original");
    list_data({"plan.pal"});
    steps({"Y", " "});  // overwrite: yes; then the refusal waits for a key
    copy_marked_files(ctx, "c:\\data\\");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "c:\\data\\plan.pal already exists, overwrite?  (Y or N)");
    EXPECT_NE(seen[1].find("File cannot be copied onto itself"), std::string::npos);
    EXPECT_EQ(host("C", "data/plan.pal"), "original");
}

TEST_F(FileUtilitiesTest, OverwriteQuestionYesCopiesNoSkipsEscEndsTheCopy) {
    for (std::string name : {"one", "three", "two"}) {
        file("C", "data/" + name + ".pal", 1987, 3, 5, 13, 7, "new");
        tm.write_host_file("A", name + ".pal", "old");
    }
    file("C", "data/zzz.pal", 1987, 3, 5, 13, 7, "new");  // not on A: would go unasked
    list_data({"one.pal", "three.pal", "two.pal", "zzz.pal"});  // in this order
    tm.on_wait([this, i = 0](test::TestMachine& t) mutable {
        seen.push_back(trimmed(23));
        t.keys(i == 0 ? "Y" : i == 1 ? "N" : "<Esc>");
        ++i;
    });
    copy_marked_files(ctx, "a:\\");
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(host("A", "ONE.PAL"), "new");
    EXPECT_EQ(host("A", "THREE.PAL"), "old");
    EXPECT_EQ(host("A", "TWO.PAL"), "old");
    EXPECT_EQ(host("A", "ZZZ.PAL"), "<missing>");
}

TEST_F(FileUtilitiesTest, EraseDeletesOnlyTheMarkedFiles) {
    file("C", "data/plan.pal");
    file("C", "data/work.pal");
    list_data({"work.pal"});
    erase_marked_files(ctx);
    EXPECT_EQ(host("C", "data/plan.pal"), "x");
    EXPECT_EQ(host("C", "data/work.pal"), "<missing>");
}

struct RenameCase {
    std::string pattern;
    std::string renamed;  // host name afterwards; empty: nothing renamed
};

class RenameTest : public FileUtilitiesTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTest, RenamesTheMarkedFileOrRefusesTheSpecification) {
    const RenameCase& c = GetParam();
    file("C", "data/plan.pal");
    file("C", "data/work.pal");
    tm.write_host_file("C", "data/sub/keep.txt", "x");
    list_data({"plan.pal", "work.pal"});
    if (c.renamed.empty()) steps({" ", " "});  // one refusal for each marked file
    rename_marked_files(ctx, c.pattern);
    if (c.renamed.empty()) {
        ASSERT_EQ(seen.size(), 2u) << c.pattern;
        for (const std::string& row : seen) EXPECT_NE(row.find("Invalid file specification"), std::string::npos);
        EXPECT_EQ(host("C", "data/plan.pal"), "x");
        EXPECT_EQ(host("C", "data/work.pal"), "x");
    } else {
        EXPECT_EQ(host("C", "data/plan.pal"), "<missing>") << c.pattern;
        EXPECT_EQ(host("C", "data/" + c.renamed), "x") << c.pattern;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenameTest,
                         ::testing::Values(RenameCase{"a:", ""}, RenameCase{"c:\\data\\sub", ""},
                                           RenameCase{"*.bak", "PLAN.BAK"}, RenameCase{"??an2", "PLAN2.PAL"}));

TEST_F(FileUtilitiesTest, RenameToANewNameKeepsTheExtension) {
    file("C", "data/plan.pal");
    list_data({"plan.pal"});
    rename_marked_files(ctx, "new");
    EXPECT_EQ(host("C", "data/NEW.PAL"), "x");
}

TEST_F(FileUtilitiesTest, PrintoutOf120EntriesHasThreeHeadedPages) {
    add_entries(120);
    ctx.file_list.list_directory = "c:\\data\\";
    start_printing(ctx);
    print_file_list(ctx);
    const std::string& out = tm.printer_output();
    const std::string heading = "\r\n\r\n\r\n       DIRECTORY: c:\\data\\\r\n\r\n"
                                "       Filename   Ext           Type              Size         Date       Time\r\n"
                                "       --------   ---   ---------------------   --------   -----------   ------\r\n";
    ASSERT_TRUE(out.starts_with(heading));
    std::vector<std::string> pages;
    for (size_t at = 0, ff; (ff = out.find('\f', at)) != std::string::npos; at = ff + 1)
        pages.push_back(out.substr(at, ff - at));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(out.ends_with("\f"));
    const std::vector<size_t> entries_per_page = {55, 55, 10};
    for (size_t p = 0; p < 3; ++p) {
        EXPECT_TRUE(pages[p].starts_with(heading)) << "page " << p + 1;
        size_t lines = 0;
        for (size_t at = 0; (at = pages[p].find("\r\n       f1", at)) != std::string::npos; ++at) ++lines;
        EXPECT_EQ(lines, entries_per_page[p]) << "page " << p + 1;
    }
    EXPECT_NE(pages[2].find("       f1120      pal   palette"), std::string::npos);
}

TEST_F(FileUtilitiesTest, EscDuringAPrintoutSendsOneFormFeedAndNothingMore) {
    add_entries(120);
    start_printing(ctx);
    tm.keys("<Esc>");
    print_file_list(ctx);
    EXPECT_EQ(tm.printer_output(), "\f");
    EXPECT_EQ(ctx.output.output_abort, 1);
}

TEST_F(FileUtilitiesTest, ConfirmPrintingWaitsForEnterOrEsc) {
    struct Case {
        std::string keys;
        int result;
    };
    for (const Case& c : {Case{"<wait>x<Esc>", 0}, Case{"<wait><F10><Enter>", 1}}) {
        ctx.output.output_abort = 1;  // left over from an aborted printout
        tm.keys(c.keys);
        EXPECT_EQ(confirm_printing(ctx), c.result) << c.keys;
        EXPECT_EQ(ctx.output.output_abort, c.result ? 0 : 1) << c.keys;
        EXPECT_EQ(trimmed(23), c.result ? "Printing ..." : "") << c.keys;
    }
}

}  // namespace
}  // namespace vrx
