// Choosing from the file list: the chooser with its two front ends (one
// file for a name field, marked files for a table), and the question for
// another directory.
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/forms_context.h"
#include "lib/forms/file_list.h"

#include <cctype>
#include <cstring>

#include "lib/core/message_numbers.h"
#include "lib/files/file_access.h"
#include "lib/forms/file_prompt.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

constexpr uint16_t screen_buffer_bytes = 4096;
constexpr uint16_t directory_room = 63;

// The keys that move the cursor. In pick_one mode read_choice moves the mark along with them.
bool is_list_move(uint16_t key) {
    return key == key::home || key == key::up || key == key::page_up || key == key::end || key == key::down ||
           key == key::page_down;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative values, which a plain char above
    // 127 may have.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
    return true;
}

// What a chooser hands back for an entry: its directory unless that is the
// data directory, its name, and its extension only when the pattern left
// the extension open.
std::string chosen_name(FormsContext& ctx, const FileEntry& entry, std::string_view pattern) {
    // For the entry plan.pal in d:\songs\, when that is not the data directory, pattern "pal"
    // gives "d:\songs\plan" and pattern "p*" gives "d:\songs\plan.pal".
    std::string name;
    if (!same_ignoring_case(ctx.file_list.list_directory, ctx.files.data_directory))
        name = ctx.file_list.list_directory;
    // strnlen stops at the array size, so a name that fills its array without a final zero is not
    // read past its end.
    name.append(entry.name, ::strnlen(entry.name, sizeof entry.name));
    if (pattern.find_first_of("?*") != std::string_view::npos)
        name.append(".").append(entry.ext, ::strnlen(entry.ext, sizeof entry.ext));
    return name;
}

void draw_key_labels(FormsContext& ctx, uint16_t mode) {
    const ScreenScheme& scheme = ctx.screen.scheme;
    clear_prompt_rows(ctx);
    put_text(ctx, "F1=Help", scheme.menu_row, 1, scheme.attr_normal);
    put_text(ctx, "F10=Done", scheme.menu_row, 73, scheme.attr_normal);
    // F7 and F2 are labelled under the same conditions on which read_choice acts on them.
    if (mode == list_mode::mark_several) put_text(ctx, "F7=Mark one F8=Mark all", scheme.menu_row, 40, scheme.attr_normal);
    if (ctx.file_list.directory_key_allowed) put_text(ctx, "F2=Directory", scheme.menu_row, 9, scheme.attr_normal);
}

// Steps 2 and 3 of the chooser: false when nothing was found and the user
// gave no other directory.
bool fill_list(FormsContext& ctx, std::string& directory, std::string_view pattern) {
    // Repeats until something is found or the user gives up. directory is the caller's string, so
    // a newly entered directory stays in force for later calls.
    for (;;) {
        show_message(ctx, "Searching directory ...");
        clear_file_list(ctx);
        // The pattern is only the extension part: "pal" searches "*.pal" in the data directory, or
        // "d:\old\*.pal" once directory is "d:\old\".
        build_file_list(ctx, directory + "*." + std::string(pattern));
        if (ctx.file_list.count >= file_list_capacity) show_numbered_message(ctx, msg_unable_to_show_all);
        if (ctx.file_list.count > 0) return true;
        attention_beep(ctx);
        if (ask_yes_no(ctx, "No matching files, try another directory?") != 1) return false;
        if (!ask_list_directory(ctx, directory)) return false;
    }
}

void show_list(FormsContext& ctx, uint16_t mode) {
    sort_file_list(ctx, sort_key::name, sort_key::type);
    clear_row(ctx, ctx.screen.scheme.message_row);
    show_file_list(ctx);
    draw_key_labels(ctx, mode);
    // Gives pick_one its first mark, on the current entry. read_choice relies on it, since its
    // moves begin by toggling that mark off.
    if (mode == list_mode::pick_one) toggle_current_mark(ctx);
}

