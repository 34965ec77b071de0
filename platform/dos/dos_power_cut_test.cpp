// A power cut keeps of a test drive only what had reached the disk: a
// directory's names as at its last fsync, a file's contents as at its
// own; DOS syncs at a commit (the file, then its directory) and at a
// rename (the directories). Each case runs its DOS steps on a machine
// whose power is cut at the call after them, and compares the drive's
// folder with what the model says the disk holds.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "platform/dos/dos_test_support.h"
#include "tests/harness/test_waits.h"

namespace vrx::machine {
namespace {

namespace fs = std::filesystem;

std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A file written through DOS in one write; committed when asked, closed
// when asked.
void put(Dos& dos, std::string_view name, std::string_view text, bool commit, bool close = true) {
    DosResult<uint16_t> h = dos.create(name, 0);
    ASSERT_TRUE(h.ok()) << name;
    ASSERT_EQ(dos.write(h.value, bytes_of(text)).value, text.size());
    if (commit) {
        ASSERT_TRUE(dos.commit(h.value).ok());
    }
    if (close) {
        ASSERT_TRUE(dos.close(h.value).ok());
    }
}

// Drive C's folder, an entry to a line in path order: "name: bytes" for a
// file (" (read-only)" when it cannot be written), "name/" for a
// directory, "name -> text" for a link.
std::string tree(const std::string& root) {
    std::string out;
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        const std::string name = path.lexically_relative(root).string();
        const fs::file_status status = fs::symlink_status(path);
        if (fs::is_symlink(status)) {
            out += name + " -> " + fs::read_symlink(path).string() + "\n";
        } else if (fs::is_directory(status)) {
            out += name + "/\n";
        } else {
            out += name + ": " + test::read_whole_file(path) +
                   ((status.permissions() & fs::perms::owner_write) == fs::perms::none ? " (read-only)" : "") + "\n";
        }
    }
    return out;
}

using Setup = std::function<void(test::TestMachine&)>;
using Steps = std::function<void(Dos&)>;

// The steps run on a machine armed to cut the power at the call after
// them (the calls counted on a machine of their own); the folder it left.
std::string cut_after(const Setup& setup, const Steps& steps) {
    uint64_t calls = 0;
    {
        test::TestMachine count;
        setup(count);
        const uint64_t before = count->dos.calls_made();
        steps(count->dos);
        calls = count->dos.calls_made() - before;
        dos_test::close_files(count.machine());
    }
    test::TestMachine tm;
    setup(tm);
    tm->dos.halt_at_call(calls + 1, Dos::Halt::power_cut);
    steps(tm->dos);
    try {
        tm->dos.get_attributes("anything");
        ADD_FAILURE() << "no power cut";
    } catch (const MachineHalt& halt) {
        EXPECT_EQ(halt.exit_status, Dos::halted_status) << halt.reason;
        EXPECT_EQ(halt.reason, "power cut at DOS call " + std::to_string(tm->dos.calls_made()));
        tm.program_stopped();
    }
    return tree(tm.host_path("C"));
}

void old_files(test::TestMachine& tm) {
    tm.write_host_file("C", "plan.pal", "old");
    tm.write_host_file("C", "data/note.txt", "note");
}

struct Case {
    const char* what;
    Setup setup;
    Steps steps;
    std::string disk;  // the folder after the cut
};

TEST(DosPowerCut, KeepsWhatReachedTheDiskAndNothingElse) {
    const std::string before = "data/\ndata/note.txt: note\nplan.pal: old\n";
    const Case cases[] = {
        {"nothing done: what the drive held when the cut was armed", old_files, [](Dos&) {}, before},
        {"a new file never committed is gone", old_files, [](Dos& d) { put(d, "new.pal", "new", false); },
         before},
        {"a new file committed is whole", old_files, [](Dos& d) { put(d, "new.pal", "new", true); },
         "data/\ndata/note.txt: note\nnew.pal: new\nplan.pal: old\n"},
        {"a new file whose name a later sync wrote is empty", old_files,
         [](Dos& d) {
             put(d, "new.pal", "new", false);
             put(d, "other.pal", "other", true);
         },
         "data/\ndata/note.txt: note\nnew.pal: \nother.pal: other\nplan.pal: old\n"},
        {"a file rewritten in place and not committed is as it was", old_files,
         [](Dos& d) { put(d, "plan.pal", "rewritten", false); }, before},
        {"a file rewritten and committed holds the new bytes", old_files,
         [](Dos& d) { put(d, "plan.pal", "rewritten", true); },
         "data/\ndata/note.txt: note\nplan.pal: rewritten\n"},
        {"what is written after the commit is lost", old_files,
         [](Dos& d) {
             DosResult<uint16_t> h = d.create("new.pal", 0);
             d.write(h.value, bytes_of("kept"));
             d.commit(h.value);
             d.write(h.value, bytes_of(" and lost"));
             d.close(h.value);
         },
         "data/\ndata/note.txt: note\nnew.pal: kept\nplan.pal: old\n"},
        {"a rename is on the disk, the file with the bytes of its commit", old_files,
         [](Dos& d) {
             put(d, "new.%pa", "new", true);
             d.rename("plan.pal", "plan.!pa");
             d.rename("new.%pa", "plan.pal");
         },
         "data/\ndata/note.txt: note\nplan.!pa: old\nplan.pal: new\n"},
        {"a file renamed but never committed is empty under its new name", old_files,
         [](Dos& d) {
             put(d, "new.%pa", "new", false);
             d.rename("new.%pa", "new.pal");
         },
         "data/\ndata/note.txt: note\nnew.pal: \nplan.pal: old\n"},
        {"a delete no sync followed is undone", old_files, [](Dos& d) { d.remove("plan.pal"); }, before},
        {"a delete a later sync of its directory followed is done", old_files,
         [](Dos& d) {
             d.remove("plan.pal");
             put(d, "new.pal", "new", true);
         },
         "data/\ndata/note.txt: note\nnew.pal: new\n"},
        // The deleted file's inode may go to the new one; on the disk it is
        // still the old file under its old name.
        {"a sync of one directory writes no other's names", old_files,
         [](Dos& d) {
             d.remove("plan.pal");
             put(d, "data\\new.txt", "new", true);
         },
         "data/\ndata/new.txt: new\ndata/note.txt: note\nplan.pal: old\n"},
        {"a new directory is gone until its parent is synced", old_files,
         [](Dos& d) {
             d.make_directory("sub");
             put(d, "sub\\in.txt", "in", true);
         },
         before},
        {"a new directory synced by its parent holds what its own sync wrote", old_files,
         [](Dos& d) {
             d.make_directory("sub");
             put(d, "sub\\in.txt", "in", true);
             put(d, "sub\\late.txt", "late", false);
             put(d, "new.pal", "new", true);
         },
         "data/\ndata/note.txt: note\nnew.pal: new\nplan.pal: old\nsub/\nsub/in.txt: in\n"},
        {"a directory renamed takes what it holds along", old_files,
         [](Dos& d) { d.rename("data", "papers"); },
         "papers/\npapers/note.txt: note\nplan.pal: old\n"},
        {"a file made read-only and committed stays so; unsynced, the change is lost", old_files,
         [](Dos& d) {
             d.set_attributes("data\\note.txt", file_attribute::read_only);
             d.set_attributes("plan.pal", file_attribute::read_only);
             DosResult<uint16_t> h = d.open("plan.pal", 0);
             d.commit(h.value);
             d.close(h.value);
         },
         "data/\ndata/note.txt: note\nplan.pal: old (read-only)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cut_after(c.setup, c.steps), c.disk);
    }
}

// Links are entries of their directory: a symbolic link keeps its text,
// and the names of one file stay one file.
TEST(DosPowerCut, LinksStayLinks) {
    test::TestMachine tm;
    tm.write_host_file("C", "plan.pal", "old");
    ASSERT_EQ(::symlink("plan.pal", tm.host_path("C", "link.pal").c_str()), 0);
    fs::create_hard_link(tm.host_path("C", "plan.pal"), tm.host_path("C", "hard.pal"));
    tm->dos.halt_at_call(2, Dos::Halt::power_cut);
    DosResult<uint16_t> h = tm->dos.create("plan.pal", 0);  // truncated through one name, never committed
    ASSERT_TRUE(h.ok());
    EXPECT_THROW(tm->dos.get_time(), MachineHalt);
    tm.program_stopped();
    EXPECT_EQ(tree(tm.host_path("C")), "hard.pal: old\nlink.pal -> plan.pal\nplan.pal: old\n");
    struct stat a {}, b {};
    ASSERT_EQ(::stat(tm.host_path("C", "plan.pal").c_str(), &a), 0);
    ASSERT_EQ(::stat(tm.host_path("C", "hard.pal").c_str(), &b), 0);
    EXPECT_EQ(a.st_ino, b.st_ino);
}

// After the cut DOS reads the drive afresh: it finds what the disk holds,
// and a journal begins again only with the next cut armed.
TEST(DosPowerCut, DosGoesOnWithWhatTheDiskHolds) {
    test::TestMachine tm;
    tm.write_host_file("C", "plan.pal", "old");
    tm->dos.halt_at_call(4, Dos::Halt::power_cut);
    put(tm->dos, "plan.pal", "rewritten", false);  // three calls
    EXPECT_THROW(tm->dos.get_time(), MachineHalt);
    tm.program_stopped();
    DosResult<uint16_t> h = tm->dos.open("plan.pal", 0);
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(dos_test::read_text(tm->dos, h.value, 100), "old");
    tm->dos.close(h.value);
    put(tm->dos, "plan.pal", "unarmed", false);
    EXPECT_EQ(tm.read_host_file("C", "plan.pal"), "unarmed");
}

// A diskette put in while a cut is armed begins a journal of its own; the
// one taken out keeps what it was given (it left the drive whole).
TEST(DosPowerCut, ADisketteChangedWhileACutIsArmedHasAJournalOfItsOwn) {
    test::TestMachine tm(test::TestMachineOptions{{}, 0, {}, {{'A', {"first", "second"}}}});
    tm.write_host_file("A", "second/kept.txt", "there before");
    tm->dos.halt_at_call(12, Dos::Halt::power_cut);
    put(tm->dos, "a:left.txt", "on the first", false);  // three calls
    std::string error;
    ASSERT_TRUE(tm->dos.change_diskette('A', tm.host_path("A", "second"), error)) << error;
    put(tm->dos, "a:synced.txt", "committed", true);    // four
    put(tm->dos, "a:lost.txt", "not committed", false); // three
    tm->dos.remove("a:kept.txt");                       // one
    EXPECT_THROW(tm->dos.get_time(), MachineHalt);
    tm.program_stopped();
    EXPECT_EQ(tree(tm.host_path("A", "first")), "left.txt: on the first\n");
    EXPECT_EQ(tree(tm.host_path("A", "second")), "kept.txt: there before\nsynced.txt: committed\n");
}

// A plain stop keeps all the host was given; a drive without a journal
// (a user's folder) is never rewritten, even by a cut.
TEST(DosPowerCut, AStopOrADriveWithoutAJournalKeepsWhatTheHostWasGiven) {
    for (Dos::Halt how : {Dos::Halt::stop, Dos::Halt::power_cut}) {
        SCOPED_TRACE(how == Dos::Halt::stop ? "a stop" : "a cut on a drive without a journal");
        char dir[] = "/tmp/vrx-no-journal-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        {
            test::TestMachine tm;
            std::string error;
            ASSERT_TRUE(tm->dos.map_drive('D', dir, error)) << error;
            tm->dos.halt_at_call(7, how);
            put(tm->dos, "plan.pal", "on C", false);
            put(tm->dos, "d:plan.pal", "on D", false);
            EXPECT_THROW(tm->dos.get_time(), MachineHalt);
            tm.program_stopped();
            EXPECT_EQ(tm.read_host_file("C", "plan.pal"),
                      how == Dos::Halt::stop ? std::optional<std::string>("on C") : std::nullopt);
        }
        EXPECT_EQ(test::read_whole_file(fs::path(dir) / "plan.pal"), "on D");
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace vrx::machine
