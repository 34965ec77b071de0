// Our Words program (entry 1 of its overlay file): word charts created and
// edited on the chart pages, shown on the screen in the palette's colours,
// printed as text on the setup's printer and made images.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/core/far_memory.h"

namespace vrx {

struct Context;
struct WordChart;

inline constexpr uint16_t words_form_number = 101;

// The "Words: " menu until the user leaves the program; the return value
// of a program: 0 back to the Programs menu, a program's number, or 9 to
// end the system. number is the program's place in the Programs menu.
int16_t words_program(Context& ctx, uint16_t number);

// Create (mode 0, through the definition name question) and Edit (mode 1)
// of a chart on the chart pages; 27 when nothing was saved.
uint16_t create_word_chart(Context& ctx);
uint16_t edit_word_chart(Context& ctx, std::string_view name);

// The chart drawn on the whole screen in the colours of its palette (or
// the active one); PgDn and PgUp move over a body longer than the screen,
// any other key gives the screen back.
void show_word_chart(Context& ctx, const WordChart& chart);
// After "Press ENTER to begin printing": the chart as text on the setup's
// printer, CR LF line ends, its lines within the paper's width and in the
// printouts' pages, a form feed at the end; Esc stops it with a form
// feed. 1 when printed to the end, 0 when cancelled or stopped.
int print_word_chart(Context& ctx, const WordChart& chart);

// The chart as an image, NAME.cgm beside the chart's file NAME.wdf (name
// as the user typed it), sent as the device interface's packets to the
// image file output driver, in the colours of the chart's palette (or the
// active one); an image of that name is overwritten only after the
// question. 1 when written; 0 when the user declined, or after the
// system's message (no driver, the file not saved), the old image as it
// was.
int make_word_image(Context& ctx, std::string_view name, const WordChart& chart);

// The chart of a file as Show and Print take it; false (after the file
// layer's message) when it cannot be read.
bool load_word_chart(Context& ctx, std::string_view name, WordChart& chart);

}  // namespace vrx
