// The two prompts on a screen row through which file and directory names
// are typed: a plain text prompt, and the file-name prompt that can show
// the file list beneath it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vrx {

struct FormsContext;

// The prompt at (row, column), the text typed after it (at most maximum
// characters, and no further than column 79). Returns Enter, F10 (out set)
// or ESC (out unchanged).
uint16_t prompt_text(FormsContext& ctx, uint16_t row, uint16_t column, std::string_view prompt, std::string& out,
                     uint16_t maximum);

// A file name typed without extension, or picked from the list of files of
// type_code when show_lists_at_prompts is set and a type code is given.
// Only ESC or a name validate_file_name accepts ends it.
uint16_t prompt_file_name(FormsContext& ctx, uint16_t row, uint16_t column, std::string_view prompt, std::string& out,
                          std::string_view type_code);

}  // namespace vrx
