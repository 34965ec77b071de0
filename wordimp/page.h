// One word-chart page: the general-information lines and 64 body entries of
// five lines each, built in memory from the text before the file is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wordimp/text_stream.h"
#include "wordimp/variant.h"

namespace vrx::wordimp {

inline constexpr int general_line_count = 55;
inline constexpr int body_entry_count = 64;
inline constexpr int lines_per_entry = 5;

struct PageBuild {
    std::string bytes;         // the whole file, in text mode (CR LF line ends)
    bool text_ended = false;   // the end of the text was met on this page
};

// The general-information part of every page as the file holds it: the
// template's first 55 lines (without their newlines), or 55 empty lines
// when general_lines is empty, each followed by CR LF.
std::string general_part(const std::vector<std::string>& general_lines);

// Reads body lines from text until the page is full, a marker line is met
// or the text ends.
PageBuild build_page(std::string_view general, TextReader& text, const std::string& marker, Variant variant);

}  // namespace vrx::wordimp
