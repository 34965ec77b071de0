// Fuzz target: any bytes as a macro file. A file that loads is saved and
// loaded again and must give the same table (what the system writes, it can
// read); once the table is emptied the far heap is back where it was and no
// file is left open.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "lib/keys/macro_table.h"
#include "lib/macros/macro_file.h"

namespace {

// The table as it plays: every entry's key and codes up to the first 0
// code, in table order. A macro that plays nothing is left out, as the save
// leaves it out of the file.
std::vector<uint16_t> table_of(vrx::Context& ctx, vrx::machine::Machine& m) {
    std::vector<uint16_t> words;
    for (const vrx::MacroEntry& e : ctx.keys.macro_table) {
        if (e.key == 0 || e.string.is_null() || m.memory.read16(e.string) == 0) continue;
        words.push_back(e.key);
        for (uint16_t at = 0;; at += 2) {
            const uint16_t code = m.memory.read16(e.string.plus(at));
            words.push_back(code);
            if (code == 0) break;
        }
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vrx::fuzz::FuzzMachine fm;
    fm.write_file("fuzz.mac", {reinterpret_cast<const char*>(data), size});
    vrx::Context& ctx = fm.ctx();
    const uint32_t before = fm.machine().heap.blocks_in_use();
    fm.run([&] {
        if (vrx::load_macro_file(ctx, "fuzz") == 1) {
            const std::vector<uint16_t> loaded = table_of(ctx, fm.machine());
            if (vrx::save_macro_file(ctx) != 1) vrx::fuzz::fail("a table that loaded was not saved");
            vrx::clear_macro_table(ctx);
            if (vrx::load_macro_file(ctx, "fuzz") != 1) vrx::fuzz::fail("a saved table does not load");
            if (table_of(ctx, fm.machine()) != loaded) vrx::fuzz::fail("a saved table loads as another");
        }
        vrx::clear_macro_table(ctx);
        fm.expect_heap_back(before, "load_macro_file");
        fm.expect_no_open_files("load_macro_file");
    });
    return 0;
}
