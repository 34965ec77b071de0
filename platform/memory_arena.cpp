// DOS memory blocks: first-fit allocation over the chain of control blocks,
// with an index of the chain beside it.
#include "platform/memory_arena.h"

namespace vrx::machine {

namespace {

constexpr uint8_t mark_more = 'M', mark_last = 'Z';

struct Header {
    uint8_t mark;
    uint16_t owner;
    uint16_t size;  // paragraphs after the control block
};

// The fields are fetched one by one at offsets 0, 1 and 3, because the words in the control block
// are unaligned and Header has padding on the host.
Header read_header(const Memory& m, uint16_t seg) {
    FarPtr p{0, seg};
    return Header{m.read8(p), m.read16(p.plus(1)), m.read16(p.plus(3))};
}

void write_header(Memory& m, uint16_t seg, Header h) {
    FarPtr p{0, seg};
    m.write8(p, h.mark);
    m.write16(p.plus(1), h.owner);
    m.write16(p.plus(3), h.size);
    // Clears the remaining 11 of the 16 bytes, so the write ends exactly where the block's own
    // data begins.
    m.fill(p.plus(5), 11, 0);
}

}  // namespace

void MemoryArena::reset(uint16_t first_segment, uint16_t end_segment) {
    first_ = first_segment;
    end_ = end_segment;
    previous_.assign(size_t(end_ - first_), not_a_block);
    free_.clear();
    free_sizes_.clear();
    // The first control block is its own predecessor. That marks it as a block with nothing before
    // it, as distinct from not_a_block.
    previous(first_) = first_;
    // One paragraph goes to the control block itself: 0x2000 to 0x3000 leaves 0xFFF paragraphs.
    uint16_t size = uint16_t(end_ - first_ - 1);
    write_header(memory_, first_, Header{mark_last, 0, size});
    add_free(first_, size);
}

// Walks the chain, calling visit(segment, header) for each control block,
// until visit returns true. False when the chain is broken.
template <class Visit>
static bool walk(const Memory& m, uint16_t first, uint16_t end, Visit visit) {
    // Kept in 32 bits so that a trampled size cannot wrap the sum past 0xFFFF and send the walk
    // backwards.
    uint32_t seg = first;
    while (seg < end) {
        Header h = read_header(m, uint16_t(seg));
        if (h.mark != mark_more && h.mark != mark_last) return false;
        if (seg + 1 + h.size > end) return false;
        if (visit(uint16_t(seg), h)) return true;
        // The last block must end exactly at the arena's end; a 'Z' that stops short also counts
        // as broken.
        if (h.mark == mark_last) return seg + 1 + h.size == end;
        seg += 1 + h.size;
    }
    return false;
}

// The range is tested before the index is read, since previous_ covers only [first_, end_). A
// segment in the middle of a block finds not_a_block there.
bool MemoryArena::is_block(uint16_t mcb) const {
    return mcb >= first_ && mcb < end_ && previous_of(mcb) != not_a_block;
}

// Memory and index must agree in both directions: the size has to lead to the arena's end or to a
// control block whose recorded predecessor is this one. The test next >= end_ comes before
// previous_of, which would otherwise read outside the index.
bool MemoryArena::intact(uint16_t mcb) const {
    if (!is_block(mcb)) return false;
    Header h = read_header(memory_, mcb);
    uint32_t next = uint32_t(mcb) + 1 + h.size;
    if (h.mark == mark_last) {
        if (next != end_) return false;
    } else if (h.mark != mark_more || next >= end_ || previous_of(uint16_t(next)) != mcb) {
        return false;
    }
    // Owner 0 in memory and membership in free_ must go together, so an overwritten owner word is
    // noticed too.
    return (h.owner == 0) == (free_.count(mcb) != 0);
}

bool MemoryArena::intact_with_neighbours(uint16_t mcb) const {
    if (!intact(mcb)) return false;
    if (previous_of(mcb) != mcb && !intact(previous_of(mcb))) return false;
    Header h = read_header(memory_, mcb);
    return h.mark == mark_last || intact(uint16_t(mcb + 1 + h.size));
}

void MemoryArena::add_free(uint16_t mcb, uint16_t size) {
    free_.insert(mcb);
    free_sizes_.insert(size);
}

void MemoryArena::remove_free(uint16_t mcb, uint16_t size) {
    free_.erase(mcb);
    // Erases through an iterator to drop a single entry. Erasing by value would remove every free
    // block of that size and make largest_free() wrong.
    if (auto at = free_sizes_.find(size); at != free_sizes_.end()) free_sizes_.erase(at);
}

// The free sets are left to the caller, who must call add_free or remove_free with the matching
// size.
void MemoryArena::place(uint16_t mcb, uint8_t mark, uint16_t owner, uint16_t size) {
    write_header(memory_, mcb, Header{mark, owner, size});
    if (mark == mark_more) previous(uint16_t(mcb + 1 + size)) = mcb;
}

// The block at mcb must itself be free, because the joined block is written with owner 0. It takes
// over the second block's mark, so it becomes the last when that one was. The swallowed control
// block adds a paragraph: sizes 0x10 and 0x20 join to 0x31.
void MemoryArena::join_next(uint16_t mcb) {
    Header h = read_header(memory_, mcb);
    if (h.mark != mark_more) return;
    uint16_t next = uint16_t(mcb + 1 + h.size);
    if (!free_.count(next)) return;
    Header n = read_header(memory_, next);
    remove_free(mcb, h.size);
    remove_free(next, n.size);
    previous(next) = not_a_block;
    uint16_t size = uint16_t(h.size + 1 + n.size);
    place(mcb, n.mark, 0, size);
    add_free(mcb, size);
}

// First fit over the free blocks alone.
ArenaResult MemoryArena::allocate(uint16_t paragraphs) {
    uint16_t found = 0;
    // The set is ordered by address, so the first block large enough is also the lowest one.
    // Blocks passed over on the way are checked as well, and a trampled one ends the search with
    // error 7.
    for (uint16_t mcb : free_) {
        if (!intact_with_neighbours(mcb)) return ArenaResult{0, 0, 7};
        if (read_header(memory_, mcb).size >= paragraphs) {
            found = mcb;
            break;
        }
    }
    if (found == 0) return ArenaResult{0, largest_free(), 8};
    Header h = read_header(memory_, found);
    remove_free(found, h.size);
    // Any surplus is at least one paragraph, enough for the new control block, so the rest may
    // have size 0. Taking 0x10 from 0xFFF at 0x2000 puts the rest at 0x2011 with 0xFEE paragraphs.
    if (h.size > paragraphs) {
        // Split: the rest becomes a free block of its own.
        uint16_t rest = uint16_t(found + 1 + paragraphs);
        uint16_t rest_size = uint16_t(h.size - paragraphs - 1);
        previous(rest) = found;
        // The rest inherits the old mark, so it is the last block if the whole was, and place()
        // points any block behind it back to it.
        place(rest, h.mark, 0, rest_size);
        add_free(rest, rest_size);
        h.mark = mark_more;
        h.size = paragraphs;
    }
    place(found, h.mark, owner_program, h.size);
    return ArenaResult{uint16_t(found + 1), 0, 0};
}

// The block joins the free neighbours on either side, and nothing else is
// looked at.
uint16_t MemoryArena::free(uint16_t segment) {
    uint16_t mcb = uint16_t(segment - 1);
    if (segment == 0 || !is_block(mcb)) return 9;
    if (!intact_with_neighbours(mcb)) return 7;
    Header h = read_header(memory_, mcb);
    // A block that is already free is refused here, which catches a second free when its control
    // block still stands.
    if (h.owner == 0) return 9;
    place(mcb, h.mark, 0, h.size);
    add_free(mcb, h.size);
    join_next(mcb);
    // The join forward comes first, while mcb is still a control block; joining backward removes
    // it from the index. Between a free 0x201 and a free 0xCFC, a freed 0x100 first grows to
    // 0xDFD, then all become 0xFFF.
    uint16_t before = previous_of(mcb);
    if (before != mcb && free_.count(before)) join_next(before);
    return 0;
}

// The block never moves: success returns the same segment, and every failure returns before
// anything has been changed.
ArenaResult MemoryArena::resize(uint16_t segment, uint16_t paragraphs) {
    uint16_t mcb = uint16_t(segment - 1);
    if (segment == 0 || !is_block(mcb)) return ArenaResult{0, 0, 9};
    if (!intact_with_neighbours(mcb)) return ArenaResult{0, 0, 7};
    Header h = read_header(memory_, mcb);
    if (h.owner == 0) return ArenaResult{0, 0, 9};
    // Room available in place: the block plus a free block behind it.
    uint32_t room = h.size;
    uint16_t next = uint16_t(mcb + 1 + h.size);
    bool absorb = h.mark == mark_more && free_.count(next);
    Header n{};
    if (absorb) {
        n = read_header(memory_, next);
        room += 1 + n.size;
    }
    // On error 8 the caller learns the largest size this block could have in place, not the
    // largest free block of the arena.
    if (paragraphs > room) return ArenaResult{0, uint16_t(room), 8};
    if (absorb) {  // take in the free neighbour first
        remove_free(next, n.size);
        previous(next) = not_a_block;
        h.mark = n.mark;
        h.size = uint16_t(room);
    }
    // After absorbing, h.size is the whole room, so growing also gives back what is not needed.
    // From 0x10 at 0x2000 with 0xFEE free behind, a request for 0x400 has room 0xFFF and leaves
    // 0xBFE free at 0x2401.
    if (h.size > paragraphs) {
        uint16_t rest = uint16_t(mcb + 1 + paragraphs);
        uint16_t rest_size = uint16_t(h.size - paragraphs - 1);
        previous(rest) = mcb;
        place(rest, h.mark, 0, rest_size);
        add_free(rest, rest_size);
        join_next(rest);
        h.mark = mark_more;
        h.size = paragraphs;
    }
    // When a neighbour was absorbed whole, this call also points the block after it back to mcb.
    place(mcb, h.mark, h.owner, h.size);
    return ArenaResult{segment, 0, 0};
}

uint16_t MemoryArena::largest_free() const {
    return free_sizes_.empty() ? 0 : *free_sizes_.rbegin();
}

// Control blocks are not counted. On a broken chain the walk stops early and the sum covers only
// the blocks before the break.
uint32_t MemoryArena::paragraphs_in_use() const {
    uint32_t used = 0;
    walk(memory_, first_, end_, [&](uint16_t, Header h) {
        if (h.owner != 0) used += h.size;
        return false;
    });
    return used;
}

bool MemoryArena::valid() const {
    // The visitor never stops the walk, so true means it reached a 'Z' ending at end_. Only memory
    // is examined here; the index is not compared.
    return walk(memory_, first_, end_, [](uint16_t, Header) { return false; });
}

}  // namespace vrx::machine