// Step 5: the key that ends the choice, or 0 when the list was rebuilt
// for another directory and the choice goes on.
uint16_t read_choice(FormsContext& ctx, uint16_t mode, std::string& directory, std::string_view pattern) {
    const bool pick_one = mode == list_mode::pick_one;
    for (;;) {
        const uint16_t key = get_key(ctx);
        if (key == key::esc) return key::esc;
        if (key == key::f10) {
            // F10 needs at least one mark. Without one the user sees a message and the chooser
            // ends as if by Esc.
            if (any_marked(ctx)) return key::f10;
            show_numbered_message(ctx, msg_no_entries_marked);
            return key::esc;
        }
        if (key == key::enter) {
            // Enter accepts the marked entry in pick_one mode; in mark_several mode it does
            // nothing and makes no sound.
            if (pick_one) return key::f10;
        } else if (key == key::f2) {
            if (!ctx.file_list.directory_key_allowed) {
                error_buzz(ctx);
            } else if (ask_list_directory(ctx, directory)) {
                // By now fill_list has cleared the old list, so if the user gives up there is
                // nothing to return to and the choice ends.
                if (!fill_list(ctx, directory, pattern)) return key::esc;
                show_list(ctx, mode);
            }
        } else if (key == key::f7 || key == key::f8) {
            if (!pick_one) list_key(ctx, key);
        } else if (is_list_move(key)) {
            // Unmark, move, mark again: this keeps exactly one entry marked, the one under the
            // cursor. Going down from entry 3 clears 3, moves to 4 and marks 4.
            if (pick_one) toggle_current_mark(ctx);
            list_key(ctx, key);
            if (pick_one) toggle_current_mark(ctx);
        } else {
            error_buzz(ctx);
        }
    }
}

}  // namespace

uint16_t choose_from_list(FormsContext& ctx, std::string_view pattern, uint16_t mode) {
    machine::FarPtr buffer = alloc_or_warn(ctx, screen_buffer_bytes);
    if (buffer.is_null()) return key::esc;
    clear_row(ctx, ctx.screen.scheme.message_row);
    // Saved after the message row is cleared, so the restore brings that row back blank rather
    // than with an old message.
    save_screen(ctx, buffer);
    std::string directory;  // empty: the data directory
    uint16_t result = key::esc;
    if (fill_list(ctx, directory, pattern)) {
        show_list(ctx, mode);
        result = read_choice(ctx, mode, directory, pattern);
    }
    restore_screen(ctx, buffer);
    // Only the screen buffer is released here. The entries stay because pick_file and pick_files
    // still have to read the marks.
    ctx.machine.heap.free(buffer);
    return result;
}

int ask_list_directory(FormsContext& ctx, std::string& buffer) {
    buffer.clear();
    const uint16_t key = prompt_text(ctx, ctx.screen.scheme.message_row, 1, "Enter new directory - ", buffer,
                                     directory_room);
    clear_row(ctx, ctx.screen.scheme.message_row);
    if (key == key::esc) return 0;
    // Tested before is_directory and buffer.back(), as back() needs at least one character.
    if (buffer.empty()) {
        show_numbered_message(ctx, msg_no_directory);
        return 0;
    }
    if (is_directory(ctx, buffer)) {
        // Makes the text ready to have a file name appended: "d:\old" becomes "d:\old\", while
        // "d:" stays as it is and means the drive's current directory.
        if (buffer.back() != ':' && buffer.back() != '\\') buffer += '\\';
        return 1;
    }
    show_numbered_message(ctx, msg_invalid_directory);
    buffer.clear();
    return 0;
}

int pick_file(FormsContext& ctx, std::string_view pattern, std::string& out) {
    out.clear();
    int result = 0;
    if (choose_from_list(ctx, pattern, list_mode::pick_one) != key::esc) {
        result = 1;
        // In pick_one mode a single entry is marked, so the search stops at the first.
        for (uint16_t n = 1; n <= ctx.file_list.count; ++n) {
            const FileEntry* entry = file_list_entry(ctx, n);
            if (!entry->marked) continue;
            out = chosen_name(ctx, *entry, pattern);
            break;
        }
    }
    // Runs after a cancelled choice too. out is a copy, so it stays valid when the entries are
    // freed.
    clear_file_list(ctx);
    return result;
}

int pick_files(FormsContext& ctx, std::string_view pattern, LineArray lines, size_t first, size_t step, size_t maximum) {
    int stored = 0;
    if (choose_from_list(ctx, pattern, list_mode::mark_several) != key::esc) {
        size_t position = first;
        for (uint16_t n = 1; n <= ctx.file_list.count && size_t(stored) < maximum; ++n) {
            const FileEntry* entry = file_list_entry(ctx, n);
            if (!entry->marked) continue;
            // When a line cannot be set, the rest are left out, and the result counts only the
            // names stored before it.
            if (!lines_set(ctx, lines, position, chosen_name(ctx, *entry, pattern))) break;
            ++stored;
            position += step;
        }
    }
    clear_file_list(ctx);
    return stored;
}

}  // namespace vrx
