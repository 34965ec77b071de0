// Tests of the file utilities: destination names, copying (onto a fresh
// diskette, stopped by a break, onto itself, over existing files),
// erasing, renaming and the printout of the list.
#include "lib/utilities/file_utilities.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "lib/forms/file_list_test_fixture.h"
#include "lib/files/file_names.h"
#include "platform/dos/swap_note.h"
#include "lib/output/output_channel.h"
#include "tests/harness/case_names.h"
#include "tests/harness/context_balance.h"
#include "tests/harness/host_modes.h"
#include "tests/harness/stop_walk.h"

namespace vrx {
namespace {

class FileUtilitiesTest : public test::FileListTest {
protected:
    FileUtilitiesTest() { ctx.files.data_directory = "c:\\data\\"; }

    // The files of c:\data\ in the list, sorted by name, the named ones marked.
    void list_data(std::vector<std::string> marked_names) { list_files("c:\\data\\", marked_names); }
    // The same for any directory ("" is the current one).
    void list_files(const std::string& directory, std::vector<std::string> marked_names) {
        clear_file_list(ctx);
        ctx.file_list.list_directory = directory;
        build_file_list(ctx, directory + "*.*");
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
    // The names of a host directory, sorted.
    std::vector<std::string> host_names(std::string_view drive, std::string_view folder = {}) const {
        std::vector<std::string> all;
        for (const auto& item : std::filesystem::directory_iterator(tm.host_path(drive, folder)))
            all.push_back(item.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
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
    const char* what;
    std::string source;
    std::string pattern;
    bool for_copy;
    int result;
    std::string name;  // the destination; the source again when refused
};
void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << "'" << c.pattern << (c.for_copy ? "' for a copy" : "' for a rename");
}

class TargetNameTest : public FileUtilitiesTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetNameTest, MakesTheDestinationFromThePattern) {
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
    ::testing::Values(
        TargetCase{"copy_new_extension", "c:\\data\\plan.pal", "*.bak", true, 1, "c:\\data\\plan.bak"},
        TargetCase{"copy_name_without_extension", "c:\\data\\plan.pal", "new", true, 1, "c:\\data\\new."},
        TargetCase{"copy_to_the_root_of_a_drive", "c:\\data\\plan.pal", "a:\\", true, 1, "a:\\plan.pal"},
        TargetCase{"copy_to_a_drive", "c:\\data\\plan.pal", "a:", true, 1, "a:plan.pal"},
        TargetCase{"copy_to_the_same_drive", "c:\\data\\plan.pal", "c:", true, 1, "c:\\data\\plan.pal"},
        TargetCase{"copy_with_no_pattern", "c:\\data\\plan.pal", "", true, 1, "c:\\data\\plan.pal"},
        TargetCase{"copy_with_question_marks", "c:\\data\\plan.pal", "a:\\p?an?.*", true, 1, "a:\\plan?.pal"},
        TargetCase{"rename_with_question_marks", "c:\\data\\plan.pal", "??an2", false, 1, "plan2."},
        TargetCase{"rename_new_extension", "c:\\data\\plan.pal", "*.bak", false, 1, "plan.bak"},
        TargetCase{"rename_into_a_relative_directory", "c:\\data\\plan.pal", "up\\x", false, 1, "c:up\\x."},
        TargetCase{"rename_into_a_directory_at_the_root", "c:\\data\\plan.pal", "\\up\\*.*", false, 1,
                   "c:\\up\\plan.pal"},
        TargetCase{"rename_to_another_drive_refused", "c:\\data\\plan.pal", "a:", false, 0, "c:\\data\\plan.pal"},
        TargetCase{"rename_to_another_root_refused", "c:\\data\\plan.pal", "a:\\", false, 0, "c:\\data\\plan.pal"},
        TargetCase{"copy_name_too_long_refused", "c:\\data\\plan.pal", "toolongname", true, 0, "c:\\data\\plan.pal"}),
    test::named_by(&TargetCase::what));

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

// A new diskette asked for and put in is done with: a copy later met by a
// full disk with the retry questions off (failed operations fail at once,
// unasked) fails, and asks for no new diskette.
TEST_F(FileUtilitiesTest, ANewDisketteOnceInIsNotAskedForAgainUnasked) {
    file("C", "data/big.pal", 1987, 3, 5, 13, 7, std::string(9000, 'b'));
    file("C", "data/other.pal", 1987, 3, 5, 13, 7, std::string(9000, 'o'));
    tm->dos.faults('A').full_after_bytes = 5000;
    tm.on_wait([&](test::TestMachine& t) {
        seen.push_back(trimmed(23));
        if (seen.back().starts_with("Insert new diskette")) t->dos.faults('A').full_after_bytes.reset();
        t.keys(seen.back().starts_with("Insufficient room") ? "Y" : " ");
    });
    list_data({"big.pal"});
    copy_marked_files(ctx, "a:\\");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "Insert new diskette, press any key");
    EXPECT_EQ(host("A", "BIG.PAL"), "9000 bytes");

