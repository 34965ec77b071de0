// Editing a project on the project pages: the text to start from, the
// pages until a save or a cancel, and the lines made ready for a save.
#include "overlays/routines/projects_program.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "lib/core/context.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"
#include "lib/files/status_line.h"
#include "lib/forms/form.h"
#include "lib/forms/form_fields.h"
#include "lib/projects/projects.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

// Takes a project from its first text to a saved file. edit_project_file owns the line storage and
// the screen buffer, fills the lines through load_project_lines and hands them to
// run_project_pages, which loops until a cancel or a write that succeeds. Before each write
// prepare_project_lines rewrites those same lines in place, so a refused save returns to the pages
// with whatever it has already moved.
constexpr uint16_t answer_yes = 1;
constexpr uint16_t screen_save_bytes = 4096;

using ProjectLines = std::array<machine::FarPtr, project_file::lines>;

uint16_t message_row(Context& ctx) { return ctx.screen.scheme.message_row; }

// Dot, colon, backslash and blank are not in the set, so a name that passes carries no extension
// and no path.
bool is_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("$&#@!%'()-{}_`~^").find(c) != std::string_view::npos;
}

// An empty name passes, as the loop finds nothing to refuse; prepare_project_lines skips empty
// names before it asks.
bool is_image_name(std::string_view name) {
    if (name.size() > project_file::name_limit) return false;
    for (char c : name)
        if (!is_name_character(c)) return false;
    return true;
}

// The text to start from: the file (mode 1), a template, or empty lines;
// false when the edit cannot start.
bool load_project_lines(Context& ctx, std::string_view name, std::string_view template_name, uint16_t mode,
                        LineArray lines) {
    // Left empty, this means that there is no file to read, and the lines are filled as empty ones
    // further down.
    std::string_view source;
    if (mode == 1) {
        source = name;
    } else if (!template_name.empty()) {
        if (file_exists(ctx, template_name, DIR_DATA, project_file::type_code)) {
            source = template_name;
        } else {
            attention_beep(ctx);
            // Yes goes on with source still empty, so the default is a project of empty lines;
            // every other answer ends the edit.
            if (ask_yes_no(ctx, "Template not found, use default?") != answer_yes) return false;
        }
    }
    if (!source.empty()) {
        show_message(ctx, "Reading file ...");
        return read_line_file(ctx, source, DIR_DATA, project_file::type_code, lines) == 0;
    }
    show_message(ctx, "Preparing file ...");
    return lines_fill_empty(ctx, lines) == 0;
}

std::string own_name_line(std::string_view name) {
    std::string line(name);
    // A name without a dot gets the extension, so "sales" becomes "sales.pro", while "sales.old"
    // is kept as typed.
    if (line.find('.') == std::string::npos) line += ".pro";
    return line;
}

// The pages until a save or a cancel; 27 or 0x4400.
uint16_t run_project_pages(Context& ctx, std::string_view name, LineArray lines) {
    // Cleared once and not on each pass, so this loop does not forget earlier changes after a
    // declined cancel or a refused save.
    ctx.forms.form_changed = 0;
    for (;;) {
        const uint16_t key = run_form_pages(ctx, ctx.overlay.current_overlay_file, project_form_number - 1, 1, lines);
        if (key == 27) {
            if (!ctx.forms.form_changed) return 27;
            attention_beep(ctx);
            if (ask_yes_no(ctx, "Cancel without updating?") == answer_yes) return 27;
            continue;
        }
        if (const std::string problem = prepare_project_lines(ctx, lines); !problem.empty()) {
            show_error(ctx, problem);
            continue;
        }
        show_message(ctx, "Saving file ...");
        // A failed write goes round to the pages again with the lines still in memory, so the
        // user's text is not lost.
        if (write_project_file(ctx, name, DIR_DATA, lines) == 0) return key;
    }
}

}  // namespace

std::string prepare_project_lines(Context& ctx, LineArray lines) {
    // The fixed line indexes used below hold only for an array of exactly this size.
    if (lines.size() != project_file::lines) return "Not a project";
    // All filled entries are copied out before a line is rewritten, so the second loop can
    // overwrite lines without losing one it still needs.
    std::vector<std::pair<std::string, std::string>> images;
    for (size_t k = 0; k < project_file::images; ++k) {
        const std::string image = line_text(ctx, lines, project_file::name_index(k));
        if (image.empty()) continue;
        if (!is_image_name(image))
            return "Image " + std::to_string(k + 1) + ": a name of at most 8 letters, no extension";
        images.emplace_back(image, line_text(ctx, lines, project_file::description_index(k)));
    }
    // With the names A, empty, C, the list is A and C: the first place gets A, the second C, and
    // the third is blanked so that C does not stand there twice.
    for (size_t k = 0; k < project_file::images; ++k) {
        const bool filled = k < images.size();
        if (!lines_set(ctx, lines, project_file::name_index(k), filled ? images[k].first : "") ||
            !lines_set(ctx, lines, project_file::description_index(k), filled ? images[k].second : ""))
            return "Insufficient memory";
    }
    if (!lines_set(ctx, lines, project_file::header_lines - 1, std::to_string(images.size())))
        return "Insufficient memory";
    // Tested last, on the lines as they would be written; when it fails, they have already been
    // moved up and counted.
    return project_lines_fit(ctx, lines) ? std::string() : "A line of the project is too long";
}

uint16_t edit_project_file(Context& ctx, std::string_view name, std::string_view template_name, uint16_t mode) {
    ProjectLines storage{};
    LineArray lines{storage};
    uint16_t result = 27;
    machine::FarPtr saved = alloc_or_warn(ctx, screen_save_bytes);
    // The order matters: nothing is read without a screen buffer, and the name line is set after
    // the load so that it replaces the name a template brought with it.
    if (!saved.is_null() && load_project_lines(ctx, name, template_name, mode, lines) &&
        lines_set(ctx, lines, 0, own_name_line(name))) {
        save_screen(ctx, saved);
        show_status_line(ctx, line_text(ctx, lines, 0));
        result = run_project_pages(ctx, name, lines);
        restore_screen(ctx, saved);
    }
    if (!saved.is_null()) ctx.machine.heap.free(saved);
    // Reached after a failed load too, so lines filled before the failure are given back.
    lines_free(ctx, lines);
    // The screen was saved after the reading message went up, so the restore can bring that
    // message back; the row is therefore cleared after it.
    clear_row(ctx, message_row(ctx));
    show_status_line(ctx, "");
    return result;
}


}  // namespace vrx
