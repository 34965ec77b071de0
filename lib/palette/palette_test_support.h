// Test helpers for palettes: palette file images built from colours and
// notes, and a fixture whose operator notes the messages on the error
// row and answers the Y/N questions from a queue.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "lib/files/file_access.h"
#include "lib/palette/palette.h"
#include "lib/files/dialogue_test_fixture.h"

namespace vrx::test {

// A palette file of `count` lines (34 for a whole one): its name, a
// description, then colour and notes of each entry; entries not given
// have colour "" and no notes.
inline std::string palette_text(std::string_view name, const std::vector<std::pair<std::string, std::string>>& entries,
                                int count = palette_file_lines) {
    std::vector<std::string> lines(static_cast<size_t>(palette_file_lines));
    lines[0] = std::string(name);
    lines[1] = "test palette";
    for (size_t k = 0; k < entries.size(); ++k) {
        lines[2 + 2 * k] = entries[k].first;
        lines[3 + 2 * k] = entries[k].second;
    }
    lines.resize(size_t(count));
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The sixteen entries of a palette in which every entry is colour.
inline std::array<uint16_t, palette_entries> all_colours(uint16_t colour) {
    std::array<uint16_t, palette_entries> a;
    a.fill(colour);
    return a;
}

class PaletteTest : public DialogueTest {
protected:
    std::string palette_status() const { return tm.row_text(25).substr(35, 17); }
};

}  // namespace vrx::test
