// The shell-wide palette state: the active palette file and its sixteen
// colour numbers, the colour used when none is active, the palette the
// setup names, and what a palette job put aside to give back when it ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vrx {

inline constexpr int palette_entries = 16;  // entries A to P

struct PaletteState {
    std::string active_palette_file;  // as the caller gave it; empty: none active
    std::string default_palette;      // the setup's palette, activated at start-up
    uint16_t default_palette_colour = 12;
    // Every entry is the default colour while no palette is active.
    std::array<uint16_t, palette_entries> active_palette{12, 12, 12, 12, 12, 12, 12, 12,
                                                         12, 12, 12, 12, 12, 12, 12, 12};
    // Taken by begin_palette_job, given back by end_palette_job.
    std::array<uint16_t, palette_entries> saved_palette{};
    std::string saved_palette_file;
    uint16_t saved_retry_prompts = 0;
};

}  // namespace vrx
