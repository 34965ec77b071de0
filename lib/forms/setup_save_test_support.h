// Test support for a Setup save stopped part-way: a machine whose Setup
// choice edits line 9 of setup.$ and runs a configuration step that notes
// the lines it is given, typing at the first wait and, from then on,
// stopping at a DOS call. Header only.
#pragma once

#include <string>
#include <vector>

#include "lib/files/halted_save_test_support.h"
#include "lib/core/setup_lines.h"
#include "lib/forms/setup_file.h"
#include "lib/forms/setup_file_test_support.h"

namespace vrx::test {

// At the first wait of a Setup choice `typing` is typed and, from then on,
// the machine stops (the program killed, or the power cut) at the DOS call
// `stop_at` counts (0: never); every other wait is noted and answered Esc.
struct SetupWorld : SaveWorld {
    explicit SetupWorld(uint64_t stop_at = 0, machine::Dos::Halt how = machine::Dos::Halt::stop) {
        tm->processor.register_routine("test_configuration_step", [this](machine::NativeCall& call) {
            machine::FarPtr array{call.args[0], call.args[1]};
            given.clear();
            for (size_t i = 0; i < setup_line::count; ++i)
                given.push_back(tm->memory.read_string(tm->memory.read_far(array.plus(uint16_t(4 * i)))));
            return machine::RoutineResult{0, 0};
        });
        page = data_directory_page(tm);
        page_source = [this](Context&, std::string_view, uint16_t number) {
            return number == first_setup_page ? page : machine::FarPtr{};
        };
        tm.on_wait([this, stop_at, how](TestMachine& t) {
            if (!typing.empty()) {
                armed_at = t->dos.calls_made();
                t->dos.halt_at_call(stop_at, how);
                t.keys(typing);
                typing.clear();
                return;
            }
            std::string row = t.row_text(23);
            waits.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
            t.keys("<Esc>");
        });
    }
    ~SetupWorld() { tm->heap.free(page); }
    machine::FarPtr page;
    std::string typing;
    uint64_t armed_at = 0;
    std::vector<std::string> given;
};

// The lines of a setup file, each without its CR LF.
inline std::vector<std::string> setup_file_lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

}  // namespace vrx::test