    seen.clear();
    tm->dos.faults('A').full_after_bytes = 5000;
    ctx.files.retry_prompts = 0;
    list_data({"other.pal"});
    copy_marked_files(ctx, "a:\\");
    ctx.files.retry_prompts = 1;
    tm->dos.faults('A').full_after_bytes.reset();
    EXPECT_EQ(seen, std::vector<std::string>{" File \"other.pal\" not copied"});
    EXPECT_EQ(host("A", "OTHER.PAL"), "<missing>");
}

TEST_F(FileUtilitiesTest, NoToAFullDiskDeletesThePartCopyAndGoesOnWithTheNextFile) {
    file("C", "data/big.pal", 1987, 3, 5, 13, 7, std::string(9000, 'b'));
    file("C", "data/small.pal", 1987, 3, 5, 13, 7, "s");
    list_data({"big.pal", "small.pal"});
    tm->dos.faults('A').full_after_bytes = 5000;
    tm.on_wait([&](test::TestMachine& t) {
        seen.push_back(trimmed(23));
        tm->dos.faults('A').full_after_bytes.reset();  // room again for the small file
        t.keys(seen.size() == 1 ? "N" : " ");
    });
    copy_marked_files(ctx, "a:\\");
    EXPECT_EQ(seen, (std::vector<std::string>{"Insufficient room on disk, insert new disk to continue? (Y or N)",
                                              " File \"big.pal\" not copied"}));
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

// With no data directory a file is named from the current directory, so
// the same file can be spelt many ways; every spelling is refused and the
// file keeps its bytes.
TEST_F(FileUtilitiesTest, CopyOntoItselfIsRefusedHoweverTheDestinationIsSpelt) {
    struct Case {
        const char* current;      // C:'s current directory
        const char* destination;  // as typed
    };
    const Case cases[] = {{"\\", ""},           {"\\", "c:"},          {"\\", "C:\\DEVICES.$"},
                          {"\\", "\\devices.$"}, {"\\", "c:\\"},        {"\\data", ""},
                          {"\\data", "c:"},      {"\\data", "\\DATA\\Devices.$"}};
    ctx.files.data_directory = "";
    tm.write_host_file("C", "devices.$", "device list");
    tm.write_host_file("C", "data/devices.$", "device list");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " with \"" + c.destination + "\"");
        ASSERT_TRUE(change_directory(ctx, c.current));
        list_files("", {"devices.$"});
        ASSERT_EQ(marked().size(), 1u);
        seen.clear();
        steps({"Y", " "});  // overwrite: yes; then the refusal waits for a key
        copy_marked_files(ctx, c.destination);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_NE(seen[0].find("already exists, overwrite?"), std::string::npos) << seen[0];
        EXPECT_NE(seen[1].find("File cannot be copied onto itself"), std::string::npos) << seen[1];
        const std::string folder = std::string(c.current) == "\\" ? "" : "data";
        EXPECT_EQ(host("C", folder.empty() ? "devices.$" : "data/devices.$"), "device list");
        for (const std::string& name : host_names("C", folder)) EXPECT_EQ(name.find("$$"), std::string::npos) << name;
    }
}

TEST_F(FileUtilitiesTest, EmptyDestinationWithNoDataDirectoryIsTheSourcesNameInTheCurrentDirectory) {
    ctx.files.data_directory = "";
    std::string name = "devices.$";
    EXPECT_EQ(target_name(ctx, name, "", true), 1);
    EXPECT_EQ(name, "devices.$");
}

// A copy over an existing file that fails on the way leaves the old file
// whole under its name, no side file behind, and says so. The copy is
// written under another name than its source's, so each question shows
// which of the two it names.
TEST_F(FileUtilitiesTest, AFailedCopyOverAnExistingFileKeepsTheOldFile) {
    struct Case {
        const char* what;
        std::function<void(machine::Machine&)> fault;
        const char* question;  // none: the copy fails unasked
    };
    const Case cases[] = {
        // A note that may not be on the disk whole is no note: the copy
        // over a file goes no further without one.
        {"the note's close",
         [](machine::Machine& m) {
             m.dos.faults('A').close_error = true;
             m.dos.faults('A').close_error_at = 1;
         },
         nullptr},
        {"disk full", [](machine::Machine& m) { m.dos.faults('A').full_after_bytes = 5000; },
         "Insufficient room on disk, insert new disk to continue? (Y or N)"},
        {"read error", [](machine::Machine& m) { m.dos.faults('C').read_error_at = 5000; },
         "Unable to read from file \"plan.pal\", retry? (Y or N)"},
        // The questions about the copy name the file asked for, not the
        // side name it is written under.
        {"write error", [](machine::Machine& m) { m.dos.faults('A').write_error_at = 5000; },
         "Unable to write to file \"show.pal\", retry? (Y or N)"},
        // The first close on A: is the swap note's, the second the create's
        // own; the third the copy's.
        {"close error",
         [](machine::Machine& m) {
             m.dos.faults('A').close_error = true;
             m.dos.faults('A').close_error_at = 3;
         },
         "Unable to close file \"show.pal\", retry? (Y or N)"},
    };
    file("C", "data/plan.pal", 1987, 3, 5, 13, 7, std::string(10000, 'n'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tm.write_host_file("A", "show.pal", "the old palette");
        list_data({"plan.pal"});
        seen.clear();
        c.fault(tm.machine());
        // overwrite; no retry; the file was not copied
        steps(c.question ? std::vector<std::string>{"Y", "N", " "} : std::vector<std::string>{"Y", " "});
        copy_marked_files(ctx, "a:\\show.pal");
        tm->dos.faults('A') = {};
        tm->dos.faults('C') = {};
        EXPECT_EQ(host("A", "show.pal"), "the old palette");
        ASSERT_EQ(seen.size(), c.question ? 3u : 2u) << seen.back();
        EXPECT_EQ(seen[0], "a:\\show.pal already exists, overwrite?  (Y or N)");
        if (c.question) {
            EXPECT_EQ(seen[1], c.question);
        }
        EXPECT_NE(seen.back().find("File \"plan.pal\" not copied"), std::string::npos) << seen.back();
        EXPECT_EQ(host("A", "show.pal"), "the old palette");
        EXPECT_EQ(host_names("A"), std::vector<std::string>{"show.pal"});
        for (const auto& [handle, name] : tm->dos.open_handles()) ADD_FAILURE() << "left open: " << name;
    }
}

TEST_F(FileUtilitiesTest, ACopyOverAnExistingFileReplacesItWhole) {
    file("C", "data/plan.pal", 1987, 3, 5, 13, 7, "the new palette");
    tm.write_host_file("A", "show.pal", "the old palette");
    tm.write_host_file("A", "show.$$0", "a file of the user's own");
    tm.write_host_file("A", "plan.$$0", "another of the user's own");
    list_data({"plan.pal"});
    steps({"Y"});
    copy_marked_files(ctx, "a:\\show.pal");
    EXPECT_EQ(host("A", "show.pal"), "the new palette");
    EXPECT_EQ(host("A", "show.$$0"), "a file of the user's own");  // a side name in use is passed by
    EXPECT_EQ(host("A", "plan.$$0"), "another of the user's own");
    EXPECT_EQ(host_names("A").size(), 3u);
    EXPECT_EQ(host_mtime("A", "show.pal"), host_mtime("C", "data/plan.pal"));
}

// A copy keeps what the host knows of the file it replaces, and one under
// a new name is as private as its source: its mode less the umask, with
// no execute bits (DOS has none).
TEST_F(FileUtilitiesTest, ACopyKeepsTheModeOfTheFileItReplacesOrCopies) {
    test::ScopedUmask mask(022);
    struct Case {
        const char* what;
        int source_mode;
        int old_mode;  // -1: no file had the name
        int mode;      // the copy's
    };
    const Case cases[] = {
        {"over a 0600 file", 0644, 0600, 0600},
        {"over a 0640 file, of a 0600 one", 0600, 0640, 0640},
        {"of a 0600 file under a new name", 0600, -1, 0600},
        {"of a 0666 file under a new name", 0666, -1, 0644},
        {"of a 0755 file under a new name", 0755, -1, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file("C", "data/plan.pal", 1987, 3, 5, 13, 7, "the new palette");
        ASSERT_EQ(::chmod(tm.host_path("C", "data/plan.pal").c_str(), mode_t(c.source_mode)), 0);
        std::filesystem::remove(tm.host_path("A", "show.pal"));
        if (c.old_mode >= 0) {
            tm.write_host_file("A", "show.pal", "the old palette");
            ASSERT_EQ(::chmod(tm.host_path("A", "show.pal").c_str(), mode_t(c.old_mode)), 0);
        }
        list_data({"plan.pal"});
        seen.clear();
        steps(c.old_mode >= 0 ? std::vector<std::string>{"Y"} : std::vector<std::string>{});
        copy_marked_files(ctx, "a:\\show.pal");
        EXPECT_EQ(host("A", "show.pal"), "the new palette");
        EXPECT_EQ(test::host_mode(tm.host_path("A", "show.pal")), c.mode);
        EXPECT_EQ(test::host_mode(tm.host_path("C", "data/plan.pal")), c.source_mode);
    }
}

// A destination name that is a link is copied over where it leads and
// stays the link; a destination with hard links parts from them, and the
// user is told.
TEST_F(FileUtilitiesTest, ACopyOverALinkWritesWhereItLeadsAndOverAHardLinkSaysSo) {
    file("C", "data/plan.pal", 1987, 3, 5, 13, 7, "the new palette");
    tm.write_host_file("A", "keep/real.pal", "the old palette");
    std::filesystem::create_symlink("keep/real.pal", tm.host_path("A", "show.pal"));
    list_data({"plan.pal"});
    steps({"Y"});
    copy_marked_files(ctx, "a:\\show.pal");
    EXPECT_TRUE(test::host_link(tm.host_path("A", "show.pal")));
    EXPECT_EQ(host("A", "keep/real.pal"), "the new palette");
    EXPECT_EQ(host_names("A"), (std::vector<std::string>{"keep", "show.pal"}));
    EXPECT_EQ(host_names("A", "keep"), std::vector<std::string>{"real.pal"});

    std::filesystem::remove(tm.host_path("A", "show.pal"));
    tm.write_host_file("A", "show.pal", "the old palette");
    std::filesystem::create_hard_link(tm.host_path("A", "show.pal"), tm.host_path("A", "other.pal"));
    seen.clear();
    steps({"Y", " "});
    copy_marked_files(ctx, "a:\\show.pal");
    EXPECT_EQ(host("A", "show.pal"), "the new palette");
    EXPECT_EQ(host("A", "other.pal"), "the old palette");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[1].find("Other links to \"show.pal\" keep the old version"), std::string::npos) << seen[1];
}

// A host entry DOS cannot see beside the destination, under its name in
// another case (a fifo, a dangling link, a link out of the drive), keeps
// no copy over the file DOS sees from its name: the copy takes it, the
// entry stays as it was, and no side file is left.
TEST_F(FileUtilitiesTest, ACopyOverAFileWithAHiddenTwinTakesItsName) {
    struct Twin {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Twin twins[] = {
        {"a fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a dangling link", [](const std::string& p) { std::filesystem::create_symlink("nowhere.pal", p); }},
        {"a link out of the drive", [](const std::string& p) { std::filesystem::create_symlink("/etc/hostname", p); }},
    };
    file("C", "data/plan.pal", 1987, 3, 5, 13, 7, "the new palette");
    for (const Twin& twin : twins) {
        SCOPED_TRACE(twin.what);
        for (const std::string& name : host_names("A")) std::filesystem::remove(tm.host_path("A", name));
        tm.write_host_file("A", "show.pal", "the old palette");
        const std::string twin_path = tm.host_path("A", "SHOW.PAL");
        twin.make(twin_path);
        struct stat before {}, after {};
        ASSERT_EQ(::lstat(twin_path.c_str(), &before), 0);
        list_data({"plan.pal"});
        seen.clear();
        steps({"Y"});
        copy_marked_files(ctx, "a:\\show.pal");
        EXPECT_EQ(host_names("A"), (std::vector<std::string>{"SHOW.PAL", "show.pal"}));
        EXPECT_EQ(tm.read_host_file("A", "show.pal"), "the new palette");
        ASSERT_EQ(::lstat(twin_path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_FALSE(seen_text("not copied"));
    }
}

// Such a copy stopped between its renames, the name empty and both
// versions under their side names: the next look at the folder gives the
// new file the name, beside the entry, which stays as it was.
TEST_F(FileUtilitiesTest, ACopyStoppedBesideAHiddenTwinIsPutRightAtTheNextLook) {
    machine::SwapNote stopped;
    stopped.destination = "SHOW.PAL";
    stopped.old_side = "SHOW.$$1";
    stopped.new_side = "SHOW.$$0";
    stopped.old_size = 5000;
    stopped.new_size = 10000;
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a fifo" : "a dangling link");
        for (const std::string& name : host_names("A")) std::filesystem::remove(tm.host_path("A", name));
        tm.write_host_file("A", "show.$$1", std::string(5000, 'o'));
        tm.write_host_file("A", "show.$$0", std::string(10000, 'n'));
        tm.write_host_file("A", "COPYSWAP.$$$", machine::swap_note_text(stopped));
        const std::string twin = tm.host_path("A", "SHOW.PAL");
        if (fifo) {
            ASSERT_EQ(::mkfifo(twin.c_str(), 0644), 0);
        } else {
            std::filesystem::create_symlink("nowhere.pal", twin);
        }
        struct stat before {}, after {};
        ASSERT_EQ(::lstat(twin.c_str(), &before), 0);
        list_files("a:\\", {});
        clear_file_list(ctx);
        EXPECT_EQ(host_names("A"), (std::vector<std::string>{"SHOW.PAL", "show.pal"}));
        EXPECT_EQ(host("A", "show.$$0"), "<missing>");
        EXPECT_TRUE(tm.read_host_file("A", "show.pal") == std::string(10000, 'n')) << "show.pal is not the new file";
        ASSERT_EQ(::lstat(twin.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
}

// A destination drive that is not ready asks before the copy is written;
// Yes, once the drive is ready, copies the file; No gives it up.
// Side names already in use (here files of the user's own) are passed by,
// up to the last of the ten: a copy under a new name needs one, a copy
// over a file two. With none left the file is not copied and nothing on
// the drive changes.
TEST_F(FileUtilitiesTest, ACopyPassesBySideNamesInUseUpToTheTenth) {
    struct Case {
        const char* what;
        bool replaces;
        int taken;  // show.$$0 and on
        bool copied;
    };
    const Case cases[] = {
        {"a new name, nine taken", false, 9, true},
        {"over a file, eight taken", true, 8, true},
        {"a new name, all ten taken", false, 10, false},
        {"over a file, nine taken", true, 9, false},
    };
    file("C", "data/plan.pal", 1987, 3, 5, 13, 7, "the new palette");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : host_names("A")) std::filesystem::remove(tm.host_path("A", name));
        std::vector<std::string> before;
        for (int n = 0; n < c.taken; ++n) tm.write_host_file("A", "show.$$" + std::to_string(n), "mine");
        if (c.replaces) tm.write_host_file("A", "show.pal", "the old palette");
        before = host_names("A");
        list_data({"plan.pal"});
        seen.clear();
        steps(c.replaces ? std::vector<std::string>{"Y", " "} : std::vector<std::string>{" "});
        copy_marked_files(ctx, "a:\\show.pal");
        EXPECT_EQ(host("A", "show.pal"),
                  c.copied ? "the new palette" : c.replaces ? "the old palette" : "<missing>");
        std::vector<std::string> expected = before;
        if (c.copied && !c.replaces) expected.push_back("show.pal");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(host_names("A"), expected);
        for (int n = 0; n < c.taken; ++n) EXPECT_EQ(host("A", "show.$$" + std::to_string(n)), "mine");
        EXPECT_EQ(seen_text("File \"plan.pal\" not copied"), !c.copied);
        clear_file_list(ctx);
    }
}

// A copy into a folder where a copy was stopped between its renames (the
// old file and the new one under their side names, the note beside them)
// first puts that one right, even with the folder never listed: the
// stopped copy's new file takes its name, and the copy goes on as in any
// folder, over a file there too (which needs a note of its own).
TEST_F(FileUtilitiesTest, ACopyIntoAFolderFirstPutsRightACopyStoppedThere) {
    machine::SwapNote stopped;
    stopped.destination = "SHOW.PAL";
    stopped.old_side = "SHOW.$$1";
    stopped.new_side = "SHOW.$$0";
    stopped.old_size = 5000;
    stopped.new_size = 10000;
    const std::string old_text(5000, 'o'), new_text(10000, 'n');
    for (bool over_a_file : {false, true}) {
        SCOPED_TRACE(over_a_file ? "over a file there" : "under a new name");
        for (const std::string& name : host_names("A")) std::filesystem::remove(tm.host_path("A", name));
        tm.write_host_file("A", "show.$$1", old_text);
        tm.write_host_file("A", "show.$$0", new_text);
        tm.write_host_file("A", "COPYSWAP.$$$", machine::swap_note_text(stopped));
        if (over_a_file) tm.write_host_file("A", "other.pal", "the old one");
        file("C", "data/other.pal", 1987, 3, 5, 13, 7, "another palette");
        list_data({"other.pal"});
        seen.clear();
        steps(over_a_file ? std::vector<std::string>{"Y"} : std::vector<std::string>{});
        copy_marked_files(ctx, "a:\\");
        EXPECT_EQ(seen.size(), over_a_file ? 1u : 0u) << "nothing but the overwrite question";
        EXPECT_EQ(host_names("A"), (std::vector<std::string>{"other.pal", "show.pal"}));
        EXPECT_EQ(host("A", "show.pal"), "10000 bytes");
        EXPECT_EQ(host("A", "other.pal"), "another palette");
    }
}

// A copy onto the name of a copy stopped between its renames (the name
// empty, both versions under their side names) asks about what the name
// holds once that copy is put right: its new file, which No keeps.
TEST_F(FileUtilitiesTest, ACopyOntoAStoppedCopysNameAsksAboutTheFileItLeft) {
    machine::SwapNote stopped;
    stopped.destination = "SHOW.PAL";
    stopped.old_side = "SHOW.$$1";
    stopped.new_side = "SHOW.$$0";
    stopped.old_size = 5000;
    stopped.new_size = 10000;
    tm.write_host_file("A", "show.$$1", std::string(5000, 'o'));
    tm.write_host_file("A", "show.$$0", std::string(10000, 'n'));
    tm.write_host_file("A", "COPYSWAP.$$$", machine::swap_note_text(stopped));
    file("C", "data/plan.pal", 1987, 3, 5, 13, 7, "the palette copied");
    list_data({"plan.pal"});
    steps({"N"});
    copy_marked_files(ctx, "a:\\show.pal");
    EXPECT_EQ(seen, std::vector<std::string>{"a:\\show.pal already exists, overwrite?  (Y or N)"});
    EXPECT_EQ(host_names("A"), std::vector<std::string>{"show.pal"});
    EXPECT_EQ(host("A", "show.pal"), "10000 bytes");
}

// The complete copy takes the name, the old file waiting under its side
// name meanwhile; when the copy cannot take it (here it is gone), the old
// file has its name back and keeps its bytes, and the failure is told.
TEST_F(FileUtilitiesTest, WhenTheCopyCannotTakeTheNameTheOldFileHasItBack) {
    for (bool copy_there : {true, false}) {
        SCOPED_TRACE(copy_there ? "the copy takes the name" : "the copy is gone");
        for (const std::string& name : host_names("A")) std::filesystem::remove(tm.host_path("A", name));
        tm.write_host_file("A", "show.pal", "the old palette");
        if (copy_there) tm.write_host_file("A", "show.$$0", "the new palette");
        FileBlock copy, destination, old_side;
        ASSERT_TRUE(parse_file_name(ctx, "a:\\show.$$0", DIR_NONE, "", copy));
        ASSERT_TRUE(parse_file_name(ctx, "a:\\show.pal", DIR_NONE, "", destination));
        ASSERT_TRUE(parse_file_name(ctx, "a:\\show.$$1", DIR_NONE, "", old_side));
        EXPECT_EQ(take_name(ctx, copy, destination, old_side), copy_there ? 1 : 0);
        EXPECT_EQ(ctx.files.file_status, copy_there ? FS_OK : FS_FAILED);
        EXPECT_EQ(host_names("A"), std::vector<std::string>{"show.pal"});
        EXPECT_EQ(host("A", "show.pal"), copy_there ? "the new palette" : "the old palette");
    }
}

// A destination drive that is not ready asks before the copy is written,
// while the copy looks for its side names: a drive fault is no free name.
// Yes, once the drive is ready, copies the file, also over one the drive
// holds (it is the old file, set aside by the swap); No gives it up.
TEST_F(FileUtilitiesTest, ANotReadyDestinationDriveAsksAndCopiesAfterYes) {
    struct Case {
        const char* answer;
        const char* old;     // what drive A held under the name, "" for nothing
        const char* copied;  // what drive A then holds under the name, "" for nothing
    };
    for (const Case& c : {Case{"Y", "", "new"}, Case{"N", "", ""}, Case{"Y", "old", "new"}, Case{"N", "old", "old"}}) {
        SCOPED_TRACE(std::string(c.answer) + (*c.old ? " over a file" : ""));
        file("C", "data/plan.pal", 1987, 3, 5, 13, 7, "new");
        if (*c.old) tm.write_host_file("A", "show.pal", c.old);
        list_data({"plan.pal"});
        seen.clear();
        tm->dos.faults('A').not_ready = true;
        tm.on_wait([&](test::TestMachine& t) {
            seen.push_back(trimmed(23));
            t->dos.faults('A').not_ready = false;  // the door is closed
            t.keys(seen.size() == 1 ? c.answer : " ");
        });
        copy_marked_files(ctx, "a:\\show.pal");
        ASSERT_FALSE(seen.empty());
        // The question names the file asked for, not the side name it is written under.
        EXPECT_EQ(seen[0], "Unable to create file \"show.pal\", retry? (Y or N)");
        EXPECT_EQ(seen.size(), std::string(c.answer) == "Y" ? 1u : 2u) << seen.back();  // No: "not copied"
        EXPECT_EQ(host_names("A").size(), std::string(c.copied).empty() ? 0u : 1u);
        if (*c.copied) {
            EXPECT_EQ(host("A", "show.pal"), c.copied);
        }
        std::filesystem::remove(tm.host_path("A", "show.pal"));
    }
}

// A destination directory that is not there: the create question names
// the file asked for; No gives the copy up and leaves nothing behind.
TEST_F(FileUtilitiesTest, ACopyIntoAMissingDirectoryAsksAboutTheFileAskedFor) {
    file("C", "data/plan.pal", 1987, 3, 5, 13, 7, "new");
    list_data({"plan.pal"});
    steps({"N", " "});
    copy_marked_files(ctx, "a:\\nodir\\show.pal");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "Unable to create file \"show.pal\", retry? (Y or N)");
    EXPECT_NE(seen[1].find("File \"plan.pal\" not copied"), std::string::npos) << seen[1];
    EXPECT_TRUE(host_names("A").empty());
}

// A read-only destination is not replaced: the create question, as when
// DOS refuses to truncate it.
TEST_F(FileUtilitiesTest, AReadOnlyDestinationIsNotReplaced) {
    file("C", "data/plan.pal", 1987, 3, 5, 13, 7, "new");
    tm.write_host_file("A", "show.pal", "old");
    ASSERT_EQ(::chmod(tm.host_path("A", "show.pal").c_str(), 0444), 0);
    list_data({"plan.pal"});
    steps({"Y", "N", " "});
    copy_marked_files(ctx, "a:\\show.pal");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], "Unable to create file \"show.pal\", retry? (Y or N)");
    EXPECT_EQ(host("A", "show.pal"), "old");
    EXPECT_EQ(host_names("A").size(), 1u);
}

// CON is the machine's console: the bytes of a file copied there, escape
// sequences and all, land on the emulated screen as glyphs; nothing goes to
// the host's output and no file is made.
TEST_F(FileUtilitiesTest, ACopyToConShowsTheBytesOnTheScreen) {
    // The bytes go where the cursor is, the message row, which the copy
    // clears at its end; the line ends after them scroll them above it.
    file("C", "data/title.txt", 1987, 3, 5, 13, 7, "A\x1b]0;owned\x07\x1b[2JZ\r\n\r\n\r\n");
    for (const char* destination : {"con", "CON:"}) {
        SCOPED_TRACE(destination);
        tm->bios.set_video_mode(3);
        list_data({"title.txt"});
        testing::internal::CaptureStdout();
        copy_marked_files(ctx, destination);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        bool shown = false;
        for (int row = 1; row <= 25; ++row) shown |= tm.row_bytes(row).find("A\x1b]0;owned\x1b[2JZ") != std::string::npos;
        EXPECT_TRUE(shown) << tm.screen();
        EXPECT_EQ(host_names("C", "data"), std::vector<std::string>{"title.txt"});
    }
}

// A printout to a DOS handle on CON goes through the teletype too.
TEST_F(FileUtilitiesTest, APrintoutToConGoesToTheScreen) {
    add_entries(3);
    ctx.file_list.list_directory = "c:\\data\\";
    tm->bios.set_video_mode(3);
    machine::DosResult<uint16_t> con = tm->dos.open("CON", 1);
    ASSERT_TRUE(con.ok());
    ctx.output.printer_channel = output_channel(ChannelKind::dos_handle, uint8_t(con.value));
    testing::internal::CaptureStdout();
    ASSERT_EQ(start_printing(ctx), 0);
    print_file_list(ctx);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    bool shown = false;
    for (int row = 1; row <= 25; ++row) shown |= tm.row_bytes(row).find("DIRECTORY: c:\\data\\") != std::string::npos;
    EXPECT_TRUE(shown) << tm.screen();
    tm->dos.close(con.value);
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
    const char* what;
    std::string pattern;
    std::string renamed;  // host name afterwards; empty: nothing renamed
};
void PrintTo(const RenameCase& c, std::ostream* out) { *out << "'" << c.pattern << "'"; }

class RenameTest : public FileUtilitiesTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTest, RenamesTheMarkedFileOrRefusesTheTarget) {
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
                         ::testing::Values(RenameCase{"to_another_drive_refused", "a:", ""},
                                           RenameCase{"to_a_directory_refused", "c:\\data\\sub", ""},
                                           RenameCase{"new_extension", "*.bak", "PLAN.BAK"},
                                           RenameCase{"question_marks", "??an2", "PLAN2.PAL"}),
                         test::named_by(&RenameCase::what));

// A directory in the new name moves the file there within its drive, as
// DOS's rename does; another drive, or a directory that is not there,
// is refused with the rename message and the file stays.
TEST_F(FileUtilitiesTest, RenameToADirectoryMovesTheFileOnItsDrive) {
    struct Case {
        const char* pattern;
        const char* moved;  // host path afterwards; empty: refused
    };
    const Case cases[] = {{"up\\x", "up/x.pal"},
                          {"\\data\\sub\\new", "data/sub/new.pal"},
                          {"c:\\up\\*.bak", "up/plan.bak"},
                          {"a:\\x", ""},
                          {"nowhere\\x", ""}};
    tm.write_host_file("C", "up/keep.txt", "k");
    tm.write_host_file("C", "data/sub/keep.txt", "k");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        file("C", "data/plan.pal", 1987, 3, 5, 13, 7, "the palette");
        list_data({"plan.pal"});
        seen.clear();
        const bool refused = std::string(c.moved).empty();
        steps(refused ? std::vector<std::string>{" "} : std::vector<std::string>{});
        rename_marked_files(ctx, c.pattern);
        if (refused) {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_NE(seen[0].find("Unable to rename file"), std::string::npos) << seen[0];
            EXPECT_EQ(host("C", "data/plan.pal"), "the palette");
        } else {
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(host("C", "data/plan.pal"), "<missing>");
            EXPECT_EQ(host("C", c.moved), "the palette");
            std::filesystem::remove(host_file("C", c.moved));
        }
    }
    EXPECT_EQ(host("A", "x.pal"), "<missing>");
}

