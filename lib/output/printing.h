// The printing layer: the printouts of file lists, palettes and macro files
// all start, send their text and stop through these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vrx {

struct OutputContext;

// The paper the printouts are laid out for: the setup names no paper, so
// it is 80 columns wide with pages of 62 lines, the file list's page (its
// heading of seven lines and 55 entries).
inline constexpr size_t printer_columns = 80;
inline constexpr size_t printout_page_lines = 62;

// "Press ENTER to begin printing, or ESC to cancel": 1 when printing has
// started, 0 when the user cancelled.
int confirm_printing(OutputContext& ctx);
// Makes the setup's printer the current output channel and opens it; the
// result of open_channel.
uint16_t start_printing(OutputContext& ctx);
// Sends text on the current channel, a CR before every LF. A break seen
// first sends a form feed and sets output_abort, after which nothing goes.
void print_text(OutputContext& ctx, std::string_view text);
// Sends the bytes as they are (a document in a printer's language, no
// line ends added); a break stops it as it stops print_text, without the
// form feed, which would end a document that is cut short anyway.
void print_bytes(OutputContext& ctx, std::string_view bytes);
// A whole printout through print_text a line at a time, so that a break is
// noticed within it, not only before it.
void print_lines(OutputContext& ctx, std::string_view text);
// A printout in pages: each page starts with the heading (whole lines,
// each ended by "\n"), then as many of the lines as the rest of the page
// holds, each sent with its line end; a form feed goes between the pages
// and ends the printout (no lines: only the form feed).
void print_pages(OutputContext& ctx, std::string_view heading, const std::vector<std::string>& lines);
// Ends the printout's job on the current channel (end_channel_job): a
// printer that loses the job is asked about, and R prints it again.
void end_printing(OutputContext& ctx);
// A whole paged printout as a program's Print makes it: asked for
// (confirm_printing), sent in pages (print_pages), its job ended, the
// message row cleared; 1 when it went to its end, 0 when the user
// cancelled or aborted it.
int print_paged(OutputContext& ctx, std::string_view heading, const std::vector<std::string>& lines);

}  // namespace vrx
