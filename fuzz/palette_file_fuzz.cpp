// Fuzz target: any bytes as a palette file. Loading it either makes it the
// active palette or leaves the active one; deactivating then gives the far
// heap back as it was, and no file is left open.
#include <cstdint>

#include "fuzz/fuzz_machine.h"
#include "lib/palette/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vrx::fuzz::FuzzMachine fm;
    fm.write_file("fuzz.pal", {reinterpret_cast<const char*>(data), size});
    const uint32_t before = fm.machine().heap.blocks_in_use();
    fm.run([&] {
        vrx::load_palette(fm.ctx(), "fuzz");
        vrx::load_palette(fm.ctx(), "");
        fm.expect_heap_back(before, "load_palette");
        fm.expect_no_open_files("load_palette");
    });
    return 0;
}