// Erase and rename on a drive that is not ready or write-protected fail
// with their messages and leave the files; DOS's fault reaches no other
// question.
TEST_F(FileUtilitiesTest, EraseAndRenameOnAFaultyDriveSayTheyFailed) {
    struct Case {
        const char* what;
        bool not_ready, write_protected;
    };
    for (const Case& c : {Case{"not ready", true, false}, Case{"write protected", false, true}}) {
        SCOPED_TRACE(c.what);
        tm.write_host_file("A", "plan.pal", "x");
        list_files("a:\\", {"plan.pal"});
        ASSERT_EQ(marked().size(), 1u);
        seen.clear();
        steps({" ", " "});
        tm->dos.faults('A').not_ready = c.not_ready;
        tm->dos.faults('A').write_protected = c.write_protected;
        erase_marked_files(ctx);
        rename_marked_files(ctx, "new");
        tm->dos.faults('A') = {};
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_NE(seen[0].find("Unable to erase file"), std::string::npos) << seen[0];
        EXPECT_NE(seen[1].find("Unable to rename file"), std::string::npos) << seen[1];
        EXPECT_EQ(host_names("A"), std::vector<std::string>{"plan.pal"});
    }
}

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

namespace vrx {
namespace {

using DriveFiles = std::map<std::string, std::string>;

// The files of a drive, one to a line, each by its name and what it holds:
// the old or the new file whole, or its size; so a failure shows a few
// names, not thousands of bytes.
std::string described(const DriveFiles& files, const std::string& old_text, const std::string& new_text) {
    std::string all;
    for (const auto& [name, text] : files)
        all += name + ": " +
               (text == old_text   ? "the old file"
                : text == new_text ? "the new file"
                                   : std::to_string(text.size()) + " bytes") +
               "\n";
    return all.empty() ? "nothing\n" : all;
}

// One copy of c:\data\plan.pal over a:\show.pal on a machine of its own,
// stopped at its n-th DOS call (0: a full run, which must end), the program
// killed or the power cut. The copy has a name of its own, so that no name
// of the source can stand in for it.
struct HaltedCopy {
    explicit HaltedCopy(uint64_t n, const std::string& old_text, const std::string& new_text,
                        machine::Dos::Halt how = machine::Dos::Halt::stop) {
        fill_screen_op_table(ctx);
        ctx.help.help_screen_buffer = tm->heap.allocate(4096);
        install_critical_error_handler(ctx);
        // Any other wait (a message, a question) is noted and answered Esc.
        tm.on_wait([this](test::TestMachine& t) {
            const std::string row = t.row_text(23);
            waits.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
            t.keys("<Esc>");
        });
        tm.write_host_file("C", "data/plan.pal", new_text);
        if (!old_text.empty()) {  // none: a copy under a new name
            tm.write_host_file("A", "show.pal", old_text);
            tm.keys("Y");  // overwrite
        }
        ctx.file_list.list_directory = "c:\\data\\";
        build_file_list(ctx, "c:\\data\\*.*");
        file_list_entry(ctx, 1)->marked = 1;
        const auto copy = [&] { copy_marked_files(ctx, "a:\\show.pal"); };
        if (n == 0) {
            calls = test::calls_to_end(tm, copy);
        } else {
            halted = test::stopped_at(tm, n, copy, how);
        }
        clear_file_list(ctx);
    }
    // The user's next look at A: (a file list built there).
    void list_drive_a() {
        build_file_list(ctx, "a:\\*.*");
        clear_file_list(ctx);
    }
    // Every file on A: by its contents.
    DriveFiles drive_a() const {
        DriveFiles all;
        for (const auto& item : std::filesystem::directory_iterator(tm.host_path("A")))
            all[item.path().filename().string()] = *tm.read_host_file("A", item.path().filename().string());
        return all;
    }

