// The machine's address space: byte access with 8086 wrap-around.
#include "platform/memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace vrx::machine {

namespace {

// Backs the emulated address space with one anonymous host mapping and moves data in and out of
// it. Words, far pointers, blocks and strings here all go through read8 and write8, so each byte's
// address is wrapped to 20 bits and stays inside the mapping. linear_span instead hands out a
// pointer into the mapping, clipped rather than wrapped. A failed mapping throws, so a constructed
// Memory has its bytes.
uint8_t* mapped_address_space() {
    void* bytes = ::mmap(nullptr, layout::address_space_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bytes == MAP_FAILED) throw std::bad_alloc();
    return static_cast<uint8_t*>(bytes);
}

}  // namespace

// The length must match the one mapped_address_space requested, or part of the mapping would stay
// behind.
void Memory::FreeBytes::operator()(uint8_t* p) const { ::munmap(p, layout::address_space_size); }

Memory::Memory() : bytes_(mapped_address_space()) {}

uint16_t Memory::read16(FarPtr p) const {
    return uint16_t(read8(p) | (read8(p.plus(1)) << 8));
}

void Memory::write16(FarPtr p, uint16_t v) {
    write8(p, uint8_t(v));
    write8(p.plus(1), uint8_t(v >> 8));
}

uint32_t Memory::read32(FarPtr p) const {
    // Widened before the shift, since a uint16_t would promote to signed int and a high word of
    // 0x8000 or more would reach its sign bit.
    return read16(p) | (uint32_t(read16(p.plus(2))) << 16);
}

void Memory::write32(FarPtr p, uint32_t v) {
    write16(p, uint16_t(v));
    write16(p.plus(2), uint16_t(v >> 16));
}

FarPtr Memory::read_far(FarPtr p) const {
    return FarPtr{read16(p), read16(p.plus(2))};
}

void Memory::write_far(FarPtr p, FarPtr v) {
    write16(p, v.offset);
    write16(p.plus(2), v.segment);
}

void Memory::read_bytes(FarPtr p, std::span<uint8_t> out) const {
    for (size_t i = 0; i < out.size(); ++i) out[i] = read8(p.plus(uint16_t(i)));
}

void Memory::write_bytes(FarPtr p, std::span<const uint8_t> in) {
    for (size_t i = 0; i < in.size(); ++i) write8(p.plus(uint16_t(i)), in[i]);
}

void Memory::fill(FarPtr p, size_t count, uint8_t value) {
    for (size_t i = 0; i < count; ++i) write8(p.plus(uint16_t(i)), value);
}

void Memory::copy(FarPtr to, FarPtr from, size_t count) {
    // Overlap matters: with `to` one byte above `from`, the first byte is repeated through the
    // whole range.
    for (size_t i = 0; i < count; ++i)
        write8(to.plus(uint16_t(i)), read8(from.plus(uint16_t(i))));
}

std::string Memory::read_string(FarPtr p, size_t max) const {
    std::string s;
    // Without a zero in the first max bytes, the result is those max bytes.
    for (size_t i = 0; i < max; ++i) {
        uint8_t c = read8(p.plus(uint16_t(i)));
        if (c == 0) break;
        s.push_back(char(c));
    }
    return s;
}

void Memory::write_string(FarPtr p, std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) write8(p.plus(uint16_t(i)), uint8_t(s[i]));
    write8(p.plus(uint16_t(s.size())), 0);
}

std::span<uint8_t> Memory::linear_span(uint32_t linear, size_t count) {
    // Clamped first so that the subtraction below cannot underflow: linear 0xFFFF0 with count 0x20
    // gives 0x10 bytes, and a start at or past 0x100000 gives an empty span.
    linear = std::min<uint32_t>(linear, layout::address_space_size);
    count = std::min<size_t>(count, layout::address_space_size - linear);
    return {bytes_.get() + linear, count};
}

std::span<const uint8_t> Memory::linear_span(uint32_t linear, size_t count) const {
    linear = std::min<uint32_t>(linear, layout::address_space_size);
    count = std::min<size_t>(count, layout::address_space_size - linear);
    return {bytes_.get() + linear, count};
}

}  // namespace vrx::machine
