// Test helpers for macros: a macro defined straight into the table.
#pragma once

#include <initializer_list>
#include <vector>

#include "lib/utilities/utilities_context.h"

namespace vrx::test {

// Adds key with the codes as its string to the first free table entry.
inline void define_macro(Context& ctx, uint16_t key, std::initializer_list<uint16_t> codes) {
    auto& m = ctx.machine;
    machine::FarPtr s = m.heap.allocate(uint32_t(2 * (codes.size() + 1)));
    uint16_t at = 0;
    for (uint16_t c : codes) {
        m.memory.write16(s.plus(at), c);
        at = uint16_t(at + 2);
    }
    m.memory.write16(s.plus(at), 0);
    for (MacroEntry& e : ctx.keys.macro_table)
        if (e.key == 0) {
            e = MacroEntry{key, s};
            return;
        }
}

// The codes of a far macro string, up to its ending 0.
inline std::vector<uint16_t> macro_codes(Context& ctx, machine::FarPtr s) {
    std::vector<uint16_t> codes;
    for (uint16_t at = 0; uint16_t c = ctx.machine.memory.read16(s.plus(at)); at = uint16_t(at + 2)) codes.push_back(c);
    return codes;
}

}  // namespace vrx::test
