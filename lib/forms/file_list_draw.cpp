// Drawing the file list: the box with its heads and directory line, the
// page of entry lines with the cursor marker, and one entry line.
#include "lib/output/printing.h"
#include "lib/forms/forms_context.h"
#include "lib/forms/file_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/screen/screen.h"

namespace vrx {

namespace {

using namespace list_layout;

constexpr uint8_t double_horizontal = 0xCD, double_vertical = 0xBA, single_vertical = 0xB3;
constexpr uint16_t directory_shown = 50;  // characters of the directory the line has room for

// The six fields of an entry line and the screen columns they start at.
struct EntryFields {
    // Each text is padded to its column's full width, 8, 3, 21, 8, 11 and 6 characters, so the
    // fields can be joined or placed singly.
    std::string field[6];
};
// Each start is the one before plus that field's width and a gap of three: 7 + 8 + 3 = 18, 18 + 3
// + 3 = 24. They must agree with entry_line, or a line would shift when its mark changes.
constexpr uint16_t field_columns[6] = {7, 18, 24, 48, 59, 73};

std::string month_name(unsigned month) {
    static constexpr const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Month 0 shows as "000"; 13 to 15 (which DOS never gives) do too.
    return month >= 1 && month <= 12 ? names[month - 1] : "000";
}

EntryFields entry_fields(const FileEntry& entry) {
    char buffer[40];
    EntryFields f;
    // The precision stops the read after eight bytes, so a name that fills its field needs no
    // terminator.
    std::snprintf(buffer, sizeof buffer, "%-8.8s", entry.name);
    f.field[0] = buffer;
    std::snprintf(buffer, sizeof buffer, "%-3.3s", entry.ext);
    f.field[1] = buffer;
    // The width pads but does not cut: a type name over 21 characters would push the later fields
    // to the right.
    std::snprintf(buffer, sizeof buffer, "%-21s", std::string(type_name(std::string_view(entry.ext, ::strnlen(entry.ext, sizeof entry.ext)))).c_str());
    f.field[2] = buffer;
    // A size of -1 stands for a directory; its text takes the same eight places as a number.
    if (entry.size == -1) {
        f.field[3] = "<DIR>   ";
    } else {
        std::snprintf(buffer, sizeof buffer, "%8ld", long(entry.size));
        f.field[3] = buffer;
    }
    // DOS packs the day, month and years since 1980 into 5, 4 and 7 bits: 0x0E65 holds 5, 3 and 7,
    // shown as 5-Mar-1987.
    const unsigned day = entry.date & 0x1F, month = (entry.date >> 5) & 0x0F, year = 1980 + (entry.date >> 9);
    std::snprintf(buffer, sizeof buffer, "%2u-%s-%u", day, month_name(month).c_str(), year);
    f.field[4] = buffer;
    // A 12-hour clock: hour 0 is 12a, 13 to 23 are 1p to 11p.
    const unsigned hour = entry.time >> 11, minute = (entry.time >> 5) & 0x3F;
    // Time 0x68E5 holds hour 13 and minute 7 and shows as 1:07p; its low five bits, the seconds,
    // are left out.
    const unsigned shown_hour = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
    std::snprintf(buffer, sizeof buffer, "%2u:%02u%c", shown_hour, minute, hour < 12 ? 'a' : 'p');
    f.field[5] = buffer;
    return f;
}

void draw_separators(FormsContext& ctx, uint16_t row) {
    for (uint16_t column : separator_columns) put_cell(ctx, single_vertical, row, column, ctx.screen.scheme.attr_panel);
}

}  // namespace

// Blanks the old place before drawing the new one, so a marker that has not moved is still there
// afterwards. Rows count from 1 within the page, hence the - 1. The marker stands in columns 1 to
// 3, outside the window that scrolls, and so must be moved by this call.
void draw_cursor_marker(FormsContext& ctx) {
    ListView& view = ctx.file_list.view;
    const uint8_t attribute = ctx.screen.scheme.attr_band;
    put_text(ctx, "   ", uint16_t(first_entry_row - 1 + view.previous_cursor_row), 1, attribute);
    static constexpr char marker[] = {char(0xCD), char(0xCD), char(0x10)};
    put_text(ctx, std::string_view(marker, 3), uint16_t(first_entry_row - 1 + view.cursor_row), 1, attribute);
    view.previous_cursor_row = view.cursor_row;
}

std::string entry_line(const FileEntry& entry) {
    EntryFields f = entry_fields(entry);
    std::string line = f.field[0];
    for (int i = 1; i < 6; ++i) line += "   " + f.field[i];
    return line;
}

void draw_list_frame(FormsContext& ctx, uint8_t attribute) {
    const ScreenScheme& scheme = ctx.screen.scheme;
    // With the message row at 23 the box ends on row 21, which leaves row 22 for the capacity
    // line.
    const uint16_t bottom = uint16_t(scheme.message_row - 2);
    put_cell(ctx, ' ', 1, 1, attribute);
    scroll_up(ctx, 0, 1, 1, uint16_t(scheme.message_row - 1), 80);
    put_text(ctx, " Filename   Ext           Type              Size        Date        Time", 4, 6, attribute);
    // 74 characters fill columns 6 to 79, between the sides in columns 5 and 80.
    const std::string line(74, char(double_horizontal));
    for (uint16_t row : {uint16_t(1), uint16_t(3), uint16_t(5), bottom}) put_text(ctx, line, row, 6, attribute);
    // The sides on the directory line and from the heads down; separators
    // on the heads, and on every row when no entry will be drawn over them.
    auto draw_sides = [&](uint16_t row, bool separators) {
        put_cell(ctx, double_vertical, row, left_column, attribute);
        put_cell(ctx, double_vertical, row, right_column, attribute);
        if (separators)
            for (uint16_t column : separator_columns) put_cell(ctx, single_vertical, row, column, attribute);
    };
    draw_sides(2, false);
    // Stops one row above the bottom line. With entries in the list the separators are left to
    // draw_list_page, which clears the inside of the box anyway.
    for (uint16_t row = 4; row + 3 <= scheme.message_row; ++row) draw_sides(row, row == 4 || ctx.file_list.count == 0);
    put_cell(ctx, 0xC9, 1, left_column, attribute);
    put_cell(ctx, 0xBB, 1, right_column, attribute);
    put_cell(ctx, 0xC8, bottom, left_column, attribute);
    put_cell(ctx, 0xBC, bottom, right_column, attribute);
    for (uint16_t row : {uint16_t(3), uint16_t(5)}) {
        put_cell(ctx, 0xCC, row, left_column, attribute);
        put_cell(ctx, 0xB9, row, right_column, attribute);
    }
    // The junctions come last because the horizontal lines, and on row 5 the sides too, have
    // already been written over these cells.
    for (uint16_t column : separator_columns) {
        put_cell(ctx, 0xD1, 3, column, attribute);
        put_cell(ctx, 0xD8, 5, column, attribute);
        put_cell(ctx, 0xCF, bottom, column, attribute);
    }
    std::string directory = ctx.file_list.list_directory;
    // Works on a copy, so showing the current directory does not change the directory the list
    // remembers.
    if (directory.empty()) get_directory(ctx, 0, directory);
    char text[96];
    std::snprintf(text, sizeof text, "Directory: %-50s  %3d Files",
                  directory.substr(0, directory_shown).c_str(), int(ctx.file_list.count));
    put_text(ctx, text, 2, 7, attribute);
}

// The view is reset before the page is drawn, since draw_list_page starts from first_shown and the
// marker is erased at previous_cursor_row.
void show_file_list(FormsContext& ctx) {
    draw_list_frame(ctx, ctx.screen.scheme.attr_panel);
    ctx.file_list.view.cursor_row = ctx.file_list.view.previous_cursor_row = ctx.file_list.view.first_shown = 1;
    draw_list_page(ctx);
}

std::string capacity_line(uint32_t capacity_bytes, uint32_t free_bytes) {
    constexpr std::string_view keys = "    F7=Mark one  F8=Mark all";
    char space[64];
    std::snprintf(space, sizeof space, "CAPACITY: %5luk  FREE SPACE: %5luk", (unsigned long)(capacity_bytes / 1024),
                  (unsigned long)(free_bytes / 1024));
    std::string line(keys);
    // Pads so that the figures end in column 80: with five digits each they take 36 characters and
    // start after 44. Two seven-digit figures, the longest a uint32_t can give, take 40 and still
    // clear the key names.
    line.resize(std::max<size_t>(keys.size() + 2, 80 - std::strlen(space)), ' ');
    return line + space;
}

void show_file_list_with_space(FormsContext& ctx) {
    show_file_list(ctx);
    const std::string& directory = ctx.file_list.list_directory;
    char drive = directory.size() >= 2 && directory[1] == ':' ? directory[0] : current_drive_letter(ctx);
    uint32_t capacity = 0;
    // The call also fills in capacity, so it has to finish before the line is built. The line is
    // put after the list because drawing the frame clears this row.
    const uint32_t free_bytes = disk_space(ctx, drive, capacity);
    put_text(ctx, capacity_line(capacity, free_bytes), uint16_t(ctx.screen.scheme.message_row - 1), 1,
             ctx.screen.scheme.attr_panel);
}

// Callers set first_shown to the entry they want on top; this works out last_shown, pulls both
// back to a full last page and brings the cursor row into range.
void draw_list_page(FormsContext& ctx) {
    FileListState& list = ctx.file_list;
    ListView& view = list.view;
    scroll_up(ctx, 0, first_entry_row, 6, last_entry_row, 79);
    // Read before first_shown is corrected below. The End key asks for the last page by setting
    // first_shown to count: with 40 entries, 40 becomes 26 and the cursor goes to row 15.
    const bool end_key = view.first_shown == list.count;
    view.last_shown = uint16_t(view.first_shown + page_rows - 1);
    if (list.count < view.last_shown) {
        view.last_shown = list.count;
        view.first_shown = list.count < page_rows ? 1 : uint16_t(list.count - page_rows + 1);
    }
    if (end_key) view.cursor_row = list.count < page_rows ? list.count : page_rows;
    // A page row may be compared with an entry number here because last_shown is below page_rows
    // only in a short list, whose top entry is 1.
    if (view.cursor_row > view.last_shown) view.cursor_row = view.last_shown;
    if (view.cursor_row < 1) view.cursor_row = 1;  // an empty list keeps its marker on the first row
    draw_cursor_marker(ctx);
    uint16_t row = first_entry_row;
    for (uint16_t n = view.first_shown; n <= view.last_shown && row <= last_entry_row; ++n) draw_list_entry(ctx, row++, n);
    for (; row <= last_entry_row; ++row) draw_separators(ctx, row);
}

// Row 0 sends the line to the printer instead of the screen. A number without an entry draws
// nothing.
void draw_list_entry(FormsContext& ctx, uint16_t row, uint16_t n) {
    const FileEntry* entry = file_list_entry(ctx, n);
    if (!entry) return;
    if (row == 0) {
        print_text(ctx, "       " + entry_line(*entry) + "\n");
        return;
    }
    const ScreenScheme& scheme = ctx.screen.scheme;
    if (!entry->marked) {
        put_text(ctx, entry_line(*entry), row, line_column, scheme.attr_band);
    } else {
        // Field by field, so the gaps between the reverse blocks keep their colour.
        EntryFields f = entry_fields(*entry);
        for (int i = 0; i < 6; ++i) put_text(ctx, f.field[i], row, field_columns[i], scheme.attr_band_mono);
    }
    // The text of an unmarked line has blanks where the separators stand, so they are drawn again
    // after it.
    draw_separators(ctx, row);
}

}  // namespace vrx
