// The converter's dialogue and conversion: the title screen, the three
// fields, and turning a project into a new or extended TOFC file.
//
// Beyond what the record can hold, this implementation refuses, with a
// status message and the key prompt and without touching the TOFC file: a
// project of fewer than 283 lines, an image name over 8 or a description
// over 40 characters, and an existing TOFC file of more than 110 records.
// The new TOFC file is written under a temporary name and put in place of
// the old one only when complete, so a failed write loses nothing.
#pragma once

#include "tofcconv/command_line.h"
#include "tofcconv/text_screen.h"

namespace vrx::machine {
class Machine;
}

namespace vrx::tofcconv {

inline constexpr int project_line_count = 283;
inline constexpr int image_pair_count = 140;
inline constexpr size_t kept_record_limit = 110;

enum class DialogueEnd { convert, terminate };

// The title box and the three fields; the fields' values are updated.
void draw_title(TextScreen& screen);
DialogueEnd ask_conversion_fields(TextScreen& screen, ConversionFields& fields, bool& append);

// true when the TOFC file was written.
bool convert_project(machine::Machine& m, TextScreen& screen, const ConversionFields& fields, bool append);

// The whole program: exit status 0 after a conversion, 1 when the user
// ended it with Esc.
int tofcconv_main(machine::Machine& m, int argc, char** argv);

}  // namespace vrx::tofcconv
