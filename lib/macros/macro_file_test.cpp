// Macro files: loading them into the macro table, refusing damaged ones,
// and saving the table so that it reads back the same.
#include "lib/macros/macro_file.h"

#include <filesystem>

#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/files/halted_save_test_support.h"
#include "lib/macros/macro_file_test_support.h"
#include "lib/keys/macro_table.h"
#include "platform/halt.h"

namespace vrx {
namespace {

using test::codes_of;
using test::record;
using test::words;

constexpr uint16_t f2 = 0x3C00;

// Loads start over a known table and active name, so a test can tell a load that changed nothing
// from one that emptied the table.
class MacroFileLoad : public test::MacroFileTest {
protected:
    // A file active before each load, with one macro: p plays "1".
    void make_previous() {
        // Cleared first because the case before may have left its macros in the table. The name
        // "old" is set directly, with no such file on the disk.
        clear_macro_table(ctx);
        test::define_macro(ctx, 'p', {'1'});
        ctx.keys.active_macro_file = "old";
    }
    using Table = std::vector<std::pair<uint16_t, std::vector<uint16_t>>>;
    // What table() gives after make_previous; the two have to be changed together.
    const Table previous{{'p', {'1'}}};
};

// Keys a to r playing A to R, so a record in the wrong entry or with the wrong string shows. The
// mark and the end mark are left to the caller, since one case needs the records without an end
// mark.
std::string eighteen_records() {
    std::string bytes;
    for (uint16_t k = 0; k < macro_table_size; ++k) bytes += record(uint16_t('a' + k), {uint16_t('A' + k)});
    return bytes;
}

TEST_F(MacroFileLoad, FilesAndWhatTheyLeave) {
    const std::string mark = words({macro_file_mark});
    const Table none;
    std::vector<uint16_t> longest(max_macro_codes, 'z');
    Table eighteen;
    for (uint16_t k = 0; k < macro_table_size; ++k) eighteen.push_back({uint16_t('a' + k), {uint16_t('A' + k)}});
    struct Case {
        const char* what;
        std::string bytes;
        int result;
        Table table;
        std::string active;
        bool invalid_message;
    };
    // The cases part at the mark. Half a mark is a short read before the table is touched, so the
    // previous macro stays; "record cut short" has count 3 and key c but one code where six bytes
    // are wanted, and by then the table is empty. The 18 records need no end mark because the loop
    // over the table stops by itself, leaving the junk unread.
    const Case cases[] = {
        {"mark and end mark only", mark + words({0}), 1, none, "work", false},
        {"one macro", mark + record(f2, {'h', 'i'}) + words({0}), 1, {{f2, {'h', 'i'}}}, "work", false},
        {"52 codes", mark + record('x', longest) + words({0}), 1, {{'x', longest}}, "work", false},
        {"18 records, no end mark, then junk", mark + eighteen_records() + record('#', {'9'}), 1, eighteen,
         "work", false},
        {"nothing behind the end mark", mark + record('a', {'b'}) + words({0}) + record('c', {'d'}), 1,
         {{'a', {'b'}}}, "work", false},
        {"wrong mark", words({0x1112, 0}), 0, previous, "old", true},
        {"empty file", "", 0, previous, "old", true},
        {"half a mark", "\x11", 0, previous, "old", true},
        // Past the mark the table has been emptied: nothing of the file
        // stays half loaded, and no file is active to be saved over.
        {"no end mark", mark + record('a', {'b'}), 0, none, "", true},
        {"record cut short", mark + record('a', {'b'}) + words({3, 'c', 'd'}), 0, none, "", true},
        {"53 codes", mark + record('x', std::vector<uint16_t>(53, 'z')) + words({0}), 0, none, "", true},
        {"key 0", mark + record(0, {'b'}) + words({0}), 0, none, "", true},
        {"a key twice", mark + record('a', {'b'}) + record('a', {'c'}) + words({0}), 0, none, "", true},
    };
    for (const Case& c : cases) {
        make_previous();
        // Counted while the previous macro's string is in the heap, hence the 1 taken off below.
        // An emptied table ends one block lower, the 18 records end 17 higher, and a refused mark
        // leaves the count as it was.
        const uint32_t blocks = tm->heap.blocks_in_use();
        messages.clear();
        tm.write_host_file("C", "work.mac", c.bytes);
        EXPECT_EQ(load_macro_file(ctx, "work"), c.result) << c.what;
        EXPECT_EQ(table(), c.table) << c.what;
        EXPECT_EQ(ctx.keys.active_macro_file, c.active) << c.what;
        EXPECT_EQ(messages, c.invalid_message ? std::vector<std::string>{"Invalid macro file"}
                                              : std::vector<std::string>{})
            << c.what;
        // One block per string in the table, nothing else kept.
        EXPECT_EQ(tm->heap.blocks_in_use(), blocks - 1 + c.table.size()) << c.what;
    }
    clear_macro_table(ctx);
}

TEST_F(MacroFileLoad, MissingFileChangesNothing) {
    make_previous();
    // Without the retry question the failed open comes straight back to the load, which returns
    // before it asks for a buffer or touches the table.
    ctx.files.retry_prompts = 0;
    EXPECT_EQ(load_macro_file(ctx, "nothing"), 0);
    EXPECT_EQ(table(), previous);
    EXPECT_EQ(ctx.keys.active_macro_file, "old");
    EXPECT_TRUE(messages.empty());
}

// The active name is kept as given, not as the full path found. A later save therefore looks it up
// in the data directory of that moment, unless the name has a directory of its own.
TEST_F(MacroFileLoad, TheNameKeepsItsDirectoryAndTheDataDirectoryIsTheDefault) {
    tm.write_host_file("C", "keys/work.mac", words({macro_file_mark}) + record('k', {'1'}) + words({0}));
    ctx.files.data_directory = "c:\\keys\\";
    EXPECT_EQ(load_macro_file(ctx, "work"), 1);
    EXPECT_EQ(ctx.keys.active_macro_file, "work");  // as typed
    ctx.files.data_directory.clear();
    // The data directory is empty now, so the name's own directory has to find the file. Key k is
    // still in the table from the first load; without the clearing past the mark it would be
    // refused as a key loaded twice.
    EXPECT_EQ(load_macro_file(ctx, "c:\\keys\\work"), 1);
    EXPECT_EQ(ctx.keys.active_macro_file, "c:\\keys\\work");
    EXPECT_EQ(table(), (Table{{'k', {'1'}}}));
    clear_macro_table(ctx);
}

TEST_F(MacroFileLoad, NoMemoryForAStringLeavesAnEmptyTableAndNoFileActive) {
    tm.write_host_file("C", "work.mac",
                       words({macro_file_mark}) + record('a', {'1'}) + record('b', {'2'}) + words({0}));
    // Taken before make_previous, so the previous macro's string is not in it and has to be freed
    // too for the last check to hold.
    const uint32_t before = tm->heap.bytes_in_use();
    make_previous();
    tm->heap.fail_after(2);  // the read buffer and the first string
    EXPECT_EQ(load_macro_file(ctx, "work"), 0);
    tm->heap.fail_after(-1);
    // One message: the allocation gives the warning, and the load adds none of its own for an end
    // that is "failed" rather than "damaged".
    EXPECT_EQ(messages, std::vector<std::string>{"Insufficient memory"});
    EXPECT_TRUE(table().empty());
    EXPECT_EQ(ctx.keys.active_macro_file, "");
    // The previous string, the first string read and the read buffer are
    // all given back.
    EXPECT_EQ(tm->heap.bytes_in_use(), before);
}

TEST_F(MacroFileLoad, ReadErrorIsOfferedForRetryAndEndsTheLoad) {
    tm.write_host_file("C", "work.mac", words({macro_file_mark}) + record('a', {'1'}) + record('b', {'2'}) +
                                            words({0}));
    make_previous();
    // The mark takes bytes 0 and 1, the first record 2 to 7, and the second has its count at 8,
    // its key at 10 and its code at 12. Macro a is in the table by then, so the check for an empty
    // table shows that it is taken out again.
    tm->dos.faults('C').read_error_at = 12;  // inside the second record
    // Declines the retry, which makes the read fail for good.
    answers = "N";
    EXPECT_EQ(load_macro_file(ctx, "work"), 0);
    tm->dos.faults('C').read_error_at.reset();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(table().empty());
    EXPECT_EQ(ctx.keys.active_macro_file, "");
    EXPECT_TRUE(messages.empty());  // the question told it
}

using MacroFileSave = test::MacroFileTest;

TEST_F(MacroFileSave, WritesTheMarkTheRecordsInTableOrderAndTheEndMark) {
    test::define_macro(ctx, f2, {'h', 'e', 'l', 'l', 'o'});
    // Placed between two macros with codes: written with its count of 0, it would end the file for
    // the loader and lose the Enter macro behind it.
    test::define_macro(ctx, 'e', {});  // no codes: left out of the file
    test::define_macro(ctx, key::enter, {key::up, 'x'});
    ctx.keys.active_macro_file = "work";
    EXPECT_EQ(save_macro_file(ctx), 1);
    EXPECT_EQ(tm.read_host_file("C", "work.mac"), words({macro_file_mark, 5, f2}) + codes_of("hello") +
                                                      words({2, key::enter, key::up, 'x', 0}));
    EXPECT_FALSE(tm.read_host_file("C", "work.%ma"));
    // Emptied so that what is found next can have come from the file alone.
    clear_macro_table(ctx);
    EXPECT_EQ(load_macro_file(ctx, "work"), 1);
    // The macro for Enter was the third entry and is the second now, as the one without codes took
    // no record.
    EXPECT_EQ(table(), (std::vector<std::pair<uint16_t, std::vector<uint16_t>>>{
                           {f2, {'h', 'e', 'l', 'l', 'o'}}, {key::enter, {key::up, 'x'}}}));
    clear_macro_table(ctx);
}

// With a full table the save meets no free entry and stops at the table's end. It still writes the
// end mark, which a load of 18 records does not reach.
TEST_F(MacroFileSave, EighteenMacrosReadBack) {
    tm.write_host_file("C", "work.mac", words({macro_file_mark}) + eighteen_records() + words({0}));
    ASSERT_EQ(load_macro_file(ctx, "work"), 1);
    // A save goes by the active name alone, so a new name here turns it into a copy of the table
    // under that name.
    ctx.keys.active_macro_file = "copy";
    EXPECT_EQ(save_macro_file(ctx), 1);
    EXPECT_EQ(tm.read_host_file("C", "copy.mac"), words({macro_file_mark}) + eighteen_records() + words({0}));
    clear_macro_table(ctx);
}

// The old file holds no macros, so it cannot be mistaken for the new one when the backup is
// compared.
TEST_F(MacroFileSave, TheOldFileBecomesTheBackupWhenBackupsAreOn) {
    const std::string old = words({macro_file_mark, 0});
    for (uint16_t enabled : {1, 0}) {
        tm.write_host_file("C", "work.mac", old);
        ctx.line_files.backups_enabled = enabled;
        test::define_macro(ctx, 'a', {'b'});
        ctx.keys.active_macro_file = "work";
        EXPECT_EQ(save_macro_file(ctx), 1) << enabled;
        EXPECT_EQ(tm.read_host_file("C", "work.mac"), words({macro_file_mark}) + record('a', {'b'}) + words({0}));
        EXPECT_EQ(tm.read_host_file("C", "work.bma"), enabled ? std::optional(old) : std::nullopt) << enabled;
        clear_macro_table(ctx);
        // The backup of the first round would otherwise still be there in the second, where
        // backups are off and none is expected.
        std::filesystem::remove(tm.host_path("C", "work.bma"));
    }
}

TEST_F(MacroFileSave, FullDiskLeavesTheOldFileInPlace) {
    const std::string old = words({macro_file_mark}) + record('o', {'1'}) + words({0});
    tm.write_host_file("C", "work.mac", old);
    test::define_macro(ctx, 'a', {'1', '2', '3', '4', '5', '6', '7', '8'});
    ctx.keys.active_macro_file = "work";
    ctx.files.retry_prompts = 0;
    // The new file would take 24 bytes: 2 for the mark, 4 for count and key, 16 for the eight
    // codes and 2 for the end mark. Ten bytes let the first 6 through and run out within the
    // codes, so the failure comes in the middle of a record.
    tm->dos.faults('C').full_after_bytes = 10;
    EXPECT_EQ(save_macro_file(ctx), 0);
    tm->dos.faults('C').full_after_bytes.reset();
    EXPECT_EQ(tm.read_host_file("C", "work.mac"), old);
    // The failed save has to take its unfinished temporary file away as well.
    EXPECT_FALSE(tm.read_host_file("C", "work.%ma"));
    clear_macro_table(ctx);
}

class MacroFileSaveHalted : public MacroFileSave, public ::testing::WithParamInterface<machine::Dos::Halt> {};

INSTANTIATE_TEST_SUITE_P(Halts, MacroFileSaveHalted, ::testing::ValuesIn(test::both_halts),
                         [](const auto& info) { return test::halt_name(info.param); });

// The machine stopped at each DOS call of a save (the program killed, or
// the power cut): the old or the whole new file carries the name, or,
// between the two renames, the old one waits under the holding name and
// the new one is the whole temporary file.
TEST_P(MacroFileSaveHalted, HaltedAtEveryCallTheOldOrTheNewFileIsWhole) {
    const std::string old = words({macro_file_mark}) + record('o', {'1'}) + words({0});
    // The new table keeps macro o and adds n, so the new file begins with the same bytes as the
    // old one and only a comparison of the whole contents tells them apart.
    const std::string fresh = words({macro_file_mark}) + record('o', {'1'}) + record('n', {'2', '3'}) + words({0});
    // A halted save may leave a file under any of these four names: the file, its backup, the
    // temporary file and the holding name. They are removed and the table is built anew, so that
    // one stop has no effect on the next.
    auto prepare = [&] {
        for (const char* f : {"work.mac", "work.bma", "work.%ma", "work.!ma"})
            std::filesystem::remove(tm.host_path("C", f));
        tm.write_host_file("C", "work.mac", old);
        clear_macro_table(ctx);
        test::define_macro(ctx, 'o', {'1'});
        test::define_macro(ctx, 'n', {'2', '3'});
        ctx.keys.active_macro_file = "work";
    };
    prepare();
    // A save that runs to its end gives the number of DOS calls to stop at. It changes the disk
    // and leaves its files there, which is why prepare runs again before each stop.
    const std::optional<uint64_t> calls = test::calls_to_end(tm, [&] { EXPECT_EQ(save_macro_file(ctx), 1); });
    ASSERT_TRUE(calls);
    // Guards against a count so low that the walk below would pass without having tried the writes
    // and the renames.
    ASSERT_GT(*calls, 4u);
    for (test::StopWalk walk(*calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        prepare();
        // False means the save ended before the stop came. Such a round is looked at further only
        // if the walk then cuts the machine after the end.
        if (!test::stopped_at(tm, walk.call(), [&] { save_macro_file(ctx); }, walk.how())) {
            if (!walk.ended_then_cut(tm->dos)) continue;
        }
        const std::optional<std::string> named = tm.read_host_file("C", "work.mac");
        if (named) {
            EXPECT_TRUE(*named == old || *named == fresh);
            // Once the save has ended, the old contents are no longer good enough.
            if (walk.after_end()) { EXPECT_EQ(*named, fresh) << "a save that ended is kept"; }
        } else {
            // A missing name is accepted only if both versions are whole under their other names,
            // so that either could still be given back.
            EXPECT_EQ(tm.read_host_file("C", "work.!ma"), old);
            EXPECT_EQ(tm.read_host_file("C", "work.%ma"), fresh);
        }
    }
    clear_macro_table(ctx);
}

// The empty name is caught before anything is opened, so even a temporary file on the drive would
// be wrong.
TEST_F(MacroFileSave, NoActiveFileWritesNothing) {
    test::define_macro(ctx, 'a', {'b'});
    EXPECT_EQ(save_macro_file(ctx), 0);
    EXPECT_TRUE(std::filesystem::is_empty(tm.host_path("C")));
    clear_macro_table(ctx);
}

TEST_F(MacroFileSave, ARecordedMacroIsInTheFileAtOnce) {
    tm.write_host_file("C", "work.mac", words({macro_file_mark}) + record(f2, {'h', 'i'}) + words({0}));
    ASSERT_EQ(load_macro_file(ctx, "work"), 1);
    // Ctrl-F10 starts the recording, x is the key to define, a and b are its codes and Alt-F10
    // ends it. The recorded keys still reach the program, while the two function keys and x do
    // not.
    tm.keys("<C-F10>xab<A-F10>z");
    EXPECT_EQ(get_key(ctx), 'a');
    EXPECT_EQ(get_key(ctx), 'b');
    // The file is read after this call because it is the one that takes in Alt-F10 on its way to
    // z, and ending the recording is what saves the table.
    EXPECT_EQ(get_key(ctx), 'z');
    EXPECT_EQ(tm.read_host_file("C", "work.mac"),
              words({macro_file_mark}) + record(f2, {'h', 'i'}) + record('x', {'a', 'b'}) + words({0}));
    // Another table in between; the file gives the recorded one back.
    clear_macro_table(ctx);
    ASSERT_EQ(load_macro_file(ctx, "work"), 1);
    // One key typed, two codes delivered: x now plays the macro from the file.
    tm.keys("x");
    EXPECT_EQ(get_key(ctx), 'a');
    EXPECT_EQ(get_key(ctx), 'b');
    clear_macro_table(ctx);
}

// Not built on the macro file fixture, because each stop needs two machines of its own: one to be
// halted and one to load what is left.
class MacroFileStopped : public ::testing::TestWithParam<machine::Dos::Halt> {};

INSTANTIATE_TEST_SUITE_P(Halts, MacroFileStopped, ::testing::ValuesIn(test::both_halts),
                         [](const auto& info) { return test::halt_name(info.param); });

// A save stopped at each of its DOS calls in turn (the program killed, or
// the power cut), then a load on a new machine over the disk it left: the
// name holds the whole old or the whole new table, or the load finds the
// new one and gives it the name, without a question; the save after that
// leaves only the file and its backup.
TEST_P(MacroFileStopped, ASaveStoppedAtAnyCallLosesNeitherTable) {
    using Table = std::vector<std::pair<uint16_t, std::vector<uint16_t>>>;
    const std::string old = words({macro_file_mark}) + record('o', {'1'}) + words({0});
    // The two tables share no key, so the loaded table shows plainly which file it came from.
    const std::string now = words({macro_file_mark}) + record('a', {'b', 'c'}) + words({0});
    const Table old_table{{'o', {'1'}}}, new_table{{'a', {'b', 'c'}}};
    // Nothing has to be removed here, as each world comes with its own machine and drive.
    auto prepare = [&](test::SaveWorld& w) {
        w.tm.write_host_file("C", "work.mac", old);
        test::define_macro(w.ctx, 'a', {'b', 'c'});
        w.ctx.keys.active_macro_file = "work";
    };
    auto table = [](Context& ctx) {
        Table out;
        for (const MacroEntry& e : ctx.keys.macro_table)
            if (e.key != 0) out.emplace_back(e.key, test::macro_codes(ctx, e.string));
        return out;
    };

    test::SaveWorld whole(library_seams());
    prepare(whole);
    const std::optional<uint64_t> calls =
        test::calls_to_end(whole.tm, [&] { EXPECT_EQ(save_macro_file(whole.ctx), 1); });
    ASSERT_TRUE(calls);
    // Makes sure that the bytes compared with later are what a complete save writes.
    ASSERT_EQ(whole.tm.read_host_file("C", "work.mac"), now);
    for (test::StopWalk walk(*calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        test::SaveWorld run(library_seams());
        prepare(run);
        if (!test::stopped_at(run.tm, walk.call(), [&] { save_macro_file(run.ctx); }, walk.how())) {
            if (!walk.ended_then_cut(run.tm->dos)) continue;
        }
        // Only the files pass from the halted machine to the next one; its table and active name
        // are lost, as after a real restart.
        const test::DriveFiles left = test::drive_files(run.tm);
        // Between the two renames the drive has no work.mac, and then no value stands for the
        // name.
        const std::optional<std::string> named =
            left.count("work.mac") ? std::optional(left.at("work.mac")) : std::nullopt;

        test::SaveWorld next(library_seams());
        test::put_drive_files(next.tm, left);
        // Has to succeed even without a work.mac, because the load calls restore_interrupted_save
        // before it opens the file.
        ASSERT_EQ(load_macro_file(next.ctx, "work"), 1);
        // The front of the list is taken only when the check fails, so an empty list is not read.
        EXPECT_TRUE(next.waits.empty()) << next.waits.front();
        const Table loaded = table(next.ctx);
        EXPECT_TRUE(loaded == old_table || loaded == new_table);
        if (walk.after_end()) { EXPECT_EQ(loaded, new_table) << "a save that ended is kept"; }
        // When the name already held a whole file, the load must not put a leftover temporary file
        // in its place.
        if (named == old || named == now) {
            EXPECT_EQ(loaded, named == old ? old_table : new_table) << "a whole file stays";
        }
        // The disk has to agree with the table, or the next start could load something else.
        EXPECT_EQ(next.tm.read_host_file("C", "work.mac"), loaded == old_table ? old : now);

        // Saves the table just loaded, so the contents stay the same while the leftovers of the
        // halted save have to go.
        EXPECT_EQ(save_macro_file(next.ctx), 1);
        test::DriveFiles after = test::drive_files(next.tm);
        // The size is checked before the lookup with brackets, which would add a missing name to
        // the map.
        EXPECT_EQ(after.size(), 2u) << "work.mac and work.bma, nothing else";
        EXPECT_EQ(after["work.mac"], loaded == old_table ? old : now);
        EXPECT_TRUE(after.count("work.bma"));
    }
}

}  // namespace
}  // namespace vrx
