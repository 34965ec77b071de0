// The names under which our overlays' native routines are registered: the
// overlay sources write them into entry code, the shell registers them.
#pragma once

#include <string_view>

namespace vrx::overlay::routine {

// Returns its two operands as a far pointer (DX:AX): the definition of a
// menu or form entry, fixed up to lie in the entry's own data.
inline constexpr std::string_view form_page = "form_page";
// A part of the System program; operand: 1 Communications.
inline constexpr std::string_view part_not_included = "part_not_included";
// The System program's Projects (entry 3): creates and edits project
// files and sets the active project.
inline constexpr std::string_view projects_program = "projects_program";
// The System program's Output (entry 2): images to the screen, the
// printer or a PDF file.
inline constexpr std::string_view output_program = "output_program";
// A program of its own overlay file; operands: the program's number, then
// a far pointer to its title in the entry's data.
inline constexpr std::string_view program_main = "program_main";
// Our Words program (entry 1 of ovwords); operand: the program's number.
inline constexpr std::string_view words_program = "words_program";
// Our Graphs program (entry 1 of ovgraphs); operand: the program's number.
inline constexpr std::string_view graphs_program = "graphs_program";

// The start-up configuration step (entry 11): called with a far pointer to
// the array of 100 setup line pointers; gives its signed status.
inline constexpr std::string_view configuration_step = "configuration_step";

}  // namespace vrx::overlay::routine
