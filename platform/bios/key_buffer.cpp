// The BIOS keyboard buffer: a ring of words in the BIOS data area whose head
// and tail are offsets within segment 0x40, as a PC keeps them.
#include "platform/bios/key_buffer.h"

namespace vrx::machine {

namespace {

// Where a PC/AT BIOS records the buffer's bounds, so that a program reading
// the data area finds them.
constexpr uint16_t bda_buffer_start = 0x80, bda_buffer_end = 0x82;

FarPtr bda(uint16_t offset) { return FarPtr{offset, layout::bios_data_segment}; }

uint16_t next_slot(uint16_t offset) {
    offset = uint16_t(offset + 2);
    return offset >= KeyBuffer::end ? KeyBuffer::start : offset;
}

}  // namespace

void KeyBuffer::reset() {
    memory_.write16(bda(bda_buffer_start), start);
    memory_.write16(bda(bda_buffer_end), end);
    memory_.fill(bda(start), end - start, 0);
    clear();
}

void KeyBuffer::clear() {
    memory_.write16(bda(head_offset), start);
    memory_.write16(bda(tail_offset), start);
}

bool KeyBuffer::push(uint16_t word) {
    uint16_t tail = memory_.read16(bda(tail_offset));
    uint16_t next = next_slot(tail);
    if (next == memory_.read16(bda(head_offset))) return false;
    memory_.write16(bda(tail), word);
    memory_.write16(bda(tail_offset), next);
    return true;
}

std::optional<uint16_t> KeyBuffer::peek() const {
    uint16_t head = memory_.read16(bda(head_offset));
    if (head == memory_.read16(bda(tail_offset))) return std::nullopt;
    return memory_.read16(bda(head));
}

std::optional<uint16_t> KeyBuffer::pop() {
    std::optional<uint16_t> word = peek();
    if (word) memory_.write16(bda(head_offset), next_slot(memory_.read16(bda(head_offset))));
    return word;
}

int KeyBuffer::count() const {
    int head = memory_.read16(bda(head_offset));
    int tail = memory_.read16(bda(tail_offset));
    int bytes = tail - head;
    if (bytes < 0) bytes += end - start;
    return bytes / 2;
}

}  // namespace vrx::machine
