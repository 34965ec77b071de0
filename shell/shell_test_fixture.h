// A test machine for whole-shell tests: program names placed in the shared
// data segment and program entries that a test registers by overlay file,
// as the overlay loader will provide them.
#pragma once

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/context.h"
#include "lib/shared_data.h"
#include "tests/harness/test_machine.h"

namespace vrx::test {

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        // The entries come from the test, so there is no SYSTEM diskette to ask for.
        ctx.shell.overlay_file_exists = [](Context&, std::string_view) { return true; };
        ctx.shell.load_overlay = [this](Context&, std::string_view file, int entry) {
            loads.push_back(std::string(file) + "#" + std::to_string(entry));
            if (on_load) on_load(std::string(file), entry);
            // DOS file names are not case-sensitive.
            auto found = entries.find(lower(std::string(file)) + "#" + std::to_string(entry));
            return found == entries.end() ? machine::FarPtr{} : found->second;
        };
    }

    // Writes the nine program names into far memory.
    void set_program_names(const std::vector<std::string>& names) {
        for (size_t i = 0; i < 9; ++i) {
            std::string name = i < names.size() ? names[i] : "";
            machine::FarPtr text = tm->heap.allocate(uint32_t(name.size() + 1));
            tm->memory.write_string(text, name);
            tm->memory.write_far(shared::at(uint16_t(shared::program_names + 4 * i)), text);
        }
    }

    // Entry `entry` of `file` returns the results in turn (the last one
    // again once they are used up).
    void add_entry(const std::string& file, int entry, std::vector<int16_t> results) {
        std::string key = lower(file) + "#" + std::to_string(entry);
        entries[key] = tm->processor.install("test_" + key, [this, key, results, n = size_t(0)](machine::NativeCall&) mutable {
            calls.push_back(key);
            int16_t r = results[n < results.size() ? n : results.size() - 1];
            ++n;
            return machine::RoutineResult{uint16_t(r)};
        });
    }

    static std::string lower(std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    TestMachine tm;
    Context ctx{tm.machine()};
    std::map<std::string, machine::FarPtr> entries;
    std::vector<std::string> loads, calls;
    std::function<void(const std::string&, int)> on_load;
};

}  // namespace vrx::test
