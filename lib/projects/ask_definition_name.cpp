// The name of a new image definition: the overwrite questions for a
// definition or an image of the same name, the template question, and the
// file_request for edit_line_file built from the answers.
//
// The questions are about the file the save will write: the name as the
// caller's type code makes it in the data directory (a typed extension
// gives way to the type's, "alpha.x" is saved as alpha.wdf), and the image
// of that name beside it. A name the parser would cut short (a wild card,
// a second word) is refused, so nothing is saved under a shorter name.
#include "lib/projects/projects.h"
#include "lib/projects/projects_context.h"

#include <string>

#include "lib/dialogs/questions.h"
#include "lib/files/file_names.h"
#include "lib/forms/file_list.h"
#include "lib/forms/file_prompt.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/keys/key_codes.h"

namespace vrx {

namespace {

constexpr uint16_t name_room = 77;
constexpr uint16_t answer_yes = 1, answer_no = 2;
constexpr std::string_view image_extension = ".cgm", image_question = "Image of same name exists, overwrite? ";

// True when the user lets the files the pattern finds be overwritten, or
// when there are none.
bool may_overwrite(ProjectsContext& ctx, const std::string& pattern, std::string_view question, bool& existed) {
    clear_file_list(ctx);
    existed = build_file_list(ctx, pattern) > 0;
    if (!existed) return true;
    attention_beep(ctx);
    return ask_yes_no(ctx, question) == answer_yes;
}

std::string without_blanks_around(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The name as typed, but with the extension the save gives it in place of
// one typed ("alpha.x" gives "alpha.wdf"), so that the file's own name in
// its first line and on the status line is the file's.
std::string name_as_written(const std::string& typed, const FileBlock& written) {
    const size_t last = typed.find_last_of(":\\");
    const size_t dot = typed.find('.', last == std::string::npos ? 0 : last + 1);
    if (dot == std::string::npos) return typed;
    return typed.substr(0, dot + 1) + name_extension(written);
}

}  // namespace

bool image_may_be_written(ProjectsContext& ctx, std::string_view stem) {
    bool existed = false;
    const bool may = may_overwrite(ctx, std::string(stem) + std::string(image_extension), image_question, existed);
    clear_file_list(ctx);
    clear_row(ctx, ctx.screen.scheme.message_row);
    return may;
}

uint16_t ask_definition_name(ProjectsContext& ctx, std::string_view type, FileRequest& request) {
    const uint16_t row = ctx.screen.scheme.message_row;
    ProjectState& names = ctx.projects;
    uint16_t key = prompt_text(ctx, row, 1, "Enter image definition name - ", names.definition_name, name_room);
    clear_row(ctx, row);
    if (key == key::esc) return key::esc;
    names.definition_name = without_blanks_around(names.definition_name);
    FileBlock written;
    if (validate_name_to_write(ctx, names.definition_name, DIR_DATA, type, written) != 0) return key::esc;

    // The save's file without its extension: directory and base name.
    const std::string stem = name_directory(written) + name_base(written);
    bool existed = false;
    uint16_t result = 13;
    if (!may_overwrite(ctx, stem + ".?df", "Definition of same name exists, overwrite? ", existed))
        result = key::esc;
    else if (!existed && !may_overwrite(ctx, stem + std::string(image_extension), image_question, existed))
        result = key::esc;
    clear_file_list(ctx);
    clear_row(ctx, row);
    if (result == key::esc) return key::esc;

    const uint16_t answer = ask_yes_no(ctx, "Do you wish to use a template? ");
    if (answer == answer_no) {
        names.template_name.clear();
    } else if (answer == answer_yes) {
        result = prompt_file_name(ctx, row, 1, "Enter template name - ", names.template_name, type);
        if (result == key::esc) {
            clear_row(ctx, row);
            return key::esc;
        }
    } else {
        clear_row(ctx, row);
        return key::esc;
    }
    clear_row(ctx, row);
    set_backup_type(ctx, type);

    request.file_name = name_as_written(names.definition_name, written);
    request.template_name = names.template_name;
    request.selector = DIR_DATA;
    request.type_code = std::string(type);
    request.backup_type_code = ctx.line_files.backup_type_code;
    request.overlay_file = ctx.overlay.current_overlay_file;
    return result;
}

}  // namespace vrx
