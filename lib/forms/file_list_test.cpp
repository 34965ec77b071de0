// The file list: building it from the find, sorting, the entry line, the
// box, scrolling and marking.
#include "lib/output/printing.h"
#include "lib/forms/file_list.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "lib/forms/file_list_test_fixture.h"
#include "lib/keys/key_codes.h"
#include "tests/harness/joined.h"

namespace vrx {
namespace {

using test::FileListTest;

// BIOS key codes with the scan code in the high byte and zero in the low one. They must equal
// key::f7 and key::f8, or list_key would ignore them.
constexpr uint16_t f7 = 0x4100, f8 = 0x4200;

// Date and time are in the packed DOS form, and a size of -1 makes the entry a directory.
struct LineCase {
    const char* name;
    const char* ext;
    uint16_t date, time;
    int32_t size;
    const char* line;
};

// Compares whole lines, so a field of the wrong width fails as well as a wrong value. The
// eight-digit size is the widest that fits its column, and the empty extension must still take up
// its three places.
TEST(EntryLine, FormatsEveryField) {
    const LineCase cases[] = {
        // 5 March 1987, 13:07
        {"plan", "pal", 0x0E65, 0x68E5, 1234,
         "plan       pal   palette                     1234    5-Mar-1987    1:07p"},
        // 00:30 is 12:30a; noon is 12:00p
        {"early", "bwd", 0x0E65, 0x03C0, 0,
         "early      bwd   backup file                    0    5-Mar-1987   12:30a"},
        {"noon", "$", 0x0E65, 0x6000, 5,
         "noon       $     DOS or system file             5    5-Mar-1987   12:00p"},
        {"sub", "", 0x1CBF, 0xBF7D, -1,
         "sub              DOS or system file      <DIR>      31-May-1994   11:59p"},
        // month 0
        {"zero", "wdf", 0x0001, 0x0000, 99999999,
         "zero       wdf   word definition         99999999    1-000-1980   12:00a"},
    };
    for (const LineCase& c : cases) {
        // Zeroed first because string_view::copy adds no terminator; the bytes after a short name
        // must already be null.
        FileEntry entry{};
        std::string_view(c.name).copy(entry.name, 8);
        std::string_view(c.ext).copy(entry.ext, 3);
        entry.date = c.date;
        entry.time = c.time;
        entry.size = c.size;
        EXPECT_EQ(entry_line(entry), c.line) << c.name;
    }
}

TEST_F(FileListTest, BuildListsMatchingFilesInLowerCaseWithTheirStamps) {
    ctx.files.data_directory = "c:\\vrx\\data\\";
    // Written in capitals to show that the list turns names to lower case. The five bytes of
    // content are the size expected below.
    file("C", "vrx/data/PLAN.PAL", 1987, 3, 5, 13, 7, "12345");
    file("C", "vrx/data/other.wdf");
    file("C", "vrx/data/zed.pal");
    EXPECT_EQ(build_file_list(ctx, "*.pal"), 2);
    EXPECT_EQ(ctx.file_list.list_directory, "c:\\vrx\\data\\");
    std::vector<std::string> found = names();
    // Sorted before comparing, so the test does not depend on the order in which the find returns
    // files. For the same reason the entry for plan is looked up by name.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"plan", "zed"}));
    const FileEntry* plan = file_list_entry(ctx, name_of(1) == "plan" ? 1 : 2);
    // The extension is kept without its dot.
    EXPECT_STREQ(plan->ext, "pal");
    // Fields of the packed record are copied out: a reference to one may be misaligned.
    EXPECT_EQ(uint16_t(plan->date), 0x0E65);
    EXPECT_EQ(uint16_t(plan->time), 0x68E0);  // seconds 0
    EXPECT_EQ(int32_t(plan->size), 5);
    EXPECT_EQ(int(plan->marked), 0);
    // The list is not emptied first: a second pattern adds to it.
    EXPECT_EQ(build_file_list(ctx, "*.wdf"), 3);
    // A name without wild cards that names a directory lists all of it.
    clear_file_list(ctx);
    EXPECT_EQ(build_file_list(ctx, "c:\\vrx\\data"), 3);
    // "plan" means plan.* in the data directory.
    clear_file_list(ctx);
    // Only plan.pal fits, so the other two files in the directory must be left out.
    EXPECT_EQ(build_file_list(ctx, "plan"), 1);
}

// A bare drive names its current directory, as DOS takes "a:", not its
// root; a directory named without wild cards is listed whole.
TEST_F(FileListTest, ABareDriveListsItsCurrentDirectoryNotItsRoot) {
    // This file is the decoy: it may turn up only when the pattern names the root itself.
    file("A", "in_root.pal");
    file("A", "work/current.pal");
    file("A", "work/other.wdf");
    ASSERT_TRUE(tm->dos.change_directory("a:\\work").ok());
    struct Case { std::string pattern, directory; std::vector<std::string> names; };
    // The expected directory for a bare drive has no backslash, since adding one would turn it
    // into the root. The capital A checks that the directory is stored in lower case.
    const Case cases[] = {
        {"a:", "a:", {"current", "other"}},
        {"A:", "a:", {"current", "other"}},
        {"a:\\", "a:\\", {"in_root"}},
        {"a:\\work", "a:\\work\\", {"current", "other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Needed in each round because building adds to what the list already holds.
        clear_file_list(ctx);
        build_file_list(ctx, c.pattern);
        std::vector<std::string> found = names();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.names);
        EXPECT_EQ(ctx.file_list.list_directory, c.directory);
    }
}

// There is one file more than the list has room for. The second build finds the list full and must
// leave the count at 400 instead of writing past the array.
TEST_F(FileListTest, BuildStopsAtFourHundredEntries) {
    for (int i = 0; i < 401; ++i) tm.write_host_file("C", test::joined("f", std::to_string(i), ".pal"), "");
    EXPECT_EQ(build_file_list(ctx, "*.pal"), 400);
    EXPECT_EQ(build_file_list(ctx, "*.pal"), 400);
}

TEST_F(FileListTest, BuildKeepsWhatItCollectedWhenMemoryRunsOut) {
    for (int i = 0; i < 5; ++i) tm.write_host_file("C", test::joined("f", std::to_string(i), ".pal"), "");
    // The key is supplied before the build, because the error message comes up while the build is
    // running.
    steps({"<Esc>"});
    // Three requests for memory succeed and the fourth fails, so the build must return the three
    // entries it has rather than give them up.
    tm->heap.fail_after(3);
    EXPECT_EQ(build_file_list(ctx, "*.pal"), 3);
    tm->heap.fail_after(-1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("Insufficient memory"), std::string::npos);
}

TEST_F(FileListTest, DirectoriesAreListedWhenTheSearchAttributesWidenAndShowAsDir) {
    std::filesystem::create_directories(tm.host_path("C", "sub"));
    file("C", "plan.pal");
    EXPECT_EQ(build_file_list(ctx, "*.*"), 1) << "ordinary files only by default";
    clear_file_list(ctx);
    // With the directory attribute set the search returns directories in addition to ordinary
    // files, hence two entries and not one.
    ctx.files.search_attributes = machine::file_attribute::directory;
    ASSERT_EQ(build_file_list(ctx, "*.*"), 2);
    // The size of -1 is below that of any real file, which brings the directory to the top of the
    // list and so to row 6 on the screen.
    sort_file_list(ctx, sort_key::size, sort_key::name);
    EXPECT_EQ(name_of(1), "sub");
    EXPECT_EQ(int32_t(file_list_entry(ctx, 1)->size), -1);
    show_file_list(ctx);
    EXPECT_EQ(cells(6, 48, 55), "<DIR>   ");
}

// The directory is recorded even when nothing matches, and clearing the list leaves it in place,
// so the frame can still name it.
TEST_F(FileListTest, BuildOfAnEmptyDirectoryGivesNothingAndKeepsTheDirectory) {
    std::filesystem::create_directories(tm.host_path("C", "empty"));
    EXPECT_EQ(build_file_list(ctx, "c:\\empty\\*.pal"), 0);
    EXPECT_EQ(ctx.file_list.list_directory, "c:\\empty\\");
    clear_file_list(ctx);
    EXPECT_EQ(ctx.file_list.list_directory, "c:\\empty\\");
}

struct SortCase {
    uint16_t primary, secondary;
    std::vector<std::string> order;
};

// The data holds ties for the secondary key to settle: two names "a" differ in type, and two types
// "pal" differ in name. Three entries share a date, so their order rests on the time alone.
TEST_F(FileListTest, SortsByEachKey) {
    const SortCase cases[] = {
        {sort_key::name, sort_key::type, {"a.pal", "a.wdf", "b.$", "c.pal", "d.cgm"}},
        {sort_key::type, sort_key::name, {"b.$", "d.cgm", "a.pal", "c.pal", "a.wdf"}},
        {sort_key::date_time, sort_key::name, {"c.pal", "a.wdf", "b.$", "a.pal", "d.cgm"}},
        {sort_key::size, sort_key::name, {"d.cgm", "a.wdf", "c.pal", "b.$", "a.pal"}},
    };
    for (const SortCase& c : cases) {
        // The entries are added afresh for each case, in an order that matches none of the
        // results, because the sort works in place and would otherwise start from the previous
        // case's order.
        clear_file_list(ctx);
        add_entry("c", "pal", 0x0E65, 0x0100, 10);
        add_entry("a", "wdf", 0x0E65, 0x0200, 5);
        add_entry("d", "cgm", 0x1000, 0x0000, -1);
        add_entry("a", "pal", 0x0E66, 0x0000, 900);
        add_entry("b", "$", 0x0E65, 0x0300, 20);
        sort_file_list(ctx, c.primary, c.secondary);
        std::vector<std::string> order;
        // Entries are numbered from 1, so the loop includes count itself.
        for (uint16_t n = 1; n <= ctx.file_list.count; ++n)
            order.push_back(name_of(n) + "." + file_list_entry(ctx, n)->ext);
        EXPECT_EQ(order, c.order) << "keys " << c.primary << ", " << c.secondary;
    }
}

TEST_F(FileListTest, SortsAFullListOfRandomNames) {
    // The fixed seed gives the same names on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::string> expected;
    for (int i = 0; i < 400; ++i) {
        std::string name;
        // The limit is drawn again on each pass. It is at least 1 and at most 8, so a name has one
        // to eight letters and fits its field. With only four letters to choose from, many names
        // repeat, which exercises equal entries.
        for (int k = 0; k < 1 + int(random() % 8); ++k) name += char('a' + random() % 4);
        add_entry(name, "pal");
        expected.push_back(name);
    }
    sort_file_list(ctx, sort_key::name, sort_key::type);
    std::sort(expected.begin(), expected.end());
    // Comparing names is enough: all types are the same, so entries with equal names cannot be
    // told apart here.
    EXPECT_EQ(names(), expected);
    // Already sorted input (the quicksort's worst case for its pivot) still sorts.
    sort_file_list(ctx, sort_key::name, sort_key::type);
    // On sorted input nothing is smaller than the pivot, so each pass settles one entry: 399 + 398
    // + ... + 1 = 79,800 comparisons.
    EXPECT_EQ(names(), expected);
}

TEST_F(FileListTest, FrameOfAnEmptyListHasSeparatorsOnEveryRowAndTheCurrentDirectory) {
    tm->dos.make_directory("c:\\work");
    tm->dos.change_directory("c:\\work");
    // With no remembered directory the frame has to ask for the current one, which comes back as
    // WORK, without drive or leading backslash.
    ctx.file_list.list_directory.clear();
    show_file_list(ctx);
    EXPECT_EQ(tm.character(1, 5), 0xC9);
    EXPECT_EQ(tm.character(1, 80), 0xBB);
    EXPECT_EQ(tm.character(21, 5), 0xC8);
    EXPECT_EQ(tm.character(21, 80), 0xBC);
    EXPECT_EQ(cells(1, 6, 79), std::string(74, char(0xCD)));
    // These are the separator columns. Rows 3, 5 and 21 have junctions where the bars meet the
    // horizontal lines, while the sampled rows between them have plain bars.
    for (int column : {16, 22, 46, 57, 71}) {
        EXPECT_EQ(tm.character(3, column), 0xD1);
        EXPECT_EQ(tm.character(5, column), 0xD8);
        EXPECT_EQ(tm.character(21, column), 0xCF);
        for (int row : {4, 6, 13, 20}) EXPECT_EQ(tm.character(row, column), 0xB3) << row << "," << column;
    }
    EXPECT_EQ(tm.character(3, 5), 0xCC);
    EXPECT_EQ(tm.character(5, 80), 0xB9);
    EXPECT_EQ(cells(4, 6, 16), std::string(" Filename ") + char(0xB3));
    // The directory field is 50 wide: four letters and 46 blanks, then two more blanks and the
    // count in three places.
    EXPECT_EQ(cells(2, 7, 78), "Directory: WORK" + std::string(46 + 2, ' ') + "  0 Files");
    EXPECT_EQ(tm.attr(10, 30), ctx.screen.scheme.attr_panel);
}

// Both figures whole within the 80 columns, for every size DOS can report;
// five-digit figures stand where they always stood.
TEST(CapacityLine, BothFiguresStandWholeWithinTheRow) {
    constexpr uint32_t KiB = 1024, dos_largest = 65535u * 32768u;  // 2,097,120 KiB
    // Every line is exactly 80 characters long: longer figures move the start to the left, never
    // the end to the right. The last case also shows that a part of a kilobyte is dropped, not
    // rounded up.
    struct Case { uint32_t capacity, free; const char* line; } cases[] = {
        {362496, 12288, "    F7=Mark one  F8=Mark all                CAPACITY:   354k  FREE SPACE:    12k"},
        {99999 * KiB, 0, "    F7=Mark one  F8=Mark all                CAPACITY: 99999k  FREE SPACE:     0k"},
        {dos_largest, dos_largest, "    F7=Mark one  F8=Mark all            CAPACITY: 2097120k  FREE SPACE: 2097120k"},
        {dos_largest, 5 * KiB, "    F7=Mark one  F8=Mark all              CAPACITY: 2097120k  FREE SPACE:     5k"},
        {0xFFFFFFFFu, 0xFFFFFFFFu, "    F7=Mark one  F8=Mark all            CAPACITY: 4194303k  FREE SPACE: 4194303k"},
    };
    for (const Case& c : cases) EXPECT_EQ(capacity_line(c.capacity, c.free), c.line);
}

TEST_F(FileListTest, CapacityLineShowsTheDriveOfTheListDirectory) {
    add_entry("plan");
    ctx.file_list.list_directory = "a:\\";
    // Three megabytes of room are 3072k, the free space expected at the end of the line.
    tm->dos.faults('A').full_after_bytes = 3 * 1024 * 1024;
    show_file_list_with_space(ctx);
    uint32_t capacity = 0;
    const uint32_t free_bytes = disk_space(ctx, 'A', capacity);
    // Row 22 lies just under the box. The drive is asked for as a capital here, while the list's
    // directory has it in lower case; both must lead to the same figures.
    EXPECT_EQ(tm.row_text(22), capacity_line(capacity, free_bytes));
    EXPECT_TRUE(tm.row_text(22).ends_with("FREE SPACE:  3072k")) << tm.row_text(22);
    EXPECT_EQ(cells(2, 7, 78), "Directory: a:\\" + std::string(47 + 2, ' ') + "  1 Files");
}

TEST_F(FileListTest, EndShowsTheLastPageWithTheCursorOnTheLastEntry) {
    struct Case { int count; uint16_t first, last, cursor; };
    // The cases are a list shorter than a page, one longer and one that fills it exactly. With 40
    // entries the last page starts at 40 - 15 + 1 = 26.
    for (Case c : {Case{10, 1, 10, 10}, Case{40, 26, 40, 15}, Case{15, 1, 15, 15}}) {
        clear_file_list(ctx);
        add_entries(c.count);
        show_file_list(ctx);
        list_key(ctx, key::end);
        EXPECT_EQ(ctx.file_list.view.first_shown, c.first) << c.count;
        EXPECT_EQ(ctx.file_list.view.last_shown, c.last) << c.count;
        EXPECT_EQ(ctx.file_list.view.cursor_row, c.cursor) << c.count;
        // Page row 1 is screen row 6, hence the 5. The entries are named from f1001 on, so the
        // last name gives the count.
        EXPECT_EQ(cells(5 + c.cursor, 1, 3), "\xCD\xCD\x10") << c.count;
        EXPECT_EQ(cells(5 + c.cursor, 7, 11), "f" + std::to_string(1000 + c.count)) << c.count;
    }
    EXPECT_EQ(buzzes(), 0u);
}

TEST_F(FileListTest, DownScrollsByOneLineAtTheBottomAndBuzzesAtTheEnd) {
    add_entries(17);
    show_file_list(ctx);
    // Fourteen steps take the marker from row 1 to row 15 without scrolling; the next one has to
    // move the page.
    for (int i = 0; i < 14; ++i) list_key(ctx, key::down);
    EXPECT_EQ(ctx.file_list.view.cursor_row, 15);
    EXPECT_EQ(cells(6, 7, 11), "f1001");
    list_key(ctx, key::down);
    EXPECT_EQ(ctx.file_list.view.first_shown, 2);
    EXPECT_EQ(cells(6, 7, 11), "f1002");
    EXPECT_EQ(cells(20, 7, 11), "f1016");
    EXPECT_EQ(tm.character(20, 16), 0xB3);
    EXPECT_EQ(cells(20, 1, 3), "\xCD\xCD\x10");
    // This second scroll brings in entry 17, the last, so the key after it can only buzz.
    list_key(ctx, key::down);
    EXPECT_EQ(buzzes(), 0u);
    list_key(ctx, key::down);
    EXPECT_EQ(buzzes(), 1u) << "the last entry is shown";
    EXPECT_EQ(cells(20, 7, 11), "f1017");
    list_key(ctx, key::page_down);
    EXPECT_EQ(buzzes(), 2u) << "PgDn on the last page";
}

TEST_F(FileListTest, UpScrollsBackAndBuzzesAtTheFirstEntry) {
    add_entries(40);
    show_file_list(ctx);
    list_key(ctx, key::up);
    EXPECT_EQ(buzzes(), 1u);
    list_key(ctx, key::page_up);
    EXPECT_EQ(buzzes(), 2u);
    // The top entry goes from 1 to 16, back to 15 by scrolling, then to 30, which is corrected to
    // 26. From there Page Up gives 11 and Home 1. A buzz is due only where the page cannot move
    // any further.
    list_key(ctx, key::page_down);
    EXPECT_EQ(ctx.file_list.view.first_shown, 16);
    list_key(ctx, key::up);  // cursor row 1 of a later page: scroll
    EXPECT_EQ(ctx.file_list.view.first_shown, 15);
    EXPECT_EQ(cells(6, 7, 11), "f1015");
    EXPECT_EQ(cells(7, 7, 11), "f1016");
    list_key(ctx, key::page_down);
    EXPECT_EQ(ctx.file_list.view.first_shown, 26) << "the last page is full";
    list_key(ctx, key::page_down);
    EXPECT_EQ(buzzes(), 3u);
    list_key(ctx, key::page_up);
    EXPECT_EQ(ctx.file_list.view.first_shown, 11);
    list_key(ctx, key::home);
    EXPECT_EQ(ctx.file_list.view.first_shown, 1);
    EXPECT_EQ(buzzes(), 3u);
}

TEST_F(FileListTest, MarksWithF7AndF8) {
    add_entries(3);
    show_file_list(ctx);
    // F7 marks the entry and steps on, so the line just marked is no longer the one under the
    // cursor.
    list_key(ctx, f7);
    EXPECT_EQ(marked(), (std::vector<uint16_t>{1}));
    EXPECT_EQ(ctx.file_list.view.cursor_row, 2);
    // A marked line stands out field by field; the gaps keep their colour.
    EXPECT_EQ(tm.attr(6, 7), ctx.screen.scheme.attr_band_mono);
    EXPECT_EQ(tm.attr(6, 18), ctx.screen.scheme.attr_band_mono);
    // Column 15 lies in the gap between the name, which ends in column 14, and the separator in
    // column 16.
    EXPECT_NE(tm.attr(6, 15), ctx.screen.scheme.attr_band_mono);
    EXPECT_EQ(tm.attr(7, 7), ctx.screen.scheme.attr_band);
    list_key(ctx, key::end);
    list_key(ctx, f7);
    EXPECT_EQ(marked(), (std::vector<uint16_t>{1, 3}));
    EXPECT_EQ(ctx.file_list.view.cursor_row, 3) << "F7 on the last entry stays there";
    EXPECT_EQ(buzzes(), 0u);
    // A second F7 on the same entry takes its mark off, and the whole line must return to the
    // ordinary colour.
    list_key(ctx, f7);
    EXPECT_EQ(marked(), (std::vector<uint16_t>{1}));
    EXPECT_EQ(tm.attr(8, 7), ctx.screen.scheme.attr_band);
    list_key(ctx, f8);
    EXPECT_TRUE(marked().empty()) << "F8 with marks unmarks all";
    list_key(ctx, f8);
    EXPECT_EQ(marked(), (std::vector<uint16_t>{1, 2, 3}));
    EXPECT_EQ(tm.attr(7, 7), ctx.screen.scheme.attr_band_mono);
    list_key(ctx, f8);
    EXPECT_TRUE(marked().empty());
}

TEST_F(FileListTest, AnEmptyListRefusesEveryKey) {
    show_file_list(ctx);
    // Five keys must give five buzzes, including End and Home, which never buzz in a list with
    // entries.
    for (uint16_t key : {f7, f8, key::down, key::end, key::home}) list_key(ctx, key);
    EXPECT_EQ(buzzes(), 5u);
    // Called directly, past the check in list_key, to show that toggling without an entry does
    // nothing and the marker stays on the first row.
    toggle_current_mark(ctx);
    EXPECT_EQ(cells(6, 1, 3), "\xCD\xCD\x10");
}

TEST_F(FileListTest, PrintingAnEntryGoesToThePrintLayer) {
    add_entry("plan", "pal", 0x0E65, 0x68E5, 1234);
    start_printing(ctx);
    // Row 0 selects the printer. The line gets a margin of seven blanks, and its newline reaches
    // the printer as a carriage return and line feed.
    draw_list_entry(ctx, 0, 1);
    const std::string printed = tm.printer_output();
    EXPECT_EQ(printed, "       plan       pal   palette                     1234    5-Mar-1987    1:07p\r\n");
}

}  // namespace
}  // namespace vrx
