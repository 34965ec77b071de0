// A Create choice's questions, asked alike for every kind of data file.
#include "lib/forms/new_file_prompt.h"

#include "lib/dialogs/questions.h"
#include "lib/files/file_names.h"
#include "lib/forms/file_prompt.h"
#include "lib/forms/forms_context.h"
#include "lib/keys/key_codes.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {
constexpr uint16_t name_maximum = 77;
// ESC has its own value because the template question needs it: no goes on without a template, ESC
// gives up. The overwrite question treats both as a refusal.
constexpr uint16_t answer_yes = 1, answer_esc = 0;
}  // namespace

bool ask_new_file(FormsContext& ctx, std::string_view prompt, std::string_view type_code, std::string& name,
                  std::string& template_name) {
    const uint16_t row = ctx.screen.scheme.message_row;
    const uint16_t key = prompt_text(ctx, row, 1, prompt, name, name_maximum);
    clear_row(ctx, row);
    // name already holds what was typed, even when it is refused, so callers must go by the
    // result.
    if (key == key::esc || validate_file_name(ctx, name) != 0) return false;
    if (file_exists(ctx, name, DIR_DATA, type_code)) {
        attention_beep(ctx);
        if (ask_yes_no(ctx, "File already exists, overwrite? ") != answer_yes) return false;
    }
    const uint16_t use_template = ask_yes_no(ctx, "Do you wish to use a template? ");
    if (use_template == answer_esc) return false;
    // Cleared only after ESC is ruled out, so giving up earlier leaves the caller's template name
    // as it was.
    template_name.clear();
    if (use_template != answer_yes) return true;
    const uint16_t template_key = prompt_file_name(ctx, row, 1, "Enter template name - ", template_name, type_code);
    clear_row(ctx, row);
    // ESC here drops the whole choice, not just the template.
    return template_key != key::esc;
}

}  // namespace vrx
