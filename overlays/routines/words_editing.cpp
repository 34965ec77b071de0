// Creating and editing a word chart: the name (and template) of a new
// chart from the definition name question, then the chart pages of our
// overlay file through edit_line_file, which saves safely on F10.
#include <array>

#include "lib/utilities/utilities_context.h"
#include "lib/files/file_state.h"
#include "lib/forms/line_file_edit.h"
#include "lib/projects/projects.h"
#include "lib/words/word_chart.h"
#include "lib/keys/key_codes.h"
#include "overlays/routines/words_program.h"

namespace vrx {

namespace {

uint16_t edit_chart_lines(Context& ctx, FileRequest& request, uint16_t mode) {
    request.form_number = words_form_number;
    std::array<machine::FarPtr, word_file::lines> storage{};
    return edit_line_file(ctx, request, LineArray{storage}, mode);
}

}  // namespace

uint16_t create_word_chart(Context& ctx) {
    FileRequest request;
    if (ask_definition_name(ctx, word_file::type_code, request) == key::esc) return key::esc;
    return edit_chart_lines(ctx, request, edit_from_template);
}

uint16_t edit_word_chart(Context& ctx, std::string_view name) {
    FileRequest request = data_file_request(ctx, name, word_file::type_code);
    return edit_chart_lines(ctx, request, edit_from_file);
}

}  // namespace vrx
