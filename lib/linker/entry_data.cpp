// Laying out entry data: bytes, strings and far pointers with fix-ups.
#include "lib/linker/entry_data.h"

#include "lib/core/overlay_format.h"

namespace vrx::overlay {

// Packs the kind into the bit above the 15 offset bits. A larger offset would be cut here without
// notice, so check_fixups in the linker has to run first.
uint16_t Fixup::word() const {
    return uint16_t((data_kind ? fixup_kind_data : fixup_kind_code) | (offset & fixup_offset_mask));
}

uint16_t EntryData::add_bytes(std::span<const uint8_t> bytes) {
    uint16_t at = position();
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return at;
}

uint16_t EntryData::add_u8(uint8_t value) {
    uint16_t at = position();
    bytes_.push_back(value);
    return at;
}

uint16_t EntryData::add_u16(uint16_t value) {
    uint16_t at = position();
    // Low byte first, as the processor reads words: 0x1234 is stored as 34 12.
    bytes_.push_back(uint8_t(value));
    bytes_.push_back(uint8_t(value >> 8));
    return at;
}

uint16_t EntryData::add_string(std::string_view text) {
    uint16_t at = position();
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
    return at;
}

uint16_t EntryData::add_far_to_data(uint16_t target_position) {
    uint16_t at = add_null_far();
    set_far_to_data(at, target_position);
    return at;
}

uint16_t EntryData::add_far_to_code(uint16_t code_paragraph, uint16_t code_offset) {
    uint16_t at = add_u16(code_offset);
    add_u16(code_paragraph);
    // The fix-up names the segment word, two bytes behind the offset word: a pointer at position
    // 10 gets a fix-up at 12.
    fixups_.push_back(Fixup{false, uint16_t(at + 2)});
    return at;
}

uint16_t EntryData::add_far_to_shared(uint16_t shared_offset) {
    // The offset already counts from the start of the data segment, so it does not go through
    // address_of.
    uint16_t at = add_u16(shared_offset);
    add_u16(0);
    fixups_.push_back(Fixup{true, uint16_t(at + 2)});
    return at;
}

uint16_t EntryData::add_null_far() {
    uint16_t at = add_u16(0);
    add_u16(0);
    return at;
}

// Call this once per pointer, since a second call appends another fix-up for the same word. With
// data offset 0x100, target position 0x20 is stored as 0x120.
void EntryData::set_far_to_data(uint16_t at, uint16_t target_position) {
    put_u16(at, address_of(target_position));
    put_u16(uint16_t(at + 2), 0);
    fixups_.push_back(Fixup{true, uint16_t(at + 2)});
}

void EntryData::put_u16(uint16_t at, uint16_t value) {
    if (size_t(at) + 2 > bytes_.size()) bytes_.resize(size_t(at) + 2);
    bytes_[at] = uint8_t(value);
    bytes_[at + 1] = uint8_t(value >> 8);
}

}  // namespace vrx::overlay
