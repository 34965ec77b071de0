// The data of one overlay entry as it is laid out, with the fix-ups that
// its far pointers need once the loader knows the segments.
//
// A far pointer is two words, offset then segment. Into the entry's own
// data: the offset word is data offset + position and the segment word 0,
// with a kind-1 fix-up (the loader adds the data segment). Into the
// overlay's own code: the offset word is the code offset and the segment
// word the code paragraph, with a kind-0 fix-up (the loader adds the code
// base segment, so the pointer lands on code paragraph + base).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vrx::overlay {

// A word the loader patches: the kind says which segment it adds, offset
// counts from the start of the entry's code or data. The linker checks that
// the offset fits the 15 bits of a fix-up word.
struct Fixup {
    bool data_kind = false;  // kind 1: the data segment; kind 0: the code base
    uint16_t offset = 0;
    uint16_t word() const;
};

class EntryData {
public:
    explicit EntryData(uint16_t data_offset = 0) : data_offset_(data_offset) {}

    uint16_t data_offset() const { return data_offset_; }
    uint16_t position() const { return uint16_t(bytes_.size()); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    const std::vector<Fixup>& fixups() const { return fixups_; }

    // Each gives the position (from the data offset) of what it added.
    uint16_t add_bytes(std::span<const uint8_t> bytes);
    uint16_t add_u8(uint8_t value);
    uint16_t add_u16(uint16_t value);
    uint16_t add_string(std::string_view text);  // with its terminating zero
    uint16_t add_far_to_data(uint16_t target_position);
    uint16_t add_far_to_code(uint16_t code_paragraph, uint16_t code_offset);
    uint16_t add_null_far();
    // A far pointer to a fixed offset of the shell's data segment (a shell
    // variable), with its fix-up.
    uint16_t add_far_to_shared(uint16_t shared_offset);

    // Points the far pointer at `at` (added before, e.g. as a null pointer)
    // at a position of this data; for tables written before their targets.
    void set_far_to_data(uint16_t at, uint16_t target_position);
    // The address in the data segment that a position will have.
    uint16_t address_of(uint16_t position) const { return uint16_t(data_offset_ + position); }

private:
    void put_u16(uint16_t at, uint16_t value);

    uint16_t data_offset_;
    std::vector<uint8_t> bytes_;
    std::vector<Fixup> fixups_;
};

}  // namespace vrx::overlay