    test::TestMachine tm{test::TestMachineOptions{"A"}};
    Context ctx{tm.machine()};
    test::ContextBalance balance{tm, ctx};
    bool halted = false;
    std::optional<uint64_t> calls;  // of a full run
    std::vector<std::string> waits;
};

class HaltedCopyTest : public ::testing::TestWithParam<machine::Dos::Halt> {};

INSTANTIATE_TEST_SUITE_P(Halts, HaltedCopyTest, ::testing::ValuesIn(test::both_halts),
                         [](const auto& info) { return test::halt_name(info.param); });

// Stopped at every DOS call of a copy over an existing file, the name holds
// the old or the new file whole. Only while the two renames that swap them
// are under way (one DOS call) is the name empty, and then the old and the
// new file are both whole under their side names. The next look at the
// directory leaves the name holding one of them and nothing else there.
// With the power cut as well, only what the copy committed counts: the
// note and the copy are on the disk before the old file leaves the name.
TEST_P(HaltedCopyTest, TheOldOrTheNewFileIsWholeAtEveryDosCall) {
    const std::string old_text(5000, 'o'), new_text(10000, 'n');
    const auto shown = [&](const DriveFiles& files) { return described(files, old_text, new_text); };
    const std::string only_old = "show.pal: the old file\n", only_new = "show.pal: the new file\n";
    HaltedCopy whole(0, old_text, new_text);
    ASSERT_TRUE(whole.calls);
    ASSERT_EQ(shown(whole.drive_a()), only_new);

    int empty_name_calls = 0, old_named = 0, new_named = 0;
    for (test::StopWalk walk(*whole.calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        HaltedCopy run(walk.call(), old_text, new_text, walk.how());
        if (!run.halted) {
            EXPECT_EQ(shown(run.drive_a()), only_new);
            if (!walk.ended_then_cut(run.tm->dos)) continue;
        }
        const DriveFiles files = run.drive_a();
        run.list_drive_a();
        const std::string after = shown(run.drive_a());
        EXPECT_TRUE(after == only_old || after == only_new) << "on A: after the look\n" << after;
        if (walk.after_end()) { EXPECT_EQ(after, only_new) << "a copy that ended is kept"; }
        EXPECT_EQ(run.waits, std::vector<std::string>{}) << "the look tells nothing";
        auto named = std::find_if(files.begin(), files.end(), [](const auto& f) {
            return f.first == "show.pal" || f.first == "SHOW.PAL";
        });
        if (named != files.end()) {
            EXPECT_TRUE(named->second == old_text || named->second == new_text) << shown(files);
            old_named += named->second == old_text;
            new_named += named->second == new_text;
            continue;
        }
        ++empty_name_calls;
        std::vector<std::string> whole_files;
        for (const auto& [name, text] : files)
            if (text == old_text || text == new_text) whole_files.push_back(text);
        EXPECT_EQ(whole_files.size(), 2u) << shown(files);
        EXPECT_TRUE(whole_files.size() == 2 && whole_files.front() != whole_files.back()) << shown(files);
    }
    EXPECT_GT(old_named, 0);  // stopped before the swap, and after it
    EXPECT_GT(new_named, 0);
    EXPECT_LE(empty_name_calls, 1);
}

// Stopped at every DOS call of a copy under a new name, the next look at
// the directory leaves the whole copy under the name or nothing at all: no
// side file, none of the space set aside past its end (the stopped
// program's handle still has it open here), no note. With the power cut
// as well: the name never holds less than the whole copy, which is on the
// disk before it takes the name, its note before it.
TEST_P(HaltedCopyTest, ACopyUnderANewNameLeavesNothingTheNextLookDoesNotClear) {
    const std::string new_text(5 * 4096 + 100, 'n');
    const std::map<std::string, std::string> copied{{"show.pal", new_text}};
    HaltedCopy whole(0, "", new_text);
    ASSERT_TRUE(whole.calls);
    ASSERT_EQ(whole.drive_a(), copied);
    int side_files = 0;
    for (test::StopWalk walk(*whole.calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        HaltedCopy run(walk.call(), "", new_text, walk.how());
        if (!run.halted) {
            EXPECT_EQ(run.drive_a(), copied);
            if (!walk.ended_then_cut(run.tm->dos)) continue;
        }
        // A host name of the side file of its own, to look at it once gone.
        const std::string kept = run.tm.host_path("C", "side.kept");
        std::optional<std::string> side;
        for (const auto& [name, text] : run.drive_a())
            if (name.find(".$$") != std::string::npos && name.find("$$$") == std::string::npos) side = name;
        if (side) {
            ++side_files;
            std::filesystem::create_hard_link(run.tm.host_path("A", *side), kept);
        }
        run.list_drive_a();
        const std::map<std::string, std::string> after = run.drive_a();
        if (walk.after_end()) { EXPECT_EQ(after, copied) << "a copy that ended is kept"; }
        EXPECT_TRUE(after.empty() || after == copied)
            << "on A: after the look\n" << described(after, "", new_text);
        EXPECT_EQ(run.waits, std::vector<std::string>{}) << "the look tells nothing";
        struct stat st {};
        if (side && ::stat(kept.c_str(), &st) == 0) {
            EXPECT_LE(uint64_t(st.st_blocks) * 512, uint64_t(st.st_size) + 4096) << *side << " keeps space set aside";
        }
    }
    EXPECT_GT(side_files, 0);  // stopped while the side file was written
}

}  // namespace
}  // namespace vrx
