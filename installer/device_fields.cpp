// The device choice fields of the installation pages: a cycle field whose
// names are the entries of one class of the device list beside ovinstal,
// so a user picks "EGA" or "EPSON" instead of guessing a number. The
// number stored is the entry's number in its class, as the setup file
// keeps it; "None" stores nothing (no device of the class).
#include <cctype>
#include <map>

#include "installer/install_answers.h"
#include "installer/installer.h"

#include "lib/dialogs/alloc_or_warn.h"
#include "lib/files/file_names.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/form_page.h"
#include "lib/forms/form_changes.h"

namespace vrx {

namespace {

using machine::FarPtr;

constexpr int unnamed_devices = 9;  // choices offered when no device list was found

// The class whose number an answer line holds.
std::optional<size_t> class_of_line(size_t line) {
    switch (int16_t(line)) {
    case install::display: return DEV_DISPLAY;
    case install::printer: return DEV_PRINTER;
    case install::plotter: return DEV_PLOTTER;
    case install::special: return DEV_SPECIAL;
    case install::modem: return DEV_MODEM;
    case install::input: return DEV_INPUT;
    default: return std::nullopt;
    }
}

std::string upper(std::string text) {
    for (char& c : text) c = char(std::toupper(uint8_t(c)));
    return text;
}

// What a user sees of the entries: the driver's name before the dot, or
// the whole entry where two entries share that name.
std::vector<std::string> shown_names(const std::vector<std::string>& entries) {
    std::map<std::string, int> uses;
    for (const std::string& e : entries) ++uses[e.substr(0, e.find('.'))];
    std::vector<std::string> shown;
    for (const std::string& e : entries) {
        std::string stem = e.substr(0, e.find('.'));
        shown.push_back(upper(uses[stem] > 1 || stem.empty() ? e : stem));
    }
    return shown;
}

uint16_t edit_device_field(InstallerContext& ctx, FarPtr page_at, uint16_t field, FarPtr array, bool interactive) {
    auto& memory = ctx.machine.memory;
    const FormPage* page = memory.ref<FormPage>(page_at);
    if (!page || field >= form_page_fields) return 0;
    FieldPlace place{page->field_row[field], page->field_column[field], page->field_label[field].get(),
                     size_t(page->field_line[field]), {}};
    const CycleFieldParameters* given = memory.ref<CycleFieldParameters>(page->field_parameters[field].get());
    std::optional<size_t> device_class = class_of_line(place.line);
    if (!given || !device_class) return 0;

    std::vector<FarPtr> names = ctx.device_names[*device_class];
    const bool optional = given->default_choice == 0;
    FarPtr none = optional ? dup_string(ctx, "None") : FarPtr{};
    if (optional) names.push_back(none);
    const uint8_t count = uint8_t(std::min<size_t>(names.size(), 255));
    FarPtr record = ctx.machine.heap.allocate(uint32_t(sizeof(CycleFieldParameters) + 4 * count));
    if (record.is_null()) {
        if (!none.is_null()) ctx.machine.heap.free(none);
        return 0;
    }
    memory.write8(record, count);
    memory.write8(record.plus(1), given->width);
    memory.write8(record.plus(2), optional ? count : given->default_choice);
    for (uint8_t i = 0; i < count; ++i) memory.write_far(record.plus(uint16_t(3 + 4 * i)), names[i]);
    place.parameters = record;

    std::array<FarPtr, install::answer_count> storage{};
    for (size_t i = 0; i < storage.size(); ++i) storage[i] = memory.read_far(array.plus(uint16_t(4 * i)));
    LineArray answers(storage);
    uint16_t key = cycle_field(ctx, place, answers, interactive);
    // "None" is no number: the class is left out.
    if (optional && line_number(ctx, answers, place.line) == count) lines_set(ctx, answers, place.line, "");
    for (size_t i = 0; i < storage.size(); ++i) memory.write_far(array.plus(uint16_t(4 * i)), storage[i]);

    ctx.machine.heap.free(record);
    if (!none.is_null()) ctx.machine.heap.free(none);
    return key;
}

}  // namespace

bool install_device_fields(InstallerContext& ctx) {
    free_device_names(ctx);
    std::optional<DeviceList> list;
    // Without a list here the fields offer numbered devices, and the list
    // on the source drive is looked for when the installation begins. A
    // list that is here but cannot be read is told now, once: answering
    // the pages could lead to nothing.
    if (file_exists(ctx, "devices", DIR_SYSTEM, type_code::setup)) {
        list = read_device_list(ctx);
        if (!list) return false;
    }
    for (size_t k = 0; k < device_class_count; ++k) {
        std::vector<std::string> shown;
        if (list) shown = shown_names(list->entries(k));
        else
            for (int n = 1; n <= unnamed_devices; ++n) shown.push_back("Device " + std::to_string(n));
        for (const std::string& name : shown) {
            FarPtr p = dup_string(ctx, name);
            if (!p.is_null()) ctx.device_names[k].push_back(p);
        }
    }
    FarPtr editor = ctx.machine.processor.install("install_device_field", [&ctx](machine::NativeCall& call) {
        auto arg = [&](size_t i) { return i < call.args.size() ? call.args[i] : uint16_t(0); };
        uint16_t key = edit_device_field(ctx, FarPtr{arg(0), arg(1)}, arg(2), FarPtr{arg(3), arg(4)}, arg(5) != 0);
        return machine::RoutineResult{key, 0};
    });
    set_field_editor(ctx, install::device_field_type, editor);
    return true;
}

void free_device_names(InstallerContext& ctx) {
    for (std::vector<FarPtr>& names : ctx.device_names) {
        for (FarPtr p : names) ctx.machine.heap.free(p);
        names.clear();
    }
}

}  // namespace vrx
