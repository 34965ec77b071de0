// What an overlay file holds, described in C++: entries (a native routine,
// its operands and its data) and the help and autohelp texts; and the
// linker that writes the file from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/linker/entry_data.h"

namespace vrx::overlay {

// An operand word of the entry's code; a segment operand gets a fix-up.
struct Operand {
    enum class Kind : uint8_t { plain, data_segment, code_base };
    uint16_t value = 0;
    Kind kind = Kind::plain;
};

inline Operand word(uint16_t value) { return Operand{value, Operand::Kind::plain}; }
// The pair of operands of a far pointer to a position of the entry's data.
inline std::vector<Operand> far_to_data(const EntryData& data, uint16_t position) {
    return {Operand{data.address_of(position), Operand::Kind::plain}, Operand{0, Operand::Kind::data_segment}};
}

// Bytes of the shell's own variables (below shared_data_end) that an
// entry's data covers on purpose.
struct SharedRange {
    uint16_t offset = 0;
    uint16_t size = 0;
};

struct EntryDescription {
    uint16_t number = 0;           // 1 and up
    uint16_t code_paragraph = 0;   // 0: the start of the overlay area
    // The code: an escape to this native routine with these operands; or,
    // when routine is empty, the bytes of `code` with `code_fixups`.
    std::string routine;
    std::vector<Operand> operands;
    std::vector<uint8_t> code;
    std::vector<Fixup> code_fixups;
    EntryData data;
    std::vector<SharedRange> writes_shared;
};

// The lines of one help page or one menu's autohelp.
struct HelpSection {
    uint16_t location = 0;
    std::vector<std::string> lines;
};

struct OverlayDescription {
    std::vector<EntryDescription> entries;
    std::vector<HelpSection> help;
    std::vector<HelpSection> autohelp;
};

struct LinkResult {
    std::vector<uint8_t> bytes;
    std::string error;  // empty when the file was written
    bool ok() const { return error.empty(); }
};

// The file, or the first reason it cannot be made: a duplicate or zero
// entry number, code that does not start with 55 or leaves the overlay
// area, a fix-up outside its part or beyond 15 bits, more than 1100
// fix-ups, data past the end of the segment or over the shell's variables
// (other than those the entry declares), a text line too long, a duplicate
// help location, a table beyond 64 KiB.
LinkResult link_overlay(const OverlayDescription& description);

// The code bytes of an entry and their fix-ups.
std::vector<uint8_t> entry_code(const EntryDescription& entry, std::vector<Fixup>& fixups);

}  // namespace vrx::overlay
