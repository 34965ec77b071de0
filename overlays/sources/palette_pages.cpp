// The palette pages: line 1 the palette's description, then for entry k
// (A to P) its colour number on line 2 + 2k and its notes on line 3 + 2k,
// eight entries to a page.
#include "overlays/sources/palette_pages.h"

#include <string>

#include "lib/core/shared_data.h"
#include "overlays/routine_names.h"
#include "overlays/sources/form_page_entry.h"

namespace vrx::overlay {

namespace {

constexpr uint8_t label_colour = 15, heading_colour = 14, title_colour = 11;
constexpr int entries_per_page = 8;

FormPageBuilder entries_page(int page, int16_t previous, int16_t next) {
    FormPageBuilder b;
    b.links(previous, next).titles("Palette", title_colour, "Palette page " + std::to_string(page) + " of 2",
                                   title_colour);
    b.heading(21, 4, "File: %s", heading_colour, 0);
    uint8_t row = 5;
    if (page == 1) {
        b.text(row, 6, "Description:  ", label_colour, 1, TextField{50, 60, 's', "", {}});
        row += 2;
    }
    b.heading(row++, 6, "Entry   Color   Notes", heading_colour);
    for (int i = 0; i < entries_per_page; ++i, ++row) {
        const int k = (page - 1) * entries_per_page + i;
        const std::string letter(1, char('A' + k));
        // Colour numbers 0 to 255, shown as the line holds them: a new
        // palette's lines start with the colour that stands for no palette.
        b.text(row, 8, letter + "     ", label_colour, int16_t(2 + 2 * k), TextField{3, 3, '1', "", {}});
        b.text(row, 20, " ", label_colour, int16_t(3 + 2 * k), TextField{50, 60, 's', "", {}});
    }
    return b;
}

}  // namespace

std::vector<FormPageBuilder> palette_pages() { return {entries_page(1, 0, 2), entries_page(2, 1, 0)}; }

std::vector<EntryDescription> palette_page_entries() { return form_page_entries(palette_page_base + 1, palette_pages()); }

}  // namespace vrx::overlay
