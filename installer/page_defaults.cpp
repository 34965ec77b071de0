// An answer whose field the user never reached still holds what its page
// showed: a field shows its default while its line is empty, so the
// installation takes that default too.
#include "installer/install_answers.h"
#include "installer/installer.h"

#include "lib/dialogs/alloc_or_warn.h"
#include "lib/files/file_access.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/form_page.h"
#include "lib/overlays/resident_menus.h"

namespace vrx {

namespace {

constexpr uint16_t last_page = 9;

// The default a field shows for an empty line; empty when it has none.
std::string field_default(Context& ctx, const FormPage& page, int i) {
    auto& memory = ctx.machine.memory;
    const machine::FarPtr parameters = page.field_parameters[i].get();
    switch (page.field_type[i]) {
    case field_type::text: {
        const StringFieldParameters* p = memory.ref<StringFieldParameters>(parameters);
        return p ? memory.read_string(p->default_text.get(), 132) : std::string{};
    }
    case field_type::cycle:
    case install::device_field_type: {
        const CycleFieldParameters* p = memory.ref<CycleFieldParameters>(parameters);
        return p && p->default_choice ? std::to_string(p->default_choice) : std::string{};
    }
    case field_type::choice: {
        const ChoiceFieldParameters* p = memory.ref<ChoiceFieldParameters>(parameters);
        return p && p->default_choice ? std::to_string(p->default_choice) : std::string{};
    }
    default: return {};
    }
}

}  // namespace

void take_page_defaults(Context& ctx, LineArray answers) {
    for (uint16_t number = 1; number <= last_page; ++number) {
        machine::FarPtr at = load_menu_definition(ctx, "ovinstal", number);
        const FormPage* definition = ctx.machine.memory.ref<FormPage>(at);
        if (at.is_null() || !definition) continue;
        const FormPage page = *definition;
        for (int i = 0; i < page.field_count && i < form_page_fields; ++i) {
            const int16_t line = page.field_line[i];
            if (line < 0 || size_t(line) >= answers.size() || !line_text(ctx, answers, size_t(line)).empty()) continue;
            std::string value = field_default(ctx, page, i);
            if (!value.empty()) lines_set(ctx, answers, size_t(line), value);
        }
    }
    // The installation diskette is in the drive the installer was started from.
    if (line_text(ctx, answers, size_t(install::source_drive)).empty())
        lines_set(ctx, answers, size_t(install::source_drive), std::string(1, current_drive_letter(ctx)));
}

}  // namespace vrx
