// The text screen read back from video memory: glyphs, raw bytes and
// attributes, for tests, screen dumps and scripted runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vrx::machine {

class Machine;

// The 25 rows of the visible page, each 80 glyphs in UTF-8 (see cp437.h).
std::vector<std::string> screen_as_text(const Machine& machine);

// One row (0-based) as its 80 raw character bytes.
std::string screen_row_bytes(const Machine& machine, int row);

// The attribute layer: 25 rows of 80 attributes, each two upper-case hex
// digits with nothing between them, so that column c (0-based) of a row is
// at characters 2c and 2c + 1. A row of white on black is "0707...07".
std::vector<std::string> screen_attributes(const Machine& machine);

// A whole-screen picture for people: the text rows between a frame (so
// trailing blanks show), the cursor and mode, then the attribute layer.
//
//   +--------------------------------------------------------------------------------+
//   |C>                                                                              |
//   ... 25 rows ...
//   +--------------------------------------------------------------------------------+
//   cursor row 1 column 3, shape 6-7, mode 3
//   0707070707...  (25 rows)
std::string screen_dump_text(const Machine& machine);

}  // namespace vrx::machine
