// The start-up read of setup.$ and the Setup choice. The library interprets
// none of the lines: it reads them, offers them for editing, writes them
// back and frees them; the configuration step gives them meaning.
#include "lib/forms/setup_file.h"

#include <array>
#include <string>
#include <string_view>

#include "lib/forms/forms_context.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/forms/line_file_edit.h"
#include "lib/files/status_line.h"
#include "lib/forms/form_fields.h"
#include "lib/screen/screen.h"
#include "lib/core/shared_data.h"
#include "lib/overlays/overlay_loader.h"
#include "lib/overlays/resident_menus.h"
#include "lib/keys/key_codes.h"
#include "lib/core/setup_lines.h"

namespace vrx {

namespace {

int call_configuration_step(FormsContext& ctx, machine::FarPtr entry, LineArray lines) {
    machine::CallResult r = call_with_values(ctx, entry, lines, {}, {});
    return r.ok ? int16_t(r.value.ax) : -1;
}

// Why the setup file could not be read, in the words the user was shown.
std::string_view read_failure(uint16_t file_status) {
    switch (file_status) {
    case FS_END: return "Incorrect file size";
    case FS_NO_MEMORY: return "Insufficient memory";
    case FS_FAILED: return "File not found";
    case FS_BAD_NAME: return "Invalid file name";
    case FS_BAD_PATH: return "Invalid file path";
    default: return "Unable to read from file";
    }
}

std::string path_of(FormsContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code) {
    FileBlock block;
    return parse_file_name(ctx, name, selector, type_code, block) ? std::string(block.path()) : std::string(name);
}

}  // namespace

int run_configuration_step(FormsContext& ctx, LineArray lines) {
    machine::FarPtr entry = load_overlay(ctx, configuration_entry);
    return entry.is_null() ? -1 : call_configuration_step(ctx, entry, lines);
}

int startup_read(FormsContext& ctx, std::string* failure) {
    std::array<machine::FarPtr, setup_line::count> storage{};
    LineArray lines(storage);
    lines_clear(ctx, lines);
    std::string why;
    int status = -1;
    if (read_line_file(ctx, "setup", DIR_SYSTEM, type_code::setup, lines) != 0) {
        const std::string_view words = read_failure(ctx.files.file_status);
        why = std::string(words) + ": " + path_of(ctx, "setup", DIR_SYSTEM, type_code::setup);
    } else if (machine::FarPtr entry = load_overlay(ctx, configuration_entry); entry.is_null()) {
        why = "Unable to load the configuration step: " + path_of(ctx, ctx.overlay.current_overlay_file, DIR_SYSTEM, "");
    } else {
        status = call_configuration_step(ctx, entry, lines);
        if (status < 0) why = "The configuration step stopped the start (status " + std::to_string(status) + ")";
    }
    lines_free(ctx, lines);
    if (failure) *failure = why;
    return status;
}

void setup_choice(FormsContext& ctx) {
    std::array<machine::FarPtr, setup_line::count> storage{};
    LineArray lines(storage);
    lines_clear(ctx, lines);
    const FileRequest request{"setup", "", DIR_SYSTEM, std::string(type_code::setup), "",
                              ctx.overlay.current_overlay_file, first_setup_page};
    if (edit_line_file(ctx, request, lines, uint16_t(edit_mode_keep_lines | edit_file_or_new)) != key::esc) {
        run_configuration_step(ctx, lines);
        // The step may have made another palette or macro file active.
        show_status_line(ctx, "");
    }
    lines_free(ctx, lines);
    clear_prompt_rows(ctx);
}

}  // namespace vrx
