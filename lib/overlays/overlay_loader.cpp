// Loading one overlay entry: directory, tag, fix-ups, code and data, the
// first-byte check and the segment patches; and load_overlay over it.
#include "lib/overlays/overlay_loader.h"
#include "lib/overlays/overlays_context.h"

#include <string>

#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/dialogs/messages.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/overlays/overlay_file.h"

namespace vrx {

namespace {

using machine::FarPtr;
using overlay::OverlayDirectoryEntry;

// Adds the segments to the words the fix-up list names. The list is in the
// fix-up buffer: first the code fix-ups, then the data fix-ups.
void apply_fixups(OverlaysContext& ctx, const OverlayDirectoryEntry& entry, FarPtr code, uint16_t code_base,
                  uint16_t data_segment) {
    machine::Memory& memory = ctx.machine.memory;
    const FarPtr list = ctx.overlay.fixup_buffer;
    const uint32_t total = uint32_t(entry.code_fixups) + entry.data_fixups;
    for (uint32_t i = 0; i < total; ++i) {
        uint16_t word = memory.read16(list.plus(uint16_t(2 * i)));
        uint16_t add = (word & overlay::fixup_kind_data) ? data_segment : code_base;
        uint16_t offset = word & overlay::fixup_offset_mask;
        FarPtr at = i < entry.code_fixups ? code.plus(offset)
                                          : FarPtr{uint16_t(entry.data_offset + offset), data_segment};
        memory.write16(at, uint16_t(memory.read16(at) + add));
    }
}

// Every fix-up patches a word inside the part it belongs to.
bool fixups_inside(OverlaysContext& ctx, const OverlayDirectoryEntry& entry) {
    machine::Memory& memory = ctx.machine.memory;
    const uint32_t total = uint32_t(entry.code_fixups) + entry.data_fixups;
    for (uint32_t i = 0; i < total; ++i) {
        const uint16_t word = memory.read16(ctx.overlay.fixup_buffer.plus(uint16_t(2 * i)));
        const uint32_t part = i < entry.code_fixups ? entry.code_size : entry.data_size;
        if (uint32_t(word & overlay::fixup_offset_mask) + 2 > part) return false;
    }
    return true;
}

// Code or data of `size` bytes to `at`; only the full size counts.
bool read_part(overlay::OverlayFile& file, FarPtr at, uint16_t size) {
    if (size == 0) return true;
    std::optional<uint16_t> got = file.read_into(at, size);
    return got && *got == size;
}

MemorySpan span_of(FarPtr start, uint16_t size) { return MemorySpan{start.linear(), start.linear() + size}; }

struct LoadedEntry {
    FarPtr entry;  // null: the load failed
    EntryPlace place;
};

LoadedEntry read_entry(OverlaysContext& ctx, overlay::OverlayFile& file, uint16_t number, uint16_t code_base,
                       uint16_t data_segment) {
    if (!file.open()) return {};
    std::optional<overlay::OverlayHeader> header = file.read_header();
    if (!header) return {};
    std::optional<OverlayDirectoryEntry> entry = file.find_entry(header->count, number);
    if (!entry) return {};
    const std::array<uint16_t, 2>& tag = ctx.overlay.overlay_tag;
    if ((tag[0] != 0 || tag[1] != 0) && !file.tag_matches(header->count, tag[0], tag[1])) return {};

    // Every entry is made to run in the overlay area, its data in its
    // segment: code that would reach past the area (into the shell, the
    // BIOS's data or video memory) or data past its segment's end cannot
    // come from a sound file, and is refused before anything is read.
    if (uint32_t(entry->code_paragraph) * 16 + entry->code_size > machine::layout::overlay_area_size) return {};
    if (uint32_t(entry->data_offset) + entry->data_size > 0x10000) return {};

    const FarPtr code{0, uint16_t(code_base + entry->code_paragraph)};
    const EntryPlace place{span_of(code, entry->code_size),
                           span_of(FarPtr{entry->data_offset, data_segment}, entry->data_size)};
    // The cached entry is gone once anything is read over it, whether or
    // not this load succeeds.
    OverlayLoadCache& cache = ctx.overlay.overlay_load_cache;
    if (cache.number != 0 && place.overlaps(cache.place)) cache = OverlayLoadCache{};

    // A list longer than the buffer would overrun it; such an entry cannot
    // have come from a sound file, so it is refused like a corrupt one.
    const uint32_t fixups = uint32_t(entry->code_fixups) + entry->data_fixups;
    if (fixups > overlay::max_fixups) return {};
    if (fixups != 0 && ctx.overlay.fixup_buffer.is_null()) return {};
    if (!file.seek(entry->body_position)) return {};
    // A short fix-up list is not refused here: the code read behind it
    // then comes up short and refuses the entry.
    if (fixups != 0 && !file.read_into(ctx.overlay.fixup_buffer, uint16_t(2 * fixups))) return {};
    if (!fixups_inside(ctx, *entry)) return {};

    if (!read_part(file, code, entry->code_size)) return {};
    if (!read_part(file, FarPtr{entry->data_offset, data_segment}, entry->data_size)) return {};
    if (ctx.machine.memory.read8(code) != overlay::first_code_byte) return {};

    apply_fixups(ctx, *entry, code, code_base, data_segment);
    ctx.overlay.loaded_help_position = header->help_position;
    ctx.overlay.loaded_autohelp_position = header->autohelp_position;
    return LoadedEntry{code, place};
}

// The file is closed here, never by a destructor: a close is a DOS call, and
// one made while the machine halts would happen during the unwinding.
LoadedEntry load_entry(OverlaysContext& ctx, std::string_view file_name, uint16_t number, uint16_t code_base,
                       uint16_t data_segment) {
    overlay::OverlayFile file(ctx, file_name);
    const LoadedEntry loaded = read_entry(ctx, file, number, code_base, data_segment);
    file.close();
    return loaded;
}

}  // namespace

FarPtr load_entry_at(OverlaysContext& ctx, std::string_view file_name, uint16_t number, uint16_t code_base,
                     uint16_t data_segment) {
    return load_entry(ctx, file_name, number, code_base, data_segment).entry;
}

FarPtr load_overlay_entry(OverlaysContext& ctx, std::string_view file_name, uint16_t number) {
    return load_entry_at(ctx, file_name, number, ctx.overlay.image_base_segment,
                         ctx.overlay.shell_data_segment);
}

std::string diskette_name(std::string_view file_name) {
    std::string name(file_name.size() > 2 ? file_name.substr(2, 12) : std::string_view{});
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return name;
}

FarPtr load_overlay(OverlaysContext& ctx, uint16_t number) {
    OverlayLoadCache& cache = ctx.overlay.overlay_load_cache;
    const std::string& file_name = ctx.overlay.current_overlay_file;
    if (number == cache.number && file_name == cache.file_name) return cache.entry;

    LoadedEntry loaded;
    for (;;) {
        loaded = load_entry(ctx, file_name, number, ctx.overlay.image_base_segment, ctx.overlay.shell_data_segment);
        if (!loaded.entry.is_null() || ctx.files.retry_prompts == 0) break;
        show_message(ctx, "Insert " + diskette_name(file_name) + " diskette, press any key");
        attention_beep(ctx);
        if (get_key(ctx) == key::esc) {
            clear_row(ctx, ctx.screen.scheme.message_row);
            break;
        }
    }
    if (!loaded.entry.is_null()) cache = OverlayLoadCache{number, file_name, loaded.entry, loaded.place};
    return loaded.entry;
}

}  // namespace vrx
