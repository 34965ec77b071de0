// Fuzz target: any bytes as a line file of each length the system reads
// (setup 100 lines, the device list 120, a palette 34, a project 283, a
// word definition 375), picked by the first byte. The reader either fills
// every line or leaves them as its contract says; its lines freed, the far
// heap is back where it was and no file is left open.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "lib/core/far_memory.h"
#include "lib/files/file_state.h"
#include "lib/files/line_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr size_t lengths[] = {100, 120, 34, 283, 375};
    if (size == 0) return 0;
    vrx::fuzz::FuzzMachine fm;
    fm.write_file("fuzz.lin", {reinterpret_cast<const char*>(data + 1), size - 1});
    std::vector<vrx::machine::FarPtr> storage(lengths[data[0] % std::size(lengths)]);
    vrx::LineArray lines{storage};
    const uint32_t before = fm.machine().heap.blocks_in_use();
    fm.run([&] {
        const int result = vrx::read_line_file(fm.ctx(), "fuzz.lin", vrx::DIR_DATA, "", lines);
        if (result == 0) {
            for (vrx::machine::FarPtr line : lines)
                if (line.is_null()) vrx::fuzz::fail("a whole read left a line empty");
        }
        vrx::lines_free(fm.ctx(), lines);
        fm.expect_heap_back(before, "read_line_file");
        fm.expect_no_open_files("read_line_file");
    });
    return 0;
}
