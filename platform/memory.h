// The 1 MiB real-mode address space of the machine and the far pointers into it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace vrx::machine {

// A segment:offset address. The linear address is segment * 16 + offset,
// kept to 20 bits so that it wraps at 1 MiB as an 8086 does.
struct FarPtr {
    uint16_t offset = 0;
    uint16_t segment = 0;

    constexpr uint32_t linear() const {
        return ((uint32_t(segment) << 4) + offset) & 0xFFFFF;
    }
    constexpr bool is_null() const { return offset == 0 && segment == 0; }
    // Offset arithmetic within the segment, as far pointers do it.
    constexpr FarPtr plus(uint16_t bytes) const {
        return FarPtr{uint16_t(offset + bytes), segment};
    }
    constexpr bool operator==(const FarPtr&) const = default;
};

// Where things live in the address space. The program image starts with the
// 65,043-byte overlay area; the 64 KiB data segment follows the image; the DOS
// memory arena runs from behind the data segment up to video memory.
namespace layout {
inline constexpr uint32_t address_space_size = 0x100000;
inline constexpr uint16_t bios_data_segment = 0x0040;
inline constexpr uint16_t dos_segment = 0x0070;         // the machine's own DOS tables
inline constexpr uint16_t image_segment = 0x0100;       // program image base
inline constexpr uint16_t overlay_area_size = 0xFE13;   // 65,043 bytes
inline constexpr uint16_t image_code_paragraphs = 0x1000 + 0x0200; // overlay area + shell code stubs
inline constexpr uint16_t data_segment = image_segment + image_code_paragraphs; // 0x1300
// Behind the overlay area: the program's own code, here the entry stubs
// through which far pointers reach native routines.
inline constexpr uint16_t stub_segment = image_segment + (overlay_area_size + 15) / 16;  // 0x10E2
inline constexpr uint32_t stub_area_size = uint32_t(data_segment - stub_segment) * 16;
inline constexpr uint16_t arena_segment = data_segment + 0x1000;               // 0x2300
inline constexpr uint16_t arena_end_segment = 0xA000;
inline constexpr uint16_t mono_video_segment = 0xB000;
inline constexpr uint16_t colour_video_segment = 0xB800;

// Offsets in the BIOS data area (segment 0x40).
inline constexpr uint16_t bda_equipment = 0x10;    // word; bits 4-5 initial video mode
inline constexpr uint16_t bda_video_mode = 0x49;   // byte
inline constexpr uint16_t bda_columns = 0x4A;      // word
inline constexpr uint16_t bda_cursor_pos = 0x50;   // 8 words: column low byte, row high byte
inline constexpr uint16_t bda_cursor_shape = 0x60; // word: end line low byte, start line high byte
inline constexpr uint16_t bda_crtc_base = 0x63;    // word: 0x3B4 mono, 0x3D4 colour
inline constexpr uint16_t bda_tick_count = 0x6C;   // dword, 18.2 Hz
inline constexpr uint16_t bda_midnight = 0x70;     // byte
}  // namespace layout

class Memory {
public:
    Memory();

    uint8_t read8(FarPtr p) const { return bytes_[p.linear()]; }
    void write8(FarPtr p, uint8_t v) { bytes_[p.linear()] = v; }
    // Words and double words are little-endian; each byte wraps on its own,
    // so a word at offset 0xFFFF takes its high byte from offset 0 of the
    // same segment, as on the 8086.
    uint16_t read16(FarPtr p) const;
    void write16(FarPtr p, uint16_t v);
    uint32_t read32(FarPtr p) const;
    void write32(FarPtr p, uint32_t v);
    FarPtr read_far(FarPtr p) const;  // offset word, then segment word
    void write_far(FarPtr p, FarPtr v);

    // Block copies between the machine and host memory; offsets advance
    // within the segment, wrapping like 16-bit offsets.
    void read_bytes(FarPtr p, std::span<uint8_t> out) const;
    void write_bytes(FarPtr p, std::span<const uint8_t> in);
    void fill(FarPtr p, size_t count, uint8_t value);
    void copy(FarPtr to, FarPtr from, size_t count);  // as if byte by byte, ascending

    // Zero-terminated strings; reading stops at the terminator or at max bytes.
    std::string read_string(FarPtr p, size_t max = 0xFFFF) const;
    void write_string(FarPtr p, std::string_view s);  // writes the terminator too

    // A record with a fixed byte layout (a packed struct of alignment 1)
    // seen in place in emulated memory, or null when it would run past the
    // end of its segment (where a real program's record would wrap).
    template <class T>
    T* ref(FarPtr p) {
        static_assert(alignof(T) == 1 && std::is_trivially_copyable_v<T>, "a packed record");
        if (p.offset + sizeof(T) > 0x10000 || p.linear() + sizeof(T) > layout::address_space_size)
            return nullptr;
        return reinterpret_cast<T*>(bytes_.get() + p.linear());
    }

    // Direct view of linear memory, for front-ends and bulk moves. The span
    // is clipped at the end of the address space.
    std::span<uint8_t> linear_span(uint32_t linear, size_t count);
    std::span<const uint8_t> linear_span(uint32_t linear, size_t count) const;

private:
    // Mapped fresh from the host, so zeroed, and starting on a page, where
    // the host's reads into it and writes from it are fastest: pages the
    // programs never touch cost neither time nor resident memory.
    struct FreeBytes {
        void operator()(uint8_t* p) const;
    };
    std::unique_ptr<uint8_t[], FreeBytes> bytes_;
};

}  // namespace vrx::machine
