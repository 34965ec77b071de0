// Fuzz target: any bytes as an overlay file. The loader, the resident
// preload and the definition lookup must refuse what is not sound without
// touching memory outside the places an entry may go; the messages they
// show on the way are answered as a user would.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_machine.h"
#include "lib/core/overlay_format.h"
#include "lib/overlays/overlay_loader.h"
#include "lib/overlays/resident_menus.h"
#include "lib/files/file_scopes.h"
#include "lib/overlays/overlay_changes.h"

namespace {

// Loads and calls the entries named by the file's first directory records
// and a few fixed ones, then preloads and frees them as resident menus.
void load_and_preload(vrx::fuzz::FuzzMachine& fm, const uint8_t* data, size_t size) {
    vrx::machine::Machine& m = fm.machine();
    vrx::Context& ctx = fm.ctx();
    uint16_t numbers[6] = {1, 2, 501, 502, 0, 0};
    if (size >= 16) numbers[4] = uint16_t(data[14] | data[15] << 8);
    if (size >= 34) numbers[5] = uint16_t(data[32] | data[33] << 8);
    for (uint16_t n : numbers) {
        vrx::machine::FarPtr entry = vrx::load_overlay_entry(ctx, "ovfuzz", n);
        if (!entry.is_null()) m.processor.call(entry);  // a failed call is a result, never a crash
    }
    set_overlay_tag(ctx, {0, 0});
    const uint32_t before = m.heap.blocks_in_use();
    vrx::preload_resident_menus(ctx, "ovfuzz", numbers, 0);
    for (uint16_t n : numbers) {
        for (const vrx::ResidentMenu& r : ctx.overlay.resident_menu_table)
            if (r.number == n && r.number != 0) vrx::load_menu_definition(ctx, "ovfuzz", n);
    }
    vrx::preload_resident_menus(ctx, "ovfuzz", {}, 0);  // frees every resident block
    fm.expect_heap_back(before, "resident menus");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vrx::fuzz::FuzzMachine fm;
    fm.write_file("ovfuzz", {reinterpret_cast<const char*>(data), size});
    vrx::machine::Machine& m = fm.machine();
    vrx::Context& ctx = fm.ctx();
    set_fixup_buffer(ctx, m.heap.allocate(vrx::overlay::fixup_buffer_size));
    set_overlay_tag(ctx, {vrx::overlay::tag_first, vrx::overlay::tag_second});
    set_retry_prompts(ctx, 0);
    m.processor.register_routine("form_page", [](vrx::machine::NativeCall& call) {
        uint16_t ax = call.operands.size() > 0 ? call.operands[0] : 0;
        uint16_t dx = call.operands.size() > 1 ? call.operands[1] : 0;
        return vrx::machine::RoutineResult{ax, dx};
    });
    fm.run([&] { load_and_preload(fm, data, size); });
    return 0;
}
