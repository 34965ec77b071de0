// The BIOS keyboard buffer in the BIOS data area: 16 words at 0040:001E
// with head and tail offsets at 0040:001A and 0040:001C; one slot always
// stays empty, so it holds 15 keys. A word is scan code * 256 + character.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/memory.h"

namespace vrx::machine {

class KeyBuffer {
public:
    static constexpr uint16_t head_offset = 0x1A, tail_offset = 0x1C;
    static constexpr uint16_t start = 0x1E, end = 0x3E;
    static constexpr int capacity = 15;

    explicit KeyBuffer(Memory& memory) : memory_(memory) {}

    void reset();
    bool push(uint16_t word);  // false when full (the key is lost, as on a PC)
    std::optional<uint16_t> peek() const;
    std::optional<uint16_t> pop();
    int count() const;
    bool empty() const { return count() == 0; }
    void clear();

private:
    Memory& memory_;
};

}  // namespace vrx::machine
