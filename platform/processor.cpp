// Running entry code: decode the escape instruction and call the routine.
#include "platform/processor.h"

#include <vector>

#include "platform/machine.h"

namespace vrx::machine {

namespace {

// The decoded form of one entry, or the reason it cannot run.
struct Decoded {
    std::string name;
    std::vector<uint16_t> operands;
    std::string error;
};

// Reads an entry's bytes through the 64 KiB segment it starts in; running
// past the segment's end is an error, as the real processor would wrap into
// unrelated code.
Decoded decode(const Memory& memory, FarPtr entry) {
    Decoded d;
    uint32_t pos = entry.offset;
    // The position is 32 bits wide, so it can reach 0x10000 and be refused there instead of
    // wrapping to 0. An entry at offset 0xFFF8 yields eight bytes and the ninth read returns
    // false.
    auto byte = [&](uint8_t& out) {
        if (pos > 0xFFFF) return false;
        out = memory.read8(FarPtr{uint16_t(pos), entry.segment});
        ++pos;
        return true;
    };
    uint8_t b0 = 0, b1 = 0, b2 = 0;
    if (!byte(b0) || b0 != Processor::push_bp) {
        d.error = "entry does not start with 55";
        return d;
    }
    if (!byte(b1) || !byte(b2) || b1 != Processor::escape0 || b2 != Processor::escape1) {
        d.error = "unknown instruction in entry code";
        return d;
    }
    uint8_t length = 0;
    // The length is checked before the name is read, so a garbage length byte can't pull in more
    // than 32 characters.
    if (!byte(length) || length == 0 || length > Processor::max_name) {
        d.error = "bad routine name length";
        return d;
    }
    for (uint8_t i = 0; i < length; ++i) {
        uint8_t c = 0;
        if (!byte(c)) {
            d.error = "entry code runs past its segment";
            return d;
        }
        d.name.push_back(char(c));
    }
    uint8_t count = 0;
    if (!byte(count) || count > Processor::max_operands) {
        d.error = "bad operand count";
        return d;
    }
    for (uint8_t i = 0; i < count; ++i) {
        uint8_t lo = 0, hi = 0;
        if (!byte(lo) || !byte(hi)) {
            d.error = "entry code runs past its segment";
            return d;
        }
        // The low byte comes first: bytes 34 12 become 0x1234.
        d.operands.push_back(uint16_t(lo | (hi << 8)));
    }
    uint8_t last = 0;
    // The name and operands stay filled in when this check fails; only the error text tells the
    // caller to ignore them.
    if (!byte(last) || last != Processor::retf) d.error = "entry code does not end with CB";
    return d;
}

}  // namespace

// Registering a name a second time overwrites the earlier routine.
void Processor::register_routine(std::string name, NativeRoutine routine) {
    routines_[std::move(name)] = std::move(routine);
}

bool Processor::has_routine(std::string_view name) const {
    return routines_.find(name) != routines_.end();
}

CallResult Processor::call(FarPtr entry, std::span<const uint16_t> args) {
    CallResult result;
    if (entry.is_null()) {
        result.error = "call through a null pointer";
        return result;
    }
    // The depth counts the routines running at this moment. The outermost call sees 0, so 64 can
    // be nested and the 65th is refused before its bytes are decoded.
    if (depth_ >= max_depth) {
        result.error = "far calls nested too deeply";
        return result;
    }
    Decoded d = decode(machine_.memory, entry);
    if (!d.error.empty()) {
        result.error = d.error;
        return result;
    }
    auto found = routines_.find(d.name);
    if (found == routines_.end()) {
        result.error = "no routine named \"" + d.name + "\"";
        return result;
    }
    // Keep a copy of the routine: it may register routines while it runs.
    NativeRoutine routine = found->second;
    // The operands are a view into d, which dies when this function returns. A routine that wants
    // to keep them must copy them, as the tests do.
    NativeCall call{machine_, entry, d.operands, args};
    ++depth_;
    // The destructor lowers the count on every way out, including an exception from the routine;
    // otherwise each such exit would use up one level for good.
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{depth_};
    result.value = routine(call);
    result.ok = true;
    return result;
}

std::vector<uint8_t> Processor::encode_entry(std::string_view routine,
                                             std::span<const uint16_t> operands) {
    std::vector<uint8_t> bytes;
    // The fixed 6 bytes are the three opening bytes, the name length, the operand count and the
    // retf. For "menu" with two operands that gives 6 + 4 + 4 = 14.
    bytes.reserve(6 + routine.size() + 2 * operands.size());
    // Lengths are not checked here. A name of 33 characters is encoded all the same, and decode
    // refuses it when the entry is called.
    for (uint8_t b : {push_bp, escape0, escape1, uint8_t(routine.size())}) bytes.push_back(b);
    for (char c : routine) bytes.push_back(uint8_t(c));
    bytes.push_back(uint8_t(operands.size()));
    for (uint16_t w : operands) {
        bytes.push_back(uint8_t(w));
        bytes.push_back(uint8_t(w >> 8));
    }
    bytes.push_back(retf);
    return bytes;
}

uint16_t Processor::offset_of_operand(std::string_view routine, size_t index) {
    // Skips the three opening bytes, the length byte, the name and the count byte. Operand 1 of
    // "menu" sits at 3 + 1 + 4 + 1 + 2 = 11.
    return uint16_t(3 + 1 + routine.size() + 1 + 2 * index);
}

uint16_t Processor::write_entry(FarPtr at, std::string_view routine,
                                std::span<const uint16_t> operands) {
    std::vector<uint8_t> bytes = encode_entry(routine, operands);
    machine_.memory.write_bytes(at, bytes);
    return uint16_t(bytes.size());
}

FarPtr Processor::install(const std::string& name, NativeRoutine routine) {
    // A stub holds only the routine's name and call looks that name up each time, so far pointers
    // already handed out reach the new routine.
    register_routine(name, std::move(routine));
    if (auto known = stubs_.find(name); known != stubs_.end()) return known->second;
    std::vector<uint8_t> bytes = encode_entry(name);
    // An exact fit is still accepted. When there is no room the routine stays registered, but no
    // stub is written or remembered.
    if (stub_used_ + bytes.size() > layout::stub_area_size) return {};
    FarPtr at{uint16_t(stub_used_), layout::stub_segment};
    machine_.memory.write_bytes(at, bytes);
    // Stubs are packed one behind the other and their space is not reused, so a pointer once
    // returned keeps its meaning.
    stub_used_ += uint32_t(bytes.size());
    stubs_[name] = at;
    return at;
}

}  // namespace vrx::machine
