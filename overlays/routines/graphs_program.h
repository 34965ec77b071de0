// Our Graphs program (entry 1 of its overlay file): graphs created and
// edited on the graph pages, made into images through the device
// interface and printed on the setup's printer.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vrx {

struct Context;
struct GraphDefinition;

inline constexpr uint16_t graphs_form_number = 101;
// The device slot of image file output (META_OUT).
inline constexpr uint16_t image_output_slot = 6;

// The "Graphs: " menu until the user leaves the program; the return value
// of a program: 0 back to the Programs menu, a program's number, or 9 to
// end the system. number is the program's place in the Programs menu.
int16_t graphs_program(Context& ctx, uint16_t number);

// Create (through the definition name question) and Edit of a graph on
// the graph pages; 27 when nothing was saved.
uint16_t create_graph(Context& ctx);
uint16_t edit_graph(Context& ctx, std::string_view name);

// The graph of the definition name as the image NAME.cgm beside it,
// drawn through the device interface by the image file output device;
// an existing image is replaced only after the overwrite question. 1 when
// written, 0 when not (the user was told why, or said no).
int make_graph_image(Context& ctx, std::string_view name);

// The chart of the graph on the whole screen, as pictures are shown, until
// a key gives the menu back. 1 when shown, 0 when the graph could not be
// read (the user was told why).
int show_graph(Context& ctx, std::string_view name);

// The colour numbers of palette entries A to P in the graph's palette (or
// the active one), which its image and its picture on the screen take.
std::array<uint16_t, 16> graph_colour_numbers(Context& ctx, const GraphDefinition& graph);

// After "Press ENTER to begin printing": the graph on the setup's
// printer as text (its titles, the table of its values under the series'
// names, the footnote), in the printouts' pages. 1 when printed to the
// end, 0 when cancelled or stopped.
int print_graph(Context& ctx, const GraphDefinition& graph);

}  // namespace vrx
