// The start-up configuration step: settings from the setup lines, then the
// files the system needs beside them, each missing one told by number.
#include "overlays/routines/configuration_step.h"

#include <algorithm>

#include "lib/cache/file_cache.h"
#include "lib/core/context.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"
#include "lib/install/device_list.h"
#include "lib/macros/macro_file.h"
#include "lib/palette/palette.h"
#include "lib/forms/form_fields.h"
#include "lib/dialogs/messages.h"
#include "lib/forms/validators.h"
#include "lib/core/shared_data.h"
#include "platform/drivers/device_drivers.h"
#include "shell/setup.h"

namespace vrx {

namespace {

using machine::FarPtr;

constexpr int font_list_lines = 20;
constexpr std::string_view colour_table_name = "lum.ct";
constexpr int first_program_line = 81, program_slots = 9;

std::string line_at(Context& ctx, LineArray lines, size_t i) { return line_text(ctx, lines, i); }

// The choice (from 1) in a line of a cycle field, or fallback.
int choice_at(Context& ctx, LineArray lines, size_t i, int fallback, int count) {
    int v = decimal_value(line_at(ctx, lines, i));
    return v >= 1 && v <= count ? v : fallback;
}

void read_serial_and_printer(Context& ctx, LineArray lines) {
    OutputState& output = ctx.output;
    int port = choice_at(ctx, lines, 21, 1, 5);
    output.printer_channel = port <= 3 ? uint16_t(0x0100 | (port - 1)) : uint16_t(0x0200 | (port - 4));
    output.serial_settings = {uint8_t(choice_at(ctx, lines, 22, 8, 8) - 1), uint8_t(choice_at(ctx, lines, 23, 1, 3) - 1),
                             uint8_t(choice_at(ctx, lines, 24, 4, 4) + 4), uint8_t(choice_at(ctx, lines, 25, 1, 2))};
    ctx.file_list.show_lists_at_prompts = uint16_t(choice_at(ctx, lines, 30, 1, 2) - 1);
    ctx.file_list.directory_key_allowed = uint16_t(choice_at(ctx, lines, 31, 2, 2) - 1);
    ctx.help.autohelp_enabled = uint16_t(choice_at(ctx, lines, 32, 1, 2) - 1);
    ctx.overlay.keep_menus_resident = uint16_t(choice_at(ctx, lines, 33, 1, 2) - 1);
}

// The names go into the shell's name slots (at most 20 characters each)
// and program_names points at them; entry 501 points there too whenever
// the shell reloads it.
void place_program_names(Context& ctx, LineArray lines) {
    auto& memory = ctx.machine.memory;
    for (int n = 1; n <= program_slots; ++n) {
        std::string name = line_at(ctx, lines, size_t(first_program_line + n - 1));
        if (n == program_slots && name.empty()) name = "Exit";
        name.resize(std::min<size_t>(name.size(), shared::program_name_length));
        FarPtr slot = shared::at(shared::program_name_slot(n));
        memory.write_string(slot, name);
        memory.write_far(shared::at(uint16_t(shared::program_names + 4 * (n - 1))), slot);
    }
}

std::vector<std::string> read_list(Context& ctx, std::string_view name, int count) {
    std::vector<FarPtr> storage(static_cast<size_t>(count));
    LineArray lines(storage);
    std::vector<std::string> out;
    if (read_line_file(ctx, name, DIR_SYSTEM, type_code::setup, lines) == 0)
        for (FarPtr p : lines) out.push_back(ctx.machine.memory.read_string(p));
    lines_free(ctx, lines);
    return out;
}

bool system_file_exists(Context& ctx, std::string_view name) { return file_exists(ctx, name, DIR_SYSTEM, "") != 0; }

void find_drivers(Context& ctx, LineArray lines) {
    OutputState& setup = ctx.output;
    setup.base_driver_found = system_file_exists(ctx, "qta_vdi.dd");
    if (!setup.base_driver_found) show_numbered_message(ctx, 24);
    std::optional<DeviceList> list = read_device_list(ctx);  // it tells what is wrong
    setup.device_list = list ? list->lines : std::vector<std::string>{};
    for (ChosenDevice& device : setup.devices) device = ChosenDevice{};
    setup.device_driver_table.fill(FarPtr{});
    if (!list) return;
    const auto& classes = device_classes();
    for (size_t k = 0; k < classes.size(); ++k) {
        ChosenDevice& device = setup.devices[k];
        const DeviceClass& c = classes[k];
        device.number = c.setup_line ? int16_t(decimal_value(line_at(ctx, lines, size_t(c.setup_line)))) : 1;
        if (device.number < 1 || device.number == no_device) continue;
        device.driver_file = list->driver_for(k, device.number);
        if (device.driver_file.empty()) continue;
        device.loaded = system_file_exists(ctx, device.driver_file);
        if (!device.loaded) show_numbered_message(ctx, c.not_found_message);
        // A driver the machine carries goes into the slot of its class; it
        // stands on the VDI, without which it is not loaded.
        else if (setup.base_driver_found && k < setup.device_driver_table.size())
            setup.device_driver_table[k] = drivers::install_device_driver(ctx.machine, device.driver_file);
    }
}

// The colour table stays in the file cache, held by the shell (owner 0),
// where the programs that draw with it find it without another read. Each
// configuration reads it afresh: Setup may have moved the system directory.
void read_colour_table(Context& ctx) {
    OutputState& setup = ctx.output;
    setup.colour_table.clear();
    cache_unload(ctx, colour_table_name);
    ctx.file_cache.file_cache_directory = ctx.files.system_directory;
    ctx.file_cache.file_cache_extension.clear();
    FarPtr data;
    uint16_t size = 0;
    const bool ok = cache_acquire(ctx, 0, colour_table_name, data) == 0 &&
                    cache_file_size(ctx, colour_table_name, size) == 0 && size > 0;
    if (ok) {
        setup.colour_table.resize(size);
        ctx.machine.memory.read_bytes(data, setup.colour_table);
    } else {
        show_numbered_message(ctx, 33);
    }
}

void remember_defaults(Context& ctx, LineArray lines) {
    std::string& default_palette = ctx.palette.default_palette;
    std::string& default_macro_file = ctx.keys.default_macro_file;
    default_palette = line_at(ctx, lines, 93);
    default_macro_file = line_at(ctx, lines, 94);
    // The default palette and macro file are activated (they live in the
    // data directory unless their names give one). A missing file is told
    // by number, without the not-found question.
    if (!default_palette.empty()) {
        if (!file_exists(ctx, default_palette, DIR_DATA, type_code::palette) ||
            load_palette(ctx, default_palette) != 0)
            show_numbered_message(ctx, msg_default_palette_not_found);
    }
    if (!default_macro_file.empty()) {
        if (!file_exists(ctx, default_macro_file, DIR_DATA, type_code::macros))
            show_numbered_message(ctx, 2);
        else
            load_macro_file(ctx, default_macro_file);
    }
}

}  // namespace

std::string directory_with_backslash(std::string text) {
    if (!text.empty() && text.back() != '\\' && text.back() != ':') text += '\\';
    return text;
}

int16_t configuration_step(Context& ctx, LineArray lines) {
    ctx.files.system_directory = directory_with_backslash(line_at(ctx, lines, 1)).substr(0, 63);
    ctx.files.data_directory = directory_with_backslash(line_at(ctx, lines, 9)).substr(0, 63);
    read_serial_and_printer(ctx, lines);
    place_program_names(ctx, lines);
    find_drivers(ctx, lines);
    ctx.output.font_list.clear();
    if (system_file_exists(ctx, "fonts.$")) ctx.output.font_list = read_list(ctx, "fonts", font_list_lines);
    if (ctx.output.font_list.empty()) show_numbered_message(ctx, 30);
    for (const std::string& font : ctx.output.font_list)
        if (!font.empty() && !system_file_exists(ctx, font)) {
            show_numbered_message(ctx, 22);
            break;
        }
    read_colour_table(ctx);
    remember_defaults(ctx, lines);
    return 0;
}

}  // namespace vrx
