// Reading the visible text page back from video memory.
#include "platform/frontend/screen_text.h"

#include <cstdio>

#include "platform/frontend/cp437.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

// Reads the text page back from video memory without changing the machine. cell gives the address
// of a character byte, with the attribute one byte after it, and both the glyph and attribute
// readers use it. screen_dump_text joins their rows into one report with the cursor and mode
// between them.
FarPtr cell(const Machine& machine, int row, int column) {
    return FarPtr{uint16_t((row * Bios::columns + column) * 2), machine.bios.video_segment()};
}

}  // namespace

std::string screen_row_bytes(const Machine& machine, int row) {
    std::string bytes;
    // A zero byte is appended like any other, so the string always has one byte per column.
    for (int c = 0; c < Bios::columns; ++c) bytes += char(machine.memory.read8(cell(machine, row, c)));
    return bytes;
}

std::vector<std::string> screen_as_text(const Machine& machine) {
    std::vector<std::string> rows;
    for (int r = 0; r < Bios::rows; ++r) rows.push_back(cp437_to_utf8(screen_row_bytes(machine, r)));
    return rows;
}

std::vector<std::string> screen_attributes(const Machine& machine) {
    std::vector<std::string> rows;
    for (int r = 0; r < Bios::rows; ++r) {
        std::string row;
        for (int c = 0; c < Bios::columns; ++c) {
            // Two digits and the closing zero.
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", machine.memory.read8(cell(machine, r, c).plus(1)));
            row += hex;
        }
        rows.push_back(row);
    }
    return rows;
}

std::string screen_dump_text(const Machine& machine) {
    std::string frame = "+" + std::string(Bios::columns, '-') + "+\n";
    std::string out = frame;
    for (const std::string& row : screen_as_text(machine)) out += "|" + row + "|\n";
    out += frame;
    // Rows and columns count from 0 in the machine but from 1 in the report: row 0, column 2
    // prints as row 1 column 3.
    CursorState at = machine.bios.cursor(0);
    out += "cursor row " + std::to_string(at.row + 1) + " column " + std::to_string(at.column + 1) +
           ", shape " + std::to_string(at.start_line) + "-" + std::to_string(at.end_line) + ", mode " +
           std::to_string(machine.bios.video_mode()) + "\n";
    for (const std::string& row : screen_attributes(machine)) out += row + "\n";
    return out;
}

}  // namespace vrx::machine
