// The name of a new image definition: the overwrite questions for a
// definition or an image of the same name, the template question, and the
// file_request for edit_line_file built from the answers.
#include "lib/projects/projects.h"

#include <string>

#include "lib/dialogs/questions.h"
#include "lib/files/file_names.h"
#include "lib/forms/file_list.h"
#include "lib/forms/file_prompt.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

constexpr uint16_t name_room = 77;
constexpr uint16_t answer_yes = 1, answer_no = 2;

// True when the user lets a file of the name with that extension pattern
// be overwritten, or when there is none.
bool may_overwrite(Context& ctx, const std::string& name, std::string_view extension, std::string_view question,
                   bool& existed) {
    clear_file_list(ctx);
    existed = build_file_list(ctx, name + "." + std::string(extension)) > 0;
    if (!existed) return true;
    attention_beep(ctx);
    return ask_yes_no(ctx, question) == answer_yes;
}

}  // namespace

uint16_t ask_definition_name(Context& ctx, std::string_view type, FileRequest& request) {
    const uint16_t row = ctx.screen.scheme.message_row;
    ProjectState& names = ctx.projects;
    uint16_t key = prompt_text(ctx, row, 1, "Enter image definition name - ", names.definition_name, name_room);
    clear_row(ctx, row);
    if (key == 27) return 27;
    if (validate_file_name(ctx, names.definition_name) != 0) return 27;

    bool existed = false;
    uint16_t result = 13;
    if (!may_overwrite(ctx, names.definition_name, "?df", "Definition of same name exists, overwrite? ", existed))
        result = 27;
    else if (!existed &&
             !may_overwrite(ctx, names.definition_name, "cgm", "Image of same name exists, overwrite? ", existed))
        result = 27;
    clear_file_list(ctx);
    clear_row(ctx, row);
    if (result == 27) return 27;

    const uint16_t answer = ask_yes_no(ctx, "Do you wish to use a template? ");
    if (answer == answer_no) {
        names.template_name.clear();
    } else if (answer == answer_yes) {
        result = prompt_file_name(ctx, row, 1, "Enter template name - ", names.template_name, type);
        if (result == 27) {
            clear_row(ctx, row);
            return 27;
        }
    } else {
        clear_row(ctx, row);
        return 27;
    }
    clear_row(ctx, row);
    set_backup_type(ctx, type);

    request.file_name = names.definition_name;
    request.template_name = names.template_name;
    request.selector = DIR_DATA;
    request.type_code = std::string(type);
    request.backup_type_code = ctx.line_files.backup_type_code;
    request.overlay_file = ctx.overlay.current_overlay_file;
    return result;
}

}  // namespace vrx
