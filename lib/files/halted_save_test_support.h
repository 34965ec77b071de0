// Test support for saves that must survive a stop at any moment: a fresh
// machine for each run, the drive's files as a run left them, and the same
// files on a new machine for the next start. Header only; the walk over
// the stops is tests/harness/stop_walk.h.
//
//   for (StopWalk walk(calls); walk.next();) {
//       SCOPED_TRACE(walk.where());
//       SaveWorld run;  // ... the old file written onto run.tm ...
//       if (!stopped_at(run.tm, walk.call(), [&] { save(run.ctx); })) {
//           walk.ended();
//           continue;
//       }
//       DriveFiles left = drive_files(run.tm);
//       SaveWorld next;
//       put_drive_files(next.tm, left);  // ... open the file on next.ctx ...
//   }
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/screen/library_test_fixture.h"
#include "lib/files/file_access.h"
#include "tests/harness/test_waits.h"
#include "tests/harness/context_balance.h"
#include "tests/harness/stop_walk.h"

namespace vrx::test {

// A machine with a library context on it, as start-up leaves them: the
// screen table, the screen buffers and the critical-error handler. Every
// wait for a key is noted in `waits` (the message row) and answered Esc,
// unless a test sets its own operator.
struct SaveWorld {
    explicit SaveWorld(ContextSeams base = {}) : ctx(tm.machine(), {}, test_seams(page_source, files_picker, base)) {
        fill_screen_op_table(ctx);
        ctx.help.help_screen_buffer = tm->heap.allocate(4096);
        ctx.screen.work_screen_buffer = tm->heap.allocate(4096);
        install_critical_error_handler(ctx);
        tm.on_wait([this](TestMachine& t) {
            std::string row = t.row_text(23);
            waits.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
            t.keys("<Esc>");
        });
    }

    TestMachine tm;
    PageSource page_source;
    FilesPicker files_picker;
    Context ctx;
    ContextBalance balance{tm, ctx};
    std::vector<std::string> waits;
};

// The files of drive C by host name, with their bytes.
using DriveFiles = std::map<std::string, std::string>;

inline DriveFiles drive_files(const TestMachine& tm) {
    DriveFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(tm.host_path("C")))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = read_whole_file(entry.path());
    return files;
}

inline void put_drive_files(TestMachine& tm, const DriveFiles& files) {
    for (const auto& [name, bytes] : files) tm.write_host_file("C", name, bytes);
}

}  // namespace vrx::test
