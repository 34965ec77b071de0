// Moving through the file list and marking its entries with the keys.
#include "lib/forms/file_list.h"
#include "lib/forms/forms_context.h"

#include "lib/keys/key_codes.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

using namespace list_layout;

// The marker alone moves; the page stays.
void move_marker(FormsContext& ctx, int by) {
    // There is no range check here: the callers keep the row between 1 and the last one in use.
    ctx.file_list.view.cursor_row = uint16_t(ctx.file_list.view.cursor_row + by);
    draw_cursor_marker(ctx);
}

// Both numbers count from 1: row 15 of a page starting at entry 26 is entry 40.
uint16_t current_entry(const ListView& view) { return uint16_t(view.first_shown + view.cursor_row - 1); }

void key_up(FormsContext& ctx) {
    ListView& view = ctx.file_list.view;
    if (view.cursor_row >= 2) {
        move_marker(ctx, -1);
    } else if (view.first_shown == 1) {
        error_buzz(ctx);
    } else {
        // On the top row the page moves under the cursor: the lines shift down and only the freed
        // row is drawn. Both ends of the view change together.
        scroll_down(ctx, 1, first_entry_row, 6, last_entry_row, 79);
        --view.first_shown;
        --view.last_shown;
        draw_list_entry(ctx, first_entry_row, view.first_shown);
    }
}

void key_down(FormsContext& ctx) {
    ListView& view = ctx.file_list.view;
    // The test against count matters in a list shorter than a page, where the marker must stop on
    // the last entry.
    if (view.cursor_row < page_rows && view.cursor_row < ctx.file_list.count) {
        move_marker(ctx, 1);
    } else if (view.last_shown >= ctx.file_list.count) {
        error_buzz(ctx);
    } else {
        scroll_up(ctx, 1, first_entry_row, 6, last_entry_row, 79);
        ++view.first_shown;
        ++view.last_shown;
        draw_list_entry(ctx, last_entry_row, view.last_shown);
    }
}

}  // namespace

void toggle_current_mark(FormsContext& ctx) {
    ListView& view = ctx.file_list.view;
    FileEntry* entry = file_list_entry(ctx, current_entry(view));
    if (!entry) return;
    entry->marked = entry->marked ? 0 : 1;
    draw_list_entry(ctx, uint16_t(first_entry_row - 1 + view.cursor_row), current_entry(view));
}

// Hands the key back unchanged in every case. An empty list buzzes for every key, even those the
// switch does not handle.
uint16_t list_key(FormsContext& ctx, uint16_t key) {
    FileListState& list = ctx.file_list;
    ListView& view = list.view;
    if (list.count == 0) {
        error_buzz(ctx);
        return key;
    }
    switch (key) {
    case key::f7:
        toggle_current_mark(ctx);
        // The test keeps key_down from buzzing after the last entry is marked.
        if (current_entry(view) < list.count) key_down(ctx);
        break;
    case key::f8: {
        // Decided once before the loop changes the marks: a single mark anywhere makes F8 clear
        // them all.
        const uint8_t mark = any_marked(ctx) ? 0 : 1;
        for (uint16_t n = 1; n <= list.count; ++n) file_list_entry(ctx, n)->marked = mark;
        draw_list_page(ctx);
        break;
    }
    case key::home:
        view.cursor_row = 1;
        view.first_shown = 1;
        draw_list_page(ctx);
        break;
    case key::up: key_up(ctx); break;
    case key::page_up:
        if (view.first_shown == 1) {
            error_buzz(ctx);
        } else {
            // The comparison keeps the unsigned subtraction from wrapping: 26 goes to 11, and 11
            // to 1.
            view.first_shown = view.first_shown > page_rows ? uint16_t(view.first_shown - page_rows) : 1;
            draw_list_page(ctx);
        }
        break;
    case key::end:
        // Not the final top entry but a request that draw_list_page recognises and corrects.
        view.first_shown = list.count;
        draw_list_page(ctx);
        break;
    case key::down: key_down(ctx); break;
    case key::page_down:
        if (view.last_shown >= list.count) {
            error_buzz(ctx);
        } else {
            // May leave less than a page to show; draw_list_page then moves back, as from 30 to 26
            // with 40 entries.
            view.first_shown = uint16_t(view.first_shown + page_rows);
            draw_list_page(ctx);
        }
        break;
    default: break;
    }
    return key;
}

}  // namespace vrx
