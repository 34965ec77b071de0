// The PC character set (code page 437) as Unicode: what each byte of video
// memory looks like on the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vrx::machine {

// The glyph of a character byte. 0x00 shows as a blank, as the adapter
// draws it; 0x01-0x1F and 0x7F are the graphic glyphs (smileys, card
// suits, arrows, the house), not control characters.
char32_t cp437_to_unicode(uint8_t code);

// The glyph as UTF-8 (one to three bytes).
std::string_view cp437_utf8(uint8_t code);

// The byte whose glyph this is, if any. Blank is 0x20, never 0x00.
std::optional<uint8_t> unicode_to_cp437(char32_t glyph);

// A whole string of bytes as UTF-8 glyphs.
std::string cp437_to_utf8(std::string_view bytes);

// Appends the UTF-8 encoding of one code point.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace vrx::machine
