// The Projects menu: Activate, Create, Deactivate, Edit and Verify, each
// asking for its project on the message row (Esc ends the choice there).
#include "overlays/routines/projects_program.h"

#include <array>
#include <string>

#include "lib/core/message_numbers.h"
#include "lib/utilities/utilities_context.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/dialogs/messages.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"
#include "lib/files/status_line.h"
#include "lib/forms/file_prompt.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/new_file_prompt.h"
#include "lib/projects/projects.h"
#include "lib/utilities/choice_menu.h"
#include "lib/screen/screen.h"
#include "lib/keys/key_codes.h"

namespace vrx {

namespace {

// Runs a five-item menu whose choices work on project files and on one shared value, the active
// project's path in ctx.status. Activating stores a full path there once the file has been read,
// deactivating empties it, and verifying reads the project again from that path. Creating and
// editing only ask for a name and hand it to edit_project_file, leaving the active project alone.
constexpr std::string_view name_prompt = "Enter project name - ";

using ProjectLines = std::array<machine::FarPtr, project_file::lines>;

uint16_t message_row(Context& ctx) { return ctx.screen.scheme.message_row; }

// Puts the answer into name and clears the prompt's row whatever key ended it. False means Esc,
// and the caller then drops the choice.
bool ask_project_name(Context& ctx, std::string_view prompt, std::string& name) {
    const uint16_t key = prompt_file_name(ctx, message_row(ctx), 1, prompt, name, project_file::type_code);
    clear_row(ctx, message_row(ctx));
    return key != key::esc;
}

// The project's full path with its drive (lower case), as the active
// project keeps it, so that it stays the same file whatever the current
// directory becomes.
std::string project_path(Context& ctx, std::string_view name) {
    FileBlock block;
    if (!parse_file_name(ctx, name, DIR_DATA, project_file::type_code, block)) return {};
    machine::DosResult<std::string> full = ctx.machine.dos.true_name(block.name);
    // When DOS can't give the true name, the parsed name is used instead, so only a name that
    // fails to parse gives an empty path.
    std::string path = full.ok() ? full.value : std::string(block.name);
    for (char& c : path)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return path;
}

void activate_choice(Context& ctx) {
    std::string name;
    // The result can be ignored, as activate_project tells the user itself when it fails.
    if (ask_project_name(ctx, name_prompt, name)) activate_project(ctx, name);
}

void create_choice(Context& ctx) {
    std::string name, template_name;
    if (ask_new_file(ctx, name_prompt, project_file::type_code, name, template_name))
        edit_project_file(ctx, name, template_name, edit_from_template);
}

void deactivate_choice(Context& ctx) {
    if (ctx.status.active_project_name.empty()) {
        show_numbered_message(ctx, msg_no_project_active);
        return;
    }
    // An empty path stands for no active project; the test above and verify_choice rely on it.
    set_active_project(ctx, "");
    show_status_line(ctx, "");
}

void edit_choice(Context& ctx) {
    std::string name;
    if (ask_project_name(ctx, name_prompt, name)) edit_project_file(ctx, name, "", edit_from_file);
}

// Looks for every image of the active project beside it; each missing one
// is told, and the count found at the end.
void verify_choice(Context& ctx) {
    // A copy of the path, held for the whole check.
    const std::string active = ctx.status.active_project_name;
    if (active.empty()) {
        show_numbered_message(ctx, msg_no_project_active);
        return;
    }
    ProjectLines storage{};
    LineArray lines{storage};
    show_message(ctx, "Reading file ...");
    // The stored path already carries its directory, so DIR_NONE is passed here, where
    // activate_project passes DIR_DATA for a typed name.
    if (read_line_file(ctx, active, DIR_NONE, project_file::type_code, lines) != 0) {
        // The lines are freed on this path too, before the early return.
        lines_free(ctx, lines);
        show_numbered_message(ctx, msg_unable_to_verify);
        return;
    }
    FileBlock block;
    // Images are looked for in the project's own directory: with c:\work\show.pro active, the
    // image name chart1 is checked as c:\work\chart1 with extension cgm.
    const std::string directory =
        parse_file_name(ctx, active, DIR_NONE, project_file::type_code, block) ? name_directory(block) : std::string();
    int found = 0, missing = 0;
    for (size_t k = 0; k < project_file::images; ++k) {
        const std::string image = line_text(ctx, lines, project_file::name_index(k));
        // Empty name slots count neither as found nor as missing, and the loop goes on past them,
        // so a gap doesn't hide later images.
        if (image.empty()) continue;
        if (file_exists(ctx, directory + image, DIR_NONE, "cgm")) {
            ++found;
        } else {
            ++missing;
            show_error(ctx, "File " + image + ".cgm not found");
        }
    }
    lines_free(ctx, lines);
    show_message_wait(ctx, std::to_string(found) + " images found, " + std::to_string(missing) +
                               " missing - press any key");
    clear_row(ctx, message_row(ctx));
}

}  // namespace

int activate_project(Context& ctx, std::string_view name) {
    ProjectLines storage{};
    LineArray lines{storage};
    const bool readable = read_line_file(ctx, name, DIR_DATA, project_file::type_code, lines) == 0;
    // The read only proves that the file can be read as project lines; its text isn't needed, so
    // it is freed before either outcome.
    lines_free(ctx, lines);
    const std::string path = project_path(ctx, name);
    // Both tests come before set_active_project, so a failure leaves the former active project in
    // place.
    if (!readable || path.empty()) {
        show_numbered_message(ctx, msg_unable_to_update_active);
        return 0;
    }
    set_active_project(ctx, path);
    show_status_line(ctx, "");
    return 1;
}

void projects_program(Context& ctx) {
    static const std::array<std::string, 5> items = {"Activate", "Create", "Deactivate", "Edit", "Verify"};
    // Matched to items by position: an entry added or moved in one array must be added or moved in
    // the other.
    static constexpr std::array<MenuChoice, 5> choices = {activate_choice, create_choice, deactivate_choice,
                                                          edit_choice, verify_choice};
    int16_t selection = 1;
    run_choice_menu(ctx, "Projects: ", selection, items, choices);
}

}  // namespace vrx
