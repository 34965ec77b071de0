// The byte layout of an overlay file, shared by the loader and the overlay
// linker: header, directory, tag, fix-up words, and the help tables.
//
// All numbers are little-endian. A file with one entry, number 1, whose code
// is the 7 bytes 55 CD FE 01 'x' 00 CB and whose data is 4 bytes at data
// offset 0x0200 with one data fix-up 0x8002 (add the data segment to the
// word at data + 2), and no help tables:
//
//   0000  01 00                 count of directory entries: 1
//   0002  00 00 00 00           autohelp table at: none
//   0006  00 00                 (not read)
//   0008  00 00 00 00           help table at: none
//   000C  00 00                 (not read)
//   000E  01 00                 entry number 1
//   0010  28 00 00 00           body at file offset 0x28
//   0014  00 00                 code paragraph 0 (the overlay area)
//   0016  07 00                 code size 7
//   0018  00 02                 data offset 0x0200
//   001A  04 00                 data size 4
//   001C  00 00                 code fix-ups: 0
//   001E  01 00                 data fix-ups: 1
//   0020  00 01 02 00 00 00 00 00   tag 256, 2, then four bytes never read
//   0028  02 80                 data fix-up: kind 1, offset 2
//   002A  55 CD FE 01 78 00 CB  code
//   0031  00 02 00 00           data: a far pointer to data offset 0x0200
//
// A help or autohelp table: u16 record count, 6-byte records (location,
// offset of the text from the table start, line count), then the lines,
// each ending in CR LF.
#pragma once

#include <cstdint>

namespace vrx::overlay {

#pragma pack(push, 1)
struct OverlayHeader {
    uint16_t count = 0;                // directory entries
    uint32_t autohelp_position = 0;    // file offset of the autohelp table; 0 = none
    uint16_t unused_6 = 0;
    uint32_t help_position = 0;        // file offset of the help table; 0 = none
    uint16_t unused_12 = 0;
};

struct OverlayDirectoryEntry {
    uint16_t number = 0;
    uint32_t body_position = 0;        // fix-ups, then code, then data
    uint16_t code_paragraph = 0;       // relative to the code base segment
    uint16_t code_size = 0;
    uint16_t data_offset = 0;          // inside the data segment
    uint16_t data_size = 0;
    uint16_t code_fixups = 0;
    uint16_t data_fixups = 0;
};

struct OverlayTag {
    uint16_t first = 0;                // 256
    uint16_t second = 0;               // 2
    uint8_t unread[4] = {};
};

struct HelpTableRecord {
    uint16_t location = 0;             // help location
    uint16_t text_offset = 0;          // from the start of the table
    uint16_t line_count = 0;
};
#pragma pack(pop)

static_assert(sizeof(OverlayHeader) == 14);
static_assert(sizeof(OverlayDirectoryEntry) == 18);
static_assert(sizeof(OverlayTag) == 8);
static_assert(sizeof(HelpTableRecord) == 6);

inline constexpr uint32_t directory_position = sizeof(OverlayHeader);
inline constexpr uint32_t tag_position(uint16_t count) {
    return directory_position + uint32_t(sizeof(OverlayDirectoryEntry)) * count;
}

inline constexpr uint16_t tag_first = 256;
inline constexpr uint16_t tag_second = 2;

// A fix-up word: bit 15 the kind, bits 0-14 the offset of the word to patch.
inline constexpr uint16_t fixup_kind_data = 0x8000;  // add the data segment
inline constexpr uint16_t fixup_kind_code = 0x0000;  // add the code base segment
inline constexpr uint16_t fixup_offset_mask = 0x7FFF;

inline constexpr uint16_t first_code_byte = 0x55;
inline constexpr uint16_t fixup_buffer_size = 2200;  // bytes: at most 1100 fix-ups per entry
inline constexpr uint16_t max_fixups = fixup_buffer_size / 2;

inline constexpr int max_help_line = 82;       // characters a help line may hold
inline constexpr int max_autohelp_line = 79;

}  // namespace vrx::overlay
