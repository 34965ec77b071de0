// The chain of pages of a form: the previous and next links of each page,
// value links chosen by line 1, the keys that end the form, and the page
// a form starts on when it starts on a table cell.
#include <algorithm>

#include "lib/overlays/resident_menus.h"
#include "lib/forms/forms_context.h"
#include "lib/keys/key_codes.h"
#include "lib/forms/form.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/form_page.h"
#include "lib/forms/table_field.h"
#include "lib/dialogs/messages.h"
#include "lib/screen/sounds.h"
#include "lib/dialogs/help_location.h"

namespace vrx {

int16_t value_link(FormsContext& ctx, machine::FarPtr page, LineArray values) {
    const FormPage* p = ctx.machine.memory.ref<FormPage>(page);
    if (!p) return 0;
    int32_t v = line_number(ctx, values, 1);
    int32_t k = v != 0 ? v - 1 : 0;
    if (k < 0 || k >= form_value_links) return 0;
    return p->value_links[k];
}

void clear_marks(FormsContext& ctx) { ctx.forms.row_marks.clear(); }

namespace {

constexpr int longest_walk = 256;  // pages looked at for a start cell; links may go round

machine::FarPtr load_page(FormsContext& ctx, std::string_view overlay_file, uint16_t number) {
    if (ctx.seams.load_page) return ctx.seams.load_page(ctx, overlay_file, number);
    return load_menu_definition(ctx, overlay_file, number);
}

// The link a page is left by, forwards or backwards, a link by value
// looked up in the page's value links.
int16_t page_link(FormsContext& ctx, machine::FarPtr page, const FormPage& p, LineArray values, bool backwards) {
    int16_t link = backwards ? p.previous_link : p.next_link;
    if (link == link_by_value) {
        link = value_link(ctx, page, values);
        if (!backwards && p.previous_link < 0) link = int16_t(link + 10);
    }
    return link;
}

// The first page from first_offset on, by the next links, whose table
// window shows the start cell; -1 when none does.
int16_t start_cell_page(FormsContext& ctx, std::string_view overlay_file, uint16_t page_base, int16_t first_offset,
                        LineArray values) {
    int16_t offset = first_offset;
    for (int walked = 0; walked < longest_walk; ++walked) {
        const machine::FarPtr page = load_page(ctx, overlay_file, uint16_t(page_base + offset));
        const FormPage* p = ctx.machine.memory.ref<FormPage>(page);
        if (page.is_null() || !p) return -1;
        if (field_showing_start_cell(ctx, *p) >= 0) return offset;
        if (p->next_link == link_ends_form) return -1;
        offset = page_link(ctx, page, *p, values, false);
        if (offset <= 0) return -1;
    }
    return -1;
}

}  // namespace

uint16_t run_form_pages(FormsContext& ctx, std::string_view overlay_file, uint16_t page_base, int16_t first_offset,
                        LineArray values) {
    uint16_t number = uint16_t(page_base + first_offset);
    machine::FarPtr page = load_page(ctx, overlay_file, number);
    if (page.is_null()) return key::esc;
    show_message(ctx, "");
    ScopedHelpLocation help(ctx);
    uint16_t entry = 0;
    uint16_t ended;
    for (;;) {
        help.set(number);
        ended = run_form_page(ctx, page, values, entry);
        if (ended == key::esc || ended == key::f10) break;
        const FormPage* p = ctx.machine.memory.ref<FormPage>(page);
        const bool backwards = ended == key::page_up || ended == key::up;
        if ((backwards ? p->previous_link : p->next_link) == link_ends_form) break;
        int16_t link = page_link(ctx, page, *p, values, backwards);
        if (link == link_none) {
            if (ctx.forms.page_end_buzz) error_buzz(ctx);
            entry = backwards ? 2 : 3;
            continue;
        }
        number = uint16_t(page_base + link);
        page = load_page(ctx, overlay_file, number);
        if (page.is_null()) {
            ended = key::esc;
            break;
        }
        entry = backwards ? 1 : 0;
    }
    clear_marks(ctx);
    return ended;
}

uint16_t run_form_pages_at(FormsContext& ctx, std::string_view overlay_file, uint16_t page_base, int16_t first_offset,
                           LineArray values, const TableCell& cell) {
    TableState& tables = ctx.tables;
    tables.start_record = uint16_t(std::max(0, cell.record));
    tables.start_column = uint16_t(std::max(0, cell.column));
    tables.start_table_line = cell.table_line;
    int16_t offset = start_cell_page(ctx, overlay_file, page_base, first_offset, values);
    if (offset < 0) {
        tables.start_record = 0;
        offset = first_offset;
    }
    const uint16_t ended = run_form_pages(ctx, overlay_file, page_base, offset, values);
    tables.start_record = 0;
    return ended;
}

}  // namespace vrx
