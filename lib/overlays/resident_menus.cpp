// Resident copies of menu entries: the preload with its memory probe and
// reserve, and the definition lookup that tries them first.
#include "lib/overlays/resident_menus.h"
#include "lib/overlays/overlays_context.h"

#include <optional>

#include "lib/dialogs/alloc_or_warn.h"
#include "lib/dialogs/messages.h"
#include "lib/overlays/overlay_file.h"
#include "lib/overlays/overlay_loader.h"

namespace vrx {

namespace {

using machine::FarPtr;

// Resetting the whole record also sets its number back to 0, which the lookup takes as a free
// slot, so no freed copy can be called.
void free_resident_menus(OverlaysContext& ctx) {
    for (ResidentMenu& record : ctx.overlay.resident_menu_table) {
        if (!record.block.is_null()) ctx.machine.heap.free(record.block);
        record = ResidentMenu{};
    }
}

// The entry's far result (DX:AX), or nothing when the call failed.
std::optional<FarPtr> call_for_pointer(OverlaysContext& ctx, FarPtr entry) {
    machine::CallResult result = ctx.machine.processor.call(entry);
    if (!result.ok) return std::nullopt;
    return FarPtr{result.value.ax, result.value.dx};
}

}  // namespace

uint32_t probe_free_memory(OverlaysContext& ctx) {
    // 65024 is 127 times 512, so the unsigned size reaches exactly 0 and never wraps. The answer
    // may be up to 511 bytes below the real largest block.
    for (uint32_t size = 65024; size > 0; size -= 512) {
        FarPtr probe = ctx.machine.heap.allocate(size);
        if (!probe.is_null()) {
            ctx.machine.heap.free(probe);
            return size;
        }
    }
    return 0;
}

// With code size 100 and data offset 30, the distance 70 gives 5 paragraphs, and the data starts
// at 80 + 30 = 110, 10 bytes after the code. With data offset 150, the distance -50 gives -3, and
// the data starts at -48 + 150 = 102.
uint16_t resident_data_segment(uint16_t code_segment, uint16_t code_size, uint16_t data_offset) {
    int32_t behind = int32_t(code_size) - int32_t(data_offset);
    // Integer division truncates toward zero, which is the ceiling for a
    // negative distance.
    int32_t paragraphs = behind > 0 ? (behind + 15) / 16 : behind / 16;
    return uint16_t(int32_t(code_segment) + paragraphs);
}

void preload_resident_menus(OverlaysContext& ctx, std::string_view file_name, std::span<const uint16_t> numbers,
                            uint16_t reserve) {
    free_resident_menus(ctx);
    overlay::OverlayFile file(ctx, file_name);
    if (!file.open()) return;
    std::optional<overlay::OverlayHeader> header = file.read_header();
    if (!header) return;
    // The index into numbers is also the index into the resident table, so the list is cut to the
    // table's size.
    if (numbers.size() > size_t(resident_menu_slots)) numbers = numbers.first(resident_menu_slots);

    for (size_t i = 0; i < numbers.size(); ++i) {
        // Each search starts again at the directory, so the numbers may come in any order.
        if (!file.seek(overlay::directory_position)) break;
        std::optional<overlay::OverlayDirectoryEntry> entry = file.find_entry(header->count, numbers[i]);
        // A number missing from the file leaves its slot empty; later entries don't move up.
        if (!entry) continue;
        // The 32 spare bytes cover up to 15 lost in aligning the code and up to 15 between code
        // and data.
        FarPtr block = alloc_or_warn(ctx, uint32_t(entry->code_size) + entry->data_size + 32);
        if (block.is_null()) break;
        // Probed with the new block already taken, so the reserve is measured against what would
        // really be left; if that is too little, the block goes back.
        if (probe_free_memory(ctx) < reserve) {
            ctx.machine.heap.free(block);
            break;
        }
        ResidentMenu& record = ctx.overlay.resident_menu_table[i];
        record.block = block;
        record.number = numbers[i];
        // Rounds the block's start up to a paragraph: offset 8 gives (8 + 15) / 16 = 1 segment
        // further on.
        const uint16_t code_segment = uint16_t(block.segment + (block.offset + 15) / 16);
        const uint16_t data_segment = resident_data_segment(code_segment, entry->code_size, entry->data_offset);
        // The entry's own code paragraph is taken off first, so that base plus paragraph comes out
        // at code_segment.
        FarPtr loaded = load_entry_at(ctx, file_name, numbers[i], uint16_t(code_segment - entry->code_paragraph),
                                      data_segment);
        // A failed load gives up only this entry; the loop goes on with the next, unlike the
        // memory checks above, which end it.
        if (loaded.is_null()) {
            ctx.machine.heap.free(block);
            record = ResidentMenu{};
            continue;
        }
        record.data_segment = data_segment;
        record.entry = loaded;
    }
}

FarPtr load_menu_definition(OverlaysContext& ctx, std::string_view file_name, uint16_t number) {
    for (const ResidentMenu& record : ctx.overlay.resident_menu_table) {
        // 0 marks a free slot, so a request for number 0 goes on to the file.
        if (record.number != number || record.number == 0) continue;
        std::optional<FarPtr> definition = call_for_pointer(ctx, record.entry);
        // A resident copy whose call fails gives null at once, without a message and without
        // trying the file.
        if (!definition) return {};
        return FarPtr{definition->offset, record.data_segment};
    }
    FarPtr entry = load_overlay_entry(ctx, file_name, number);
    if (entry.is_null()) {
        show_error(ctx, "Menu not found");
        return {};
    }
    return call_for_pointer(ctx, entry).value_or(FarPtr{});
}

}  // namespace vrx
