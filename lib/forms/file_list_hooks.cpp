// The file chooser as the form runner's far routine for F8 in file fields
// (a setting programs may replace); file columns of tables call pick_files
// directly.
#include "lib/forms/file_list.h"
#include "lib/forms/forms_context.h"

namespace vrx {

namespace {

constexpr size_t type_code_limit = 16;
constexpr size_t name_buffer_limit = 77;  // the caller's buffer holds 78 bytes

}  // namespace

std::string extension_pattern(std::string_view type_code) {
    size_t start = type_code.find_first_not_of("+=");
    return start == std::string_view::npos ? std::string() : std::string(type_code.substr(start));
}

void install_file_pick_hooks(FormsContext& ctx) {
    // Arguments: the file type (offset, segment), the name buffer (offset,
    // segment). AX: 1 when a name was chosen (the buffer may still be
    // empty), 0 when the user cancelled.
    ctx.forms.file_pick_hook = ctx.machine.processor.install("pick_file", [&ctx](machine::NativeCall& call) {
        auto arg = [&](size_t i) { return i < call.args.size() ? call.args[i] : uint16_t(0); };
        const machine::FarPtr type{arg(0), arg(1)}, buffer{arg(2), arg(3)};
        const std::string type_code = type.is_null() ? std::string() : ctx.machine.memory.read_string(type, type_code_limit);
        std::string out;
        const int result = pick_file(ctx, extension_pattern(type_code), out);
        if (!buffer.is_null()) ctx.machine.memory.write_string(buffer, std::string_view(out).substr(0, name_buffer_limit));
        return machine::RoutineResult{uint16_t(result), 0};
    });
}

}  // namespace vrx
