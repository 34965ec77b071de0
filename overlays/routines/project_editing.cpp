// Editing a project on the project pages: the text to start from, the
// pages until a save or a cancel, and the lines made ready for a save.
#include "overlays/routines/projects_program.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "lib/utilities/utilities_context.h"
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
#include "lib/forms/form_changes.h"
#include "lib/keys/key_codes.h"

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

// Why a name is not the name of an image file, or empty when it is one.
std::string image_name_fault(std::string_view name) {
    for (char c : name) {
        if (is_name_character(c)) continue;
        if (c == '.') return "no extension in an image name";
        if (c == ':' || c == '\\') return "no drive or directory in an image name";
        if (c == ' ') return "no blank in an image name";
        if (c == '\t') return "no TAB in an image name";
        if (uint8_t(c) < 32) return "no control character in an image name";
        return std::string("no \"") + c + "\" in an image name";
    }
    if (name.size() > project_file::name_limit) return "at most 8 characters in an image name";
    return {};
}

ProjectProblem image_problem(size_t k, int column, std::string_view why) {
    return {"Image " + std::to_string(k + 1) + ": " + std::string(why), int(k + 1), column};
}

// Project lines are plain text: an image name must be a name, and a
// description goes into a TOFC record of fixed columns. While the pages
// run, no control character is typed into them, and Tab moves between
// the columns instead of typing a TAB.
using PlainTextFields = ScopedNoTypeableExtras;

// The text to start from: the file (mode 1), a template, or empty lines;
// false when the edit cannot start.
bool load_project_lines(Context& ctx, std::string_view name, std::string_view template_name, uint16_t mode,
                        LineArray lines) {
    std::string_view source;
    if (mode == edit_from_file) {
        source = name;
    } else if (!template_name.empty()) {
        if (file_exists(ctx, template_name, DIR_DATA, project_file::type_code)) {
            source = template_name;
        } else {
            attention_beep(ctx);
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

// The pages until a save or a cancel; 27 or 0x4400. A project that cannot
// be saved is told, and the pages start again on the cell to put right.
uint16_t run_project_pages(Context& ctx, std::string_view name, LineArray lines) {
    const PlainTextFields plain(ctx);
    set_form_changed(ctx, 0);
    TableCell start;  // record 0: the pages' first field
    for (;;) {
        const uint16_t key =
            run_form_pages_at(ctx, ctx.overlay.current_overlay_file, project_form_number - 1, 1, lines, start);
        start = {};
        if (key == key::esc) {
            if (!ctx.forms.form_changed) return key::esc;
            attention_beep(ctx);
            if (ask_yes_no(ctx, "Cancel without updating?") == answer_yes) return key::esc;
            continue;
        }
        if (const ProjectProblem problem = prepare_project_lines(ctx, lines); !problem.text.empty()) {
            show_error(ctx, problem.text);
            start = {project_file::header_lines, problem.image, problem.column};
            continue;
        }
        show_message(ctx, "Saving file ...");
        if (write_project_file(ctx, name, DIR_DATA, lines) == 0) return key;
    }
}

}  // namespace

ProjectProblem prepare_project_lines(Context& ctx, LineArray lines) {
    if (lines.size() != project_file::lines) return {"Not a project"};
    std::vector<std::pair<std::string, std::string>> images;
    for (size_t k = 0; k < project_file::images; ++k) {
        const std::string image = line_text(ctx, lines, project_file::name_index(k));
        const std::string description = line_text(ctx, lines, project_file::description_index(k));
        // A description is kept only with its image: without a name the
        // close-up below would drop it.
        if (image.empty() && !description.empty()) return image_problem(k, 0, "a description without an image name");
        if (image.empty()) continue;
        if (const std::string fault = image_name_fault(image); !fault.empty()) return image_problem(k, 0, fault);
        // Typing puts none there, but a project file from elsewhere may.
        if (std::any_of(description.begin(), description.end(), [](char c) { return uint8_t(c) < 32 || c == 127; }))
            return image_problem(k, 1, "no control character in a description");
        images.emplace_back(image, description);
    }
    for (size_t k = 0; k < project_file::images; ++k) {
        const bool filled = k < images.size();
        if (!lines_set(ctx, lines, project_file::name_index(k), filled ? images[k].first : "") ||
            !lines_set(ctx, lines, project_file::description_index(k), filled ? images[k].second : ""))
            return {"Insufficient memory"};
    }
    if (!lines_set(ctx, lines, project_file::header_lines - 1, std::to_string(images.size())))
        return {"Insufficient memory"};
    return project_lines_fit(ctx, lines) ? ProjectProblem{} : ProjectProblem{"A line of the project is too long"};
}

uint16_t edit_project_file(Context& ctx, std::string_view name, std::string_view template_name, uint16_t mode) {
    ProjectLines storage{};
    LineArray lines{storage};
    uint16_t result = key::esc;
    machine::FarPtr saved = alloc_or_warn(ctx, screen_save_bytes);
    if (!saved.is_null() && load_project_lines(ctx, name, template_name, mode, lines) &&
        lines_set(ctx, lines, 0, own_name_line(name))) {
        save_screen(ctx, saved);
        show_status_line(ctx, line_text(ctx, lines, 0));
        result = run_project_pages(ctx, name, lines);
        restore_screen(ctx, saved);
    }
    if (!saved.is_null()) ctx.machine.heap.free(saved);
    lines_free(ctx, lines);
    clear_row(ctx, message_row(ctx));
    show_status_line(ctx, "");
    return result;
}


}  // namespace vrx
