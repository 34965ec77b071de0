// How a video attribute byte looks on the terminal: colours in the colour
// modes, the monochrome adapter's underline, intensity, reverse and
// invisible cells in mode 7.
#pragma once

#include <cstdint>

namespace vrx::machine {

struct CellStyle {
    static constexpr uint8_t default_colour = 0xFF;  // the terminal's own colour
    uint8_t foreground = default_colour;  // adapter colour 0-15
    uint8_t background = default_colour;
    bool bold = false, underline = false, blink = false, reverse = false;
    bool invisible = false;  // drawn as a blank
    bool operator==(const CellStyle&) const = default;
};

// blink_enabled: attribute bit 7 blinks; otherwise it brightens the
// background (colour modes) and is ignored in mode 7.
CellStyle style_of(uint8_t attribute, bool monochrome, bool blink_enabled);

}  // namespace vrx::machine
