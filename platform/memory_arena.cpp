// DOS memory blocks: first-fit allocation over the chain of control blocks.
#include "platform/memory_arena.h"

namespace vrx::machine {

namespace {

constexpr uint8_t mark_more = 'M', mark_last = 'Z';

struct Header {
    uint8_t mark;
    uint16_t owner;
    uint16_t size;  // paragraphs after the control block
};

Header read_header(const Memory& m, uint16_t seg) {
    FarPtr p{0, seg};
    return Header{m.read8(p), m.read16(p.plus(1)), m.read16(p.plus(3))};
}

void write_header(Memory& m, uint16_t seg, Header h) {
    FarPtr p{0, seg};
    m.write8(p, h.mark);
    m.write16(p.plus(1), h.owner);
    m.write16(p.plus(3), h.size);
    m.fill(p.plus(5), 11, 0);
}

}  // namespace

void MemoryArena::reset(uint16_t first_segment, uint16_t end_segment) {
    first_ = first_segment;
    end_ = end_segment;
    write_header(memory_, first_, Header{mark_last, 0, uint16_t(end_ - first_ - 1)});
}

// Walks the chain, calling visit(segment, header) for each control block,
// until visit returns true. False when the chain is broken.
template <class Visit>
static bool walk(const Memory& m, uint16_t first, uint16_t end, Visit visit) {
    uint32_t seg = first;
    while (seg < end) {
        Header h = read_header(m, uint16_t(seg));
        if (h.mark != mark_more && h.mark != mark_last) return false;
        if (seg + 1 + h.size > end) return false;
        if (visit(uint16_t(seg), h)) return true;
        if (h.mark == mark_last) return seg + 1 + h.size == end;
        seg += 1 + h.size;
    }
    return false;
}

// Joins every free block with the free blocks that follow it.
static void merge_free(Memory& m, uint16_t first, uint16_t end) {
    uint32_t seg = first;
    while (seg < end) {
        Header h = read_header(m, uint16_t(seg));
        if (h.mark != mark_more && h.mark != mark_last) return;
        if (h.mark == mark_last) return;
        uint16_t next = uint16_t(seg + 1 + h.size);
        Header n = read_header(m, next);
        if (h.owner == 0 && n.owner == 0 && (n.mark == mark_more || n.mark == mark_last)) {
            write_header(m, uint16_t(seg), Header{n.mark, 0, uint16_t(h.size + 1 + n.size)});
            continue;
        }
        seg = next;
    }
}

ArenaResult MemoryArena::allocate(uint16_t paragraphs) {
    ArenaResult result;
    uint16_t found = 0;
    bool intact = walk(memory_, first_, end_, [&](uint16_t seg, Header h) {
        if (h.owner == 0 && h.size >= paragraphs) {
            found = seg;
            return true;
        }
        return false;
    });
    if (!intact) return ArenaResult{0, 0, 7};
    if (found == 0) return ArenaResult{0, largest_free(), 8};
    Header h = read_header(memory_, found);
    if (h.size > paragraphs) {
        // Split: the rest becomes a free block of its own.
        uint16_t rest = uint16_t(found + 1 + paragraphs);
        write_header(memory_, rest, Header{h.mark, 0, uint16_t(h.size - paragraphs - 1)});
        h.mark = mark_more;
        h.size = paragraphs;
    }
    h.owner = owner_program;
    write_header(memory_, found, h);
    result.segment = uint16_t(found + 1);
    return result;
}

uint16_t MemoryArena::free(uint16_t segment) {
    bool is_block = false;
    if (!walk(memory_, first_, end_, [&](uint16_t seg, Header h) {
            is_block = seg + 1 == segment && h.owner != 0;
            return seg + 1 == segment;
        }))
        return 7;
    if (!is_block) return 9;
    Header h = read_header(memory_, uint16_t(segment - 1));
    h.owner = 0;
    write_header(memory_, uint16_t(segment - 1), h);
    merge_free(memory_, first_, end_);
    return 0;
}

ArenaResult MemoryArena::resize(uint16_t segment, uint16_t paragraphs) {
    bool is_block = false;
    if (!walk(memory_, first_, end_, [&](uint16_t seg, Header h) {
            is_block = seg + 1 == segment && h.owner != 0;
            return seg + 1 == segment;
        }))
        return ArenaResult{0, 0, 7};
    if (!is_block) return ArenaResult{0, 0, 9};
    uint16_t mcb = uint16_t(segment - 1);
    Header h = read_header(memory_, mcb);
    // Room available in place: the block plus a free block behind it.
    uint32_t room = h.size;
    Header next{};
    if (h.mark == mark_more) {
        next = read_header(memory_, uint16_t(mcb + 1 + h.size));
        if (next.owner == 0) room += 1 + next.size;
    }
    if (paragraphs > room) return ArenaResult{0, uint16_t(room), 8};
    if (room > h.size) {  // take in the free neighbour first
        h.mark = next.mark;
        h.size = uint16_t(room);
    }
    if (h.size > paragraphs) {
        uint16_t rest = uint16_t(mcb + 1 + paragraphs);
        write_header(memory_, rest, Header{h.mark, 0, uint16_t(h.size - paragraphs - 1)});
        h.mark = mark_more;
        h.size = paragraphs;
    }
    write_header(memory_, mcb, h);
    merge_free(memory_, first_, end_);
    return ArenaResult{segment, 0, 0};
}

uint16_t MemoryArena::largest_free() const {
    uint16_t largest = 0;
    walk(memory_, first_, end_, [&](uint16_t, Header h) {
        if (h.owner == 0 && h.size > largest) largest = h.size;
        return false;
    });
    return largest;
}

uint32_t MemoryArena::paragraphs_in_use() const {
    uint32_t used = 0;
    walk(memory_, first_, end_, [&](uint16_t, Header h) {
        if (h.owner != 0) used += h.size;
        return false;
    });
    return used;
}

bool MemoryArena::valid() const {
    return walk(memory_, first_, end_, [](uint16_t, Header) { return false; });
}

}  // namespace vrx::machine
