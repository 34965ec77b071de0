// Test helpers for macro files: file images built from records, and an
// operator that notes the messages and questions on the message row.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "lib/macros/library_seams.h"
#include "lib/files/file_access.h"
#include "lib/macros/macro_file.h"
#include "lib/macros/macro_test_support.h"
#include "lib/files/dialogue_test_fixture.h"

namespace vrx::test {

// 16-bit little-endian words as file bytes.
inline std::string words(std::initializer_list<uint16_t> values) {
    std::string bytes;
    for (uint16_t v : values) {
        bytes += char(v & 0xFF);
        bytes += char(v >> 8);
    }
    return bytes;
}

// One record: the count, the key and the codes.
inline std::string record(uint16_t key, const std::vector<uint16_t>& codes) {
    std::string bytes = words({uint16_t(codes.size()), key});
    for (uint16_t c : codes) bytes += words({c});
    return bytes;
}

inline std::string codes_of(std::string_view text) {
    std::string bytes;
    for (char c : text) bytes += words({uint16_t(uint8_t(c))});
    return bytes;
}

class MacroFileTest : public DialogueTest {
protected:
    MacroFileTest() : DialogueTest(library_seams()) {}
    // The table as (key, codes) pairs, the used entries in order.
    std::vector<std::pair<uint16_t, std::vector<uint16_t>>> table() {
        std::vector<std::pair<uint16_t, std::vector<uint16_t>>> out;
        for (const MacroEntry& e : ctx.keys.macro_table)
            if (e.key != 0) out.emplace_back(e.key, macro_codes(ctx, e.string));
        return out;
    }
};

}  // namespace vrx::test
