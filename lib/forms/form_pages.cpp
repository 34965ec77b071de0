// The chain of pages of a form: the previous and next links of each page,
// value links chosen by line 1, and the keys that end the form.
#include "lib/overlays/resident_menus.h"
#include "lib/core/context.h"
#include "lib/keys/key_codes.h"
#include "lib/forms/form.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/form_page.h"
#include "lib/dialogs/messages.h"
#include "lib/screen/sounds.h"

namespace vrx {

int16_t value_link(Context& ctx, machine::FarPtr page, LineArray values) {
    const FormPage* p = ctx.machine.memory.ref<FormPage>(page);
    if (!p) return 0;
    int32_t v = line_number(ctx, values, 1);
    int32_t k = v != 0 ? v - 1 : 0;
    if (k < 0 || k >= form_value_links) return 0;
    return p->value_links[k];
}

void clear_marks(Context& ctx) { ctx.forms.row_marks.clear(); }

namespace {

// A loader set in the seams replaces the overlay loader entirely; the form tests supply their
// pages this way.
machine::FarPtr load_page(Context& ctx, std::string_view overlay_file, uint16_t number) {
    if (ctx.seams.load_page) return ctx.seams.load_page(ctx, overlay_file, number);
    return load_menu_definition(ctx, overlay_file, number);
}

}  // namespace

uint16_t run_form_pages(Context& ctx, std::string_view overlay_file, uint16_t page_base, int16_t first_offset,
                        LineArray values) {
    uint16_t number = uint16_t(page_base + first_offset);
    machine::FarPtr page = load_page(ctx, overlay_file, number);
    // Leaves before the help location is changed, so there is nothing to restore.
    if (page.is_null()) return 27;
    show_message(ctx, "");
    const uint16_t saved_help = ctx.menu.help_location;
    uint16_t entry = 0;
    uint16_t ended;
    for (;;) {
        ctx.menu.help_location = number;
        ended = run_form_page(ctx, page, values, entry);
        if (ended == key::esc || ended == key::f10) break;
        const FormPage* p = ctx.machine.memory.ref<FormPage>(page);
        // Only PgUp and Up go backwards; every other key that reaches this point follows the next
        // link.
        const bool backwards = ended == key::page_up || ended == key::up;
        int16_t link = backwards ? p->previous_link : p->next_link;
        if (link == link_ends_form) break;
        if (link == link_by_value) {
            link = value_link(ctx, page, values);
            // With value 2, value_links[1] of 3 and a previous link of -1, going forwards leads to
            // page_base + 13. The addition comes before the test for link_none, so a value link of
            // 0 becomes 10 here and is followed.
            if (!backwards && p->previous_link < 0) link = int16_t(link + 10);
        }
        if (link == link_none) {
            if (ctx.forms.page_end_buzz) error_buzz(ctx);
            // Stays on the page without a redraw: 2 starts on the first field after a backward
            // key, 3 on the last after a forward one.
            entry = backwards ? 2 : 3;
            continue;
        }
        number = uint16_t(page_base + link);
        page = load_page(ctx, overlay_file, number);
        if (page.is_null()) {
            ended = key::esc;
            break;
        }
        // A new page is drawn, and going backwards enters it at its last field.
        entry = backwards ? 1 : 0;
    }
    clear_marks(ctx);
    ctx.menu.help_location = saved_help;
    return ended;
}

}  // namespace vrx
