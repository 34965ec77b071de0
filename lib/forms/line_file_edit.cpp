// Editing a line file on form pages: the text from a template, the file
// or empty lines; line 0 the file's own name; a save on F10 that keeps the
// user on the pages when it fails.
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/forms_context.h"
#include "lib/files/file_names.h"
#include "lib/forms/line_file_edit.h"
#include "lib/files/status_line.h"
#include "lib/keys/key_codes.h"
#include "lib/forms/form.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

// 77 characters and the terminator; name_line_zero cuts longer names to fit.
constexpr uint16_t file_name_line_size = 78;

// none means starting from empty lines, while cancelled loads nothing and makes edit_line_file
// return ESC.
enum class Source { none, template_file, file, cancelled };

Source choose_source(FormsContext& ctx, const FileRequest& request, uint16_t mode) {
    // The keep flag says only who frees the lines, so it is taken off before the source is
    // compared: 0x8002 is treated as 2.
    const uint16_t from = uint16_t(mode & ~edit_mode_keep_lines);
    if (from == edit_from_template) {
        // No template named is not an error: the lines start empty and no question is asked.
        if (request.template_name.empty()) return Source::none;
        if (file_exists(ctx, request.template_name, request.selector, request.type_code)) return Source::template_file;
        attention_beep(ctx);
        return ask_yes_no(ctx, "Template not found, use default?") == 1 ? Source::none : Source::cancelled;
    }
    // Existence is not tested here; a missing file is left to read_line_file, whose failure ends
    // the edit.
    if (from == edit_from_file) return Source::file;
    // Whether the file is there counts only once a stopped save is put right.
    restore_interrupted_save(ctx, request.file_name, request.selector, request.type_code);
    return file_exists(ctx, request.file_name, request.selector, request.type_code) ? Source::file : Source::none;
}

// Line 0: the name as typed, with a dot and the type code's extension
// when it has none of its own ("plan" and "=wdf" give "plan.wdf").
bool name_line_zero(FormsContext& ctx, const FileRequest& request, LineArray lines) {
    // Loading has already filled this slot, so the old line is freed before its pointer is
    // overwritten.
    if (!lines[0].is_null()) ctx.machine.heap.free(lines[0]);
    lines[0] = alloc_or_warn(ctx, file_name_line_size);
    if (lines[0].is_null()) return false;
    std::string name = request.file_name;
    // A dot anywhere in the name counts as an extension, so "fresh.x" stays as it is.
    if (name.find('.') == std::string::npos) {
        std::string_view type = request.type_code;
        if (!type.empty() && type[0] == '=') type.remove_prefix(1);
        name += '.';
        name += type;
    }
    ctx.machine.memory.write_string(lines[0], name.substr(0, file_name_line_size - 1));
    return true;
}

// Steps 8 and 9: the pages until a save succeeds or the user gives up.
uint16_t run_and_save(FormsContext& ctx, const FileRequest& request, LineArray lines, const LinesCheck& check) {
    TableCell start;  // record 0: the pages' first field
    for (;;) {
        // The page number is split into a base and a first page of 1: form 501 becomes base 500,
        // and page 501 is the one loaded.
        const uint16_t base = uint16_t(request.form_number - 1);
        const uint16_t key = start.record == 0 ? run_form_pages(ctx, request.overlay_file, base, 1, lines)
                                               : run_form_pages_at(ctx, request.overlay_file, base, 1, lines, start);
        // The cell from a failed check serves one reopening only; after a declined cancel or a
        // failed save the pages start from their first field.
        start = {};
        if (key == key::esc) {
            if (!ctx.forms.form_changed) return key::esc;
            attention_beep(ctx);
            if (ask_yes_no(ctx, "Cancel without updating?") == 1) return key::esc;
            continue;
        }
        // ESC never gets this far, so lines with a problem can still be abandoned. An empty check
        // is skipped.
        if (check) {
            if (const LinesProblem problem = check(ctx, lines); !problem.text.empty()) {
                show_error(ctx, problem.text);
                start = problem.cell;
                continue;
            }
        }
        show_message(ctx, "Saving file ...");
        // Only 0 counts as saved. Any other result is reported and the loop opens the pages again
        // on the same lines, so the edits are not lost.
        if (write_line_file(ctx, request.file_name, request.selector, request.type_code, request.backup_type_code,
                            lines) == 0)
            return key;
        report_not_saved(ctx, request.file_name, request.selector, request.type_code);
    }
}

}  // namespace

uint16_t edit_line_file(FormsContext& ctx, const FileRequest& request, LineArray lines, uint16_t mode,
                        const LinesCheck& check) {
    lines_clear(ctx, lines);
    // Stays ESC on each path that never reaches the pages: no file name, no lines, a cancelled
    // question or a failed load.
    uint16_t result = key::esc;
    if (!request.file_name.empty() && !lines.empty()) {
        const Source source = choose_source(ctx, request, mode);
        int loaded = -1;
        if (source == Source::file || source == Source::template_file) {
            show_message(ctx, "Reading file ...");
            const std::string& name = source == Source::file ? request.file_name : request.template_name;
            loaded = read_line_file(ctx, name, request.selector, request.type_code, lines);
        } else if (source == Source::none) {
            show_message(ctx, "Preparing file ...");
            loaded = lines_fill_empty(ctx, lines);
            for (size_t i = 0; loaded == 0 && i < request.new_file_lines.size() && i < lines.size(); ++i)
                if (!request.new_file_lines[i].empty() && !lines_set(ctx, lines, i, request.new_file_lines[i]))
                    loaded = -1;
        }
        if (loaded == 0 && name_line_zero(ctx, request, lines)) {
            // Without a work buffer the pages still run, but the screen under them is not put
            // back.
            const machine::FarPtr saved = ctx.screen.work_screen_buffer;
            if (!saved.is_null()) save_screen(ctx, saved);
            show_status_line(ctx, ctx.machine.memory.read_string(lines[0]));
            // Cleared after loading and before the pages, so ESC asks only about changes made in
            // this edit.
            ctx.forms.form_changed = 0;
            result = run_and_save(ctx, request, lines, check);
            if (!saved.is_null()) restore_screen(ctx, saved);
        }
    }
    // The flag alone decides, not the result: a caller that asks to keep the lines must free them
    // after a cancelled edit too.
    if (!(mode & edit_mode_keep_lines)) lines_free(ctx, lines);
    clear_row(ctx, ctx.screen.scheme.message_row);
    show_status_line(ctx, "");
    return result;
}

FileRequest data_file_request(FormsContext& ctx, std::string_view name, std::string_view type_code) {
    // Must come before backup_type_code is read below, which takes its value from the context. The
    // form number and template name are left for the caller to set.
    set_backup_type(ctx, type_code);
    FileRequest request;
    request.file_name = std::string(name);
    request.selector = DIR_DATA;
    request.type_code = std::string(type_code);
    request.backup_type_code = ctx.line_files.backup_type_code;
    request.overlay_file = ctx.overlay.current_overlay_file;
    return request;
}

}  // namespace vrx
