// A library context on a test machine with drives C: and A:, for the file
// list's tests: host files with chosen stamps, entries put straight into
// the list, and keys handed over one wait at a time.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "lib/utilities/utilities_context.h"
#include "lib/screen/library_test_fixture.h"
#include "lib/files/file_access.h"
#include "lib/forms/file_list.h"
#include "lib/screen/screen_ops.h"
#include "lib/screen/sounds.h"
#include "tests/harness/test_machine.h"
#include "tests/harness/context_balance.h"
#include "tests/harness/test_blocks.h"

namespace vrx::test {

class FileListTest : public ::testing::Test {
protected:
    FileListTest() {
        fill_screen_op_table(ctx);
        ctx.help.help_screen_buffer = tm->heap.allocate(4096);
        ctx.screen.work_screen_buffer = tm->heap.allocate(4096);
        install_critical_error_handler(ctx);
    }
    ~FileListTest() override { clear_file_list(ctx); }

    // A host file on drive (e.g. "C", "vrx/data/plan.pal") stamped with a
    // local date and time.
    void file(std::string_view drive, std::string_view path, int year = 1987, int month = 3, int day = 5,
              int hour = 13, int minute = 7, std::string_view contents = "x") {
        tm.write_host_file(drive, path, contents);
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, tm.host_path(drive, path).c_str(), times, 0), 0);
    }

    // An entry appended to the list as the find would have filled it.
    void add_entry(std::string_view name, std::string_view ext = "pal", uint16_t date = 0x0E65,
                   uint16_t time = 0x68E5, int32_t size = 100) {
        machine::FarPtr block = tm->heap.allocate(sizeof(FileEntry));
        FileEntry* entry = tm->memory.ref<FileEntry>(block);
        *entry = FileEntry{};
        name.copy(entry->name, 8);
        ext.copy(entry->ext, 3);
        entry->date = date;
        entry->time = time;
        entry->size = size;
        ctx.file_list.entries[++ctx.file_list.count] = block;
    }
    void add_entries(int count) {
        for (int i = 1; i <= count; ++i) add_entry(std::string("f") + std::to_string(1000 + i));
    }

    std::string name_of(uint16_t n) { return file_list_entry(ctx, n)->name; }
    std::vector<std::string> names() {
        std::vector<std::string> all;
        for (uint16_t n = 1; n <= ctx.file_list.count; ++n) all.push_back(name_of(n));
        return all;
    }
    std::vector<uint16_t> marked() {
        std::vector<uint16_t> all;
        for (uint16_t n = 1; n <= ctx.file_list.count; ++n)
            if (file_list_entry(ctx, n)->marked) all.push_back(n);
        return all;
    }

    // The text of columns first to last of a row, as raw bytes.
    std::string cells(int row, int first, int last) const {
        return tm.row_bytes(row).substr(size_t(first - 1), size_t(last - first + 1));
    }
    std::string trimmed(int row) const {
        std::string text = tm.row_bytes(row);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    size_t buzzes() const {
        size_t n = 0;
        for (const machine::ToneEvent& tone : tm.tones()) n += tone.divisor == error_divisor;
        return n;
    }

    // Each time the program waits for a key, the message row is noted and
    // the next script is handed over; a wait beyond the scripts fails the
    // test and gets ESC.
    void steps(std::vector<std::string> scripts) {
        tm.on_wait([this, scripts, i = size_t(0)](TestMachine& t) mutable {
            seen.push_back(trimmed(23));
            if (i >= scripts.size()) {
                ADD_FAILURE() << "the program waits for more keys than the test gives\n" << t.screen();
                t.keys("<Esc>");
                return;
            }
            t.keys(scripts[i++]);
        });
    }

    TestMachine tm{TestMachineOptions{"A"}};
    PageSource page_source;  // where a test's form pages come from
    FilesPicker files_picker;
    Context ctx{tm.machine(), {}, test_seams(page_source, files_picker)};
    ContextBalance balance{tm, ctx};
    TestBlocks test_block{tm};  // test_block(bytes): a zeroed block of the test's own
    std::vector<std::string> seen;  // the message row at each wait
};

}  // namespace vrx::test
