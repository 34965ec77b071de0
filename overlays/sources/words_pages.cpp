// The word chart pages: the general page with its text fields, then the
// body pages, each a window of the same 64-record table, so that rows can
// be inserted, deleted, copied and moved over the whole body.
#include "overlays/sources/words_pages.h"

#include <string>

#include "lib/words/word_chart.h"
#include "overlays/sources/form_page_entry.h"

namespace vrx::overlay {

namespace {

constexpr uint8_t label_colour = 15, heading_colour = 14, title_colour = 11;
// One general page plus the four body pages gives 5, the total shown in the titles as "Chart page
// 1 of 5". The last page is also recognised by this number when the pages are linked.
constexpr int page_count = 1 + words_body_pages;
// The texts hold a whole line of the file; the bullet, the level and the
// palette entries hold what their lines mean (three characters, a digit,
// a letter).
constexpr uint8_t text_width = 56, text_room = uint8_t(word_file::line_room);

// Width and room are separate limits: the Text column takes 36 columns of the screen, yet its room
// is a whole line of the file, so a longer line survives being edited or passed over.
TableColumn text_column(std::string heading, uint8_t width, uint8_t room, char check) {
    TableColumn c;
    c.type = 's';
    c.heading = std::move(heading);
    c.heading_colour = heading_colour;
    c.text = TextField{width, room, check, "", {}};
    return c;
}

// Takes a body page number counted from 1. Each window states the full record count, not just its
// own rows, which lets an insert or delete on one page shift rows on the others.
TableDescription body_window(int body_page) {
    TableDescription t;
    t.records = uint8_t(word_file::entries);
    // Records count from 1, so body pages 1 to 4 start at 1, 17, 33 and 49.
    t.first_record = uint8_t(1 + (body_page - 1) * words_entries_per_page);
    t.rows = uint8_t(words_entries_per_page);
    // In the order of an entry's lines.
    t.columns = {text_column("Text", 36, text_room, 's'), text_column("Bullet", 2, 3, 's'),
                 text_column("Level", 1, 1, 'i'), text_column("Color", 1, 1, 'c'),
                 text_column("Note", 8, text_room, 's')};
    return t;
}

std::string page_title(int page) {
    return "Chart page " + std::to_string(page) + " of " + std::to_string(page_count);
}

// Labels within each group are padded to equal length, 15 characters above and 12 for the palette
// entries, so that the values line up in columns 21 and 20. Keep the padding when a label changes.
FormPageBuilder general_page() {
    FormPageBuilder b;
    b.links(0, 2).titles("Word chart", title_colour, page_title(1), title_colour);
    b.text(4, 6, "Header:        ", label_colour, int16_t(word_file::header_line),
           TextField{text_width, text_room, 's', "", {}});
    b.text(6, 6, "Subheader:     ", label_colour, int16_t(word_file::subheader_line),
           TextField{text_width, text_room, 's', "", {}});
    b.text(8, 6, "Footnote 1:    ", label_colour, int16_t(word_file::first_footnote_line),
           TextField{text_width, text_room, 's', "", {}});
    b.text(9, 6, "Footnote 2:    ", label_colour, int16_t(word_file::first_footnote_line + 1),
           TextField{text_width, text_room, 's', "", {}});
    b.text(11, 6, "Tab positions: ", label_colour, int16_t(word_file::tabs_line), TextField{40, text_room, 's', "", {}});
    b.heading(13, 6, "Palette entries (A to P) of each part:", heading_colour);
    b.text(15, 8, "Header:     ", label_colour, int16_t(word_file::header_colour_line), TextField{1, 1, 'c', "", {}});
    b.text(16, 8, "Subheader:  ", label_colour, int16_t(word_file::subheader_colour_line),
           TextField{1, 1, 'c', "", {}});
    b.text(17, 8, "Body:       ", label_colour, int16_t(word_file::body_colour_line), TextField{1, 1, 'c', "", {}});
    b.text(18, 8, "Footnotes:  ", label_colour, int16_t(word_file::footnote_colour_line),
           TextField{1, 1, 'c', "", {}});
    b.file(19, 8, "Palette:    ", label_colour, int16_t(word_file::palette_line), "=pal");
    b.heading(21, 6, "File: %s", heading_colour, 0);
    return b;
}

// The argument counts body pages, while titles and links count chart pages: body page 1 is chart
// page 2.
FormPageBuilder body_page(int body_page) {
    FormPageBuilder b;
    const int page = 1 + body_page;
    const int first = 1 + (body_page - 1) * words_entries_per_page;
    // A link of 0 means no neighbour. Chart page 5 therefore links to 4 and 0, as the general page
    // links to 0 and 2.
    b.links(int16_t(page - 1), int16_t(page == page_count ? 0 : page + 1))
        .titles("Word chart", title_colour, page_title(page), title_colour);
    // The starting file line is the same on every body page; only the window's first record
    // differs.
    b.table(4, 6, label_colour, int16_t(word_file::general_lines), body_window(body_page));
    b.heading(21, 6,
              "Body lines " + std::to_string(first) + " to " + std::to_string(first + words_entries_per_page - 1) +
                  "   File: %s",
              heading_colour, 0);
    return b;
}

}  // namespace

// The order matters: the links built into each page assume the general page first and the body
// pages ascending behind it.
std::vector<FormPageBuilder> words_pages() {
    std::vector<FormPageBuilder> pages{general_page()};
    for (int p = 1; p <= words_body_pages; ++p) pages.push_back(body_page(p));
    return pages;
}

// Numbering starts at 101, so chart page 1 is entry 101 and chart page 5 is entry 105.
std::vector<EntryDescription> words_page_entries() { return form_page_entries(words_page_base + 1, words_pages()); }

}  // namespace vrx::overlay
