// A test machine for whole-shell tests: overlay files written with the
// overlay linker onto drive C, an "ovsystem" whose entry 501 places the
// program names, and program entries whose routines a test registers.
#pragma once

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/utilities/utilities_context.h"
#include "shell/shell_state.h"
#include "lib/core/shared_data.h"
#include "lib/linker/overlay_description.h"
#include "lib/core/overlay_format.h"
#include "lib/overlays/overlay_loader.h"
#include "tests/harness/context_balance.h"
#include "tests/harness/test_machine.h"

namespace vrx::test {

class ShellTest : public ::testing::Test {
protected:
    // Entry 501 of "ovsystem" carries the nine names in its data, at
    // program_names, as the system overlay file places them; the file is
    // written (again) with them.
    void set_program_names(const std::vector<std::string>& names) {
        overlay::EntryDescription e;
        e.number = 501;
        e.routine = "test_menu_data";  // loaded, never called
        e.data = overlay::EntryData(shared::program_names);
        e.writes_shared = {overlay::SharedRange{shared::program_names, shared::program_names_size}};
        std::vector<uint16_t> table;
        for (size_t i = 0; i < 9; ++i) table.push_back(e.data.add_null_far());
        for (size_t i = 0; i < 9; ++i)
            e.data.set_far_to_data(table[i], e.data.add_string(i < names.size() ? names[i] : ""));
        put_entry("ovsystem", std::move(e));
    }

    // Entry `entry` of `file` is a routine that returns the results in turn
    // (the last one again once they are used up) and runs on_call first.
    void add_entry(const std::string& file, int entry, std::vector<int16_t> results) {
        const std::string key = lower(file) + "#" + std::to_string(entry);
        overlay::EntryDescription e;
        e.number = uint16_t(entry);
        e.routine = "test_" + key;
        e.data = overlay::EntryData(shared::shared_data_end);
        tm->processor.register_routine(e.routine, [this, key, results, n = size_t(0)](machine::NativeCall&) mutable {
            calls.push_back(key);
            if (on_call) on_call(key);
            int16_t r = results[n < results.size() ? n : results.size() - 1];
            ++n;
            return machine::RoutineResult{uint16_t(r)};
        });
        put_entry(file, std::move(e));
    }

    // Takes an overlay file off drive C (its description is kept, so
    // write_overlay_file puts it back).
    void remove_overlay_file(const std::string& file) {
        std::filesystem::remove(tm.host_path("C", lower(file)));
    }
    void write_overlay_file(const std::string& file) {
        overlay::LinkResult r = overlay::link_overlay(overlays[lower(file)]);
        ASSERT_TRUE(r.ok()) << r.error;
        tm.write_host_file("C", lower(file), std::string(r.bytes.begin(), r.bytes.end()));
    }

    // Loads entry 501 as the shell would, for tests that use the names
    // without running the shell.
    void load_program_names() {
        ctx.overlay.fixup_buffer = tm->heap.allocate(overlay::fixup_buffer_size);
        EXPECT_FALSE(load_overlay_entry(ctx, "ovsystem", 501).is_null());
        tm->heap.free(ctx.overlay.fixup_buffer);
        ctx.overlay.fixup_buffer = {};
    }
    // Whether any program name is placed: only entry 501 places them.
    bool program_names_placed() {
        for (uint16_t i = 0; i < 9; ++i)
            if (!tm->memory.read_far(shared::at(uint16_t(shared::program_names + 4 * i))).is_null()) return true;
        return false;
    }

    // From now on records the message row each time a file on drive C is
    // read from its start. The reads are seen as a resident program would
    // see them, through the critical-error vector: a read fault is put on
    // offset 0 and the watcher lets every such read go on. Call it once
    // start-up has installed the shell's own handler.
    void watch_reads_from_start() {
        tm->dos.faults('C').read_error_at = 0;
        machine::FarPtr watcher = tm->processor.install("test_read_watcher", [this](machine::NativeCall&) {
            std::string row = tm.row_text(23);
            reads_from_start.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
            return machine::RoutineResult{0, 0};  // ignore: the read goes on
        });
        tm->dos.set_vector(0x24, watcher);
    }

    static std::string lower(std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    TestMachine tm;
    // The start-up configuration and the Setup choice of this test; while
    // empty, there is no configuration step and Setup does nothing.
    std::function<int(ShellContext&)> configuration_step;
    std::function<void(ShellContext&)> setup_step;
    ShellContext ctx{tm.machine(),
                     ShellSeams{[this](ShellContext& c) { return configuration_step ? configuration_step(c) : 0; },
                                [this](ShellContext& c) {
                                    if (setup_step) setup_step(c);
                                }}};
    ContextBalance balance{tm, ctx};
    std::map<std::string, overlay::OverlayDescription> overlays;  // by lower-case file name
    std::vector<std::string> calls;             // "file#entry" of each entry called
    std::vector<std::string> reads_from_start;  // message rows, see watch_reads_from_start
    std::function<void(const std::string& key)> on_call;

private:
    // Puts the entry into the file's description (replacing one of the same
    // number) and writes the file.
    void put_entry(const std::string& file, overlay::EntryDescription e) {
        std::vector<overlay::EntryDescription>& entries = overlays[lower(file)].entries;
        std::erase_if(entries, [&](const overlay::EntryDescription& old) { return old.number == e.number; });
        entries.push_back(std::move(e));
        write_overlay_file(file);
    }
};

}  // namespace vrx::test
