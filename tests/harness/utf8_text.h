// UTF-8 text as code points, for tests that read back what a terminal shows
// (glyphs of code page 437 beyond ASCII take two or three bytes each).
#pragma once

#include <string>
#include <string_view>

namespace vrx::test {

// The code point that starts at `at` (moved past it); a byte that starts no
// sequence stands for itself.
inline char32_t next_code_point(std::string_view text, size_t& at) {
    const unsigned char lead = static_cast<unsigned char>(text[at++]);
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t c = more == 3 ? lead & 0x07 : more == 2 ? lead & 0x0F : more == 1 ? lead & 0x1F : lead;
    for (; more > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; --more)
        c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return c;
}

inline std::u32string code_points(std::string_view text) {
    std::u32string out;
    for (size_t at = 0; at < text.size();) out += next_code_point(text, at);
    return out;
}

}  // namespace vrx::test
