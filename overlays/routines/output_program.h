// The System program's Output: images sent in order to the screen, to the
// setup's printer or to a PDF file of one page for each.
#pragma once

#include <string>
#include <vector>

namespace vrx {

struct Context;

// The Output menu until Esc or F10.
void output_program(Context& ctx);

// The images to send: a project's (select_project_files, asking on a
// missing image) or the files marked in the file list; their DOS names in
// order, empty when the user went back.
std::vector<std::string> choose_output_images(Context& ctx);

}  // namespace vrx
