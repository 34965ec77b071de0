// Help pages and autohelp lines as plain text: one file holds the sections
// of one table, each headed by a line "@" and its help location in hex.
//
//   @8100
//   Communications
//
//   Sends and receives files over the serial line.
//   @8200
//   ...
//
// gives location 0x8100 with three lines. Blank lines at the end of a
// section are dropped, so sections may be set apart by blank lines; a text
// line that starts with "@" is written "@@". Lines end in LF or CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/linker/overlay_description.h"

namespace vrx::overlay {

struct HelpTextResult {
    std::vector<HelpSection> sections;
    std::string error;  // with the line number; empty when the text was read
    bool ok() const { return error.empty(); }
};

HelpTextResult parse_help_text(std::string_view text);

}  // namespace vrx::overlay
