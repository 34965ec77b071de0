// The 16 colours of the colour adapter's text modes, and the ANSI colour
// numbers that come closest on a terminal without 24-bit colour.
#pragma once

#include <array>
#include <cstdint>

namespace vrx::machine {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Index = the attribute's 4-bit colour: bit 0 blue, 1 green, 2 red, 3 intensity.
inline constexpr std::array<Rgb, 16> cga_palette{{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown: the adapter halves the green of dark yellow
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

// ANSI numbers red = 1, blue = 4, the adapter's red = 4, blue = 1: the same
// colours with bits 0 and 2 swapped; intensity stays bit 3.
inline constexpr uint8_t ansi_colour(uint8_t cga) {
    return uint8_t((cga & 0x0A) | (cga & 1) << 2 | (cga & 4) >> 2);
}

}  // namespace vrx::machine
