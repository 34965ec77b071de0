// show_help and draw_help_page: the help page of a location, paged, with
// the special-key page one F1 away.
#include "lib/forms/help.h"

#include <cstdio>
#include <string>

#include "lib/forms/forms_context.h"
#include "lib/screen/full_screen.h"
#include "lib/files/file_access.h"
#include "lib/keys/key_codes.h"
#include "lib/forms/help_tables.h"
#include "lib/keys/keyboard.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/core/overlay_format.h"

namespace vrx {

namespace {

using help_detail::HelpFile;
using help_detail::HelpRecord;

// draw_key_labels hides the F1 label on this location and run_page refuses F1 there, so the
// special-key page never leads to itself.
constexpr uint16_t special_key_page = 0xF000;

// With message_row 23 a page is 20 lines: draw_help_page then draws its box from row 1 to row 22
// and the text on rows 2 to 21.
uint16_t page_size(const FormsContext& ctx) { return uint16_t(ctx.screen.scheme.message_row - 3); }

// The box that tells which location has no page; waits for one key.
void show_missing_page(FormsContext& ctx, uint16_t location) {
    const ScreenScheme& s = ctx.screen.scheme;
    draw_box(ctx, uint16_t(s.message_row - 3), 1, uint16_t(s.message_row - 1), 80, s.attr_panel);
    char text[32];
    std::snprintf(text, sizeof text, "Location = %x", unsigned(location));
    put_text(ctx, text, uint16_t(s.message_row - 2), 3, s.attr_panel);
    put_text(ctx, "Press any key to continue", s.menu_row, 1, s.attr_normal);
    read_key(ctx);
}

void draw_key_labels(FormsContext& ctx, uint16_t location, bool paged) {
    const ScreenScheme& s = ctx.screen.scheme;
    if (location != special_key_page) put_text(ctx, "F1=Special key help", s.menu_row, 1, s.attr_normal);
    if (paged) put_text(ctx, "<PgUp>=Previous page <PgDn>=Next page", s.menu_row, 25, s.attr_normal);
    put_text(ctx, "F10=Done", s.menu_row, 72, s.attr_normal);
}

enum class PageEnd : uint8_t { done, special_keys };

// The page's key loop; its result says whether F1 asked for the special
// keys.
PageEnd run_page(FormsContext& ctx, const HelpRecord& record, uint16_t location, HelpFile& file) {
    // A text of exactly P lines still fits one page, so only N above P turns the paging keys and
    // their label on.
    const uint16_t P = page_size(ctx), N = record.line_count;
    const bool paged = N > P;
    draw_key_labels(ctx, location, paged);
    // A short text gets a window of N lines, and the box shrinks to match.
    uint16_t first = 1, last = paged ? P : N;
    draw_help_page(ctx, record.text_position, N, first, last, file.block());
    for (;;) {
        const uint16_t key = read_key(ctx);
        if (key == key::esc || key == key::f10) return PageEnd::done;
        if (key == key::f1) {
            if (location != special_key_page) return PageEnd::special_keys;
            error_buzz(ctx);
        } else if (paged && key == key::page_down) {
            // last is the end of the window and may lie beyond N. With P 20 and N 45 the windows
            // are 1-20, 21-40 and 41-60; at 60 PgDn is refused.
            if (last >= N) {
                error_buzz(ctx);
                continue;
            }
            first = uint16_t(first + P);
            last = uint16_t(last + P);
            draw_help_page(ctx, record.text_position, N, first, last, file.block());
        } else if (paged && key == key::page_up) {
            if (first == 1) {
                error_buzz(ctx);
                continue;
            }
            // first starts at 1 and moves only by whole pages, so going back lands exactly on 1
            // and cannot wrap below it.
            first = uint16_t(first - P);
            last = uint16_t(first + P - 1);
            draw_help_page(ctx, record.text_position, N, first, last, file.block());
        } else {
            error_buzz(ctx);
        }
    }
}

// Steps 4 to 7 for one location and those it leads to.
void show_pages(FormsContext& ctx, uint16_t location, HelpFile& file) {
    const ScreenScheme& s = ctx.screen.scheme;
    // This runs at most twice, as run_page cannot ask for the special keys once location is
    // special_key_page.
    for (;;) {
        bool failed = false;
        // An empty record has two meanings: with failed set the read broke and help ends without a
        // word; otherwise the table is absent or lacks the location, and the box says so.
        std::optional<HelpRecord> record = file.find(ctx.overlay.loaded_help_position, location, failed);
        if (failed) return;
        clear_row(ctx, s.message_row);
        clear_row(ctx, s.menu_row);
        if (!record) {
            show_missing_page(ctx, location);
            return;
        }
        if (run_page(ctx, *record, location, file) == PageEnd::done) return;
        // The special-key page replaces this one on a clean screen.
        restore_screen(ctx, ctx.help.help_screen_buffer);
        location = special_key_page;
    }
}

}  // namespace

void draw_help_page(FormsContext& ctx, uint32_t position, uint16_t line_count, uint16_t first, uint16_t last,
                    FileBlock& file) {
    const ScreenScheme& s = ctx.screen.scheme;
    const uint16_t top = uint16_t(s.message_row - (last - first + 1) - 2);
    draw_box(ctx, top, 1, uint16_t(s.message_row - 1), 80, s.attr_panel);
    machine::FarPtr line = ctx.machine.heap.allocate(overlay::max_help_line + 1);
    if (line.is_null()) return;
    if (file_seek(ctx, position, file)) {
        // The lines before `first` are read only to get past them.
        uint16_t row = uint16_t(top + 1);
        // Each draw seeks to the start of the text and reads forward, so paging back needs no
        // record of line positions. The test on line_count keeps reading from running on into
        // whatever follows the text.
        for (uint16_t i = 1; i <= last && i <= line_count; ++i) {
            if (!file_read_line(ctx, overlay::max_help_line + 1, line, file)) break;
            if (i >= first)
                put_text(ctx, ctx.machine.memory.read_string(line, overlay::max_help_line), row++, 3, s.attr_panel);
        }
    }
    // Reached after a failed seek or a short read too, so the line buffer is given back on these
    // paths as well.
    ctx.machine.heap.free(line);
}

void show_help(FormsContext& ctx) {
    if (ctx.help.help_enabled == 0) {
        error_buzz(ctx);
        return;
    }
    // show_pages changes only its own copy when it moves to the special-key page, so the menu's
    // help_location survives.
    const uint16_t location = ctx.menu.help_location;
    machine::FarPtr buffer = ctx.help.help_screen_buffer;
    if (buffer.is_null()) return;  // nowhere to keep the screen: nothing can be shown
    save_cursor(ctx, 0);
    save_full_screen(ctx, buffer);
    {
        // The inner block ends the file's life before the screen comes back: its destructor closes
        // the file and frees its buffer. If open() is false the saved screen is simply restored.
        HelpFile file(ctx);
        if (file.open()) show_pages(ctx, location, file);
    }
    restore_full_screen(ctx, buffer);
    restore_cursor(ctx);
}

}  // namespace vrx
