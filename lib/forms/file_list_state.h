// The shell's one file list: the entries, the directory it was built
// from, and the view of the boxed list on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/memory.h"

namespace vrx {

inline constexpr uint16_t file_list_capacity = 400;

// The parts of the list's layout that change; the constant parts are in
// namespace list_layout (file_list.h).
struct ListView {
    uint16_t cursor_row = 1;           // 1 to 15, within the page
    uint16_t previous_cursor_row = 1;  // where the marker was last drawn
    uint16_t last_shown = 0;           // entry number on the bottom row of the page
    uint16_t first_shown = 1;          // entry number on the top row
};

struct FileListState {
    // Far pointers to FileEntry blocks, used from position 1 to count.
    std::array<machine::FarPtr, file_list_capacity + 1> entries{};
    uint16_t count = 0;
    // Directory part of the last pattern built from (lower case, with its
    // final backslash), or empty; kept when the list is emptied.
    std::string list_directory;
    ListView view;
    // Setup choices: whether file-name prompts open the list at once, and
    // whether the list offers the directory key.
    uint16_t show_lists_at_prompts = 0;
    uint16_t directory_key_allowed = 1;
};

}  // namespace vrx
