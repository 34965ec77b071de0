// The start-up configuration step: settings from the setup lines, then the
// files the system needs beside them, each missing one told by number.
#include "overlays/routines/configuration_step.h"

#include <algorithm>

#include "lib/cache/file_cache.h"
#include "lib/core/message_numbers.h"
#include "lib/utilities/utilities_context.h"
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
#include "lib/output/output_changes.h"
#include "lib/forms/form_changes.h"
#include "lib/dialogs/menu_changes.h"
#include "lib/overlays/overlay_changes.h"
#include "lib/files/file_scopes.h"
#include "lib/keys/macro_table.h"
#include "lib/core/setup_lines.h"
#include "platform/drivers/device_drivers.h"

namespace vrx {

namespace {

using machine::FarPtr;

constexpr int font_list_lines = 20;
constexpr std::string_view colour_table_name = "lum.ct";

std::string line_at(Context& ctx, LineArray lines, size_t i) { return line_text(ctx, lines, i); }

// The choice (from 1) in a line of a cycle field, or fallback.
int choice_at(Context& ctx, LineArray lines, size_t i, int fallback, int count) {
    int v = decimal_value(line_at(ctx, lines, i));
    return v >= 1 && v <= count ? v : fallback;
}

void read_serial_and_printer(Context& ctx, LineArray lines) {
    int port = choice_at(ctx, lines, setup_line::printer_port, 1, 5);
    set_printer(ctx, port <= 3 ? uint16_t(0x0100 | (port - 1)) : uint16_t(0x0200 | (port - 4)),
                {uint8_t(choice_at(ctx, lines, setup_line::serial_baud, 8, 8) - 1),
                 uint8_t(choice_at(ctx, lines, setup_line::serial_parity, 1, 3) - 1),
                 uint8_t(choice_at(ctx, lines, setup_line::serial_data_bits, 4, 4) + 4),
                 uint8_t(choice_at(ctx, lines, setup_line::serial_stop_bits, 1, 2))});
    set_file_list_setup(ctx, uint16_t(choice_at(ctx, lines, setup_line::lists_at_prompts, 1, 2) - 1),
                        uint16_t(choice_at(ctx, lines, setup_line::directory_key, 2, 2) - 1));
    set_autohelp_enabled(ctx, uint16_t(choice_at(ctx, lines, setup_line::autohelp, 1, 2) - 1));
    set_keep_menus_resident(ctx, uint16_t(choice_at(ctx, lines, setup_line::menus_resident, 1, 2) - 1));
}

// The names go into the shell's name slots (at most 20 characters each)
// and program_names points at them; entry 501 points there too whenever
// the shell reloads it.
void place_program_names(Context& ctx, LineArray lines) {
    auto& memory = ctx.machine.memory;
    for (int n = 1; n <= setup_line::program_slots; ++n) {
        std::string name = line_at(ctx, lines, setup_line::program(n));
        if (n == setup_line::program_slots && name.empty()) name = "Exit";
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

// The devices the setup chooses, each loaded where its driver file is
// there; a driver the machine carries goes into the slot of its class. It
// stands on the VDI, without which it is not loaded.
void choose_devices(Context& ctx, LineArray lines, const DeviceList& list, bool base_driver_found,
                    decltype(OutputState::devices)& devices, decltype(OutputState::device_driver_table)& table) {
    const auto& classes = device_classes();
    for (size_t k = 0; k < classes.size(); ++k) {
        ChosenDevice& device = devices[k];
        const DeviceClass& c = classes[k];
        device.number = c.setup_line ? int16_t(decimal_value(line_at(ctx, lines, size_t(c.setup_line)))) : 1;
        if (device.number < 1 || device.number == no_device) continue;
        device.driver_file = list.driver_for(k, device.number);
        if (device.driver_file.empty()) continue;
        device.loaded = system_file_exists(ctx, device.driver_file);
        if (!device.loaded) show_numbered_message(ctx, c.not_found_message);
        // A driver the machine carries goes into the slot of its class; it
        // stands on the VDI, without which it is not loaded.
        else if (base_driver_found && k < table.size())
            table[k] = drivers::install_device_driver(ctx.machine, device.driver_file);
    }
}

void find_drivers(Context& ctx, LineArray lines) {
    const bool base_driver_found = system_file_exists(ctx, "qta_vdi.dd");
    if (!base_driver_found) show_numbered_message(ctx, msg_vdi_not_found);
    std::optional<DeviceList> list = read_device_list(ctx);  // it tells what is wrong
    decltype(OutputState::devices) devices{};
    decltype(OutputState::device_driver_table) table{};
    if (list) choose_devices(ctx, lines, *list, base_driver_found, devices, table);
    set_found_devices(ctx, base_driver_found, list ? list->lines : std::vector<std::string>{}, devices, table);
}

// The colour table stays in the file cache, held by the shell (owner 0),
// where the programs that draw with it find it without another read. Each
// configuration reads it afresh: Setup may have moved the system directory.
void read_colour_table(Context& ctx) {
    set_colour_table(ctx, {});
    cache_unload(ctx, colour_table_name);
    set_cache_place(ctx, ctx.files.system_directory, "");
    FarPtr data;
    uint16_t size = 0;
    const bool ok = cache_acquire(ctx, 0, colour_table_name, data) == 0 &&
                    cache_file_size(ctx, colour_table_name, size) == 0 && size > 0;
    if (ok) {
        std::vector<uint8_t> table(size);
        ctx.machine.memory.read_bytes(data, table);
        set_colour_table(ctx, std::move(table));
    } else {
        show_numbered_message(ctx, msg_no_colour_table);
    }
}

void remember_defaults(Context& ctx, LineArray lines) {
    set_default_palette(ctx, line_at(ctx, lines, setup_line::default_palette));
    set_default_macro_file(ctx, line_at(ctx, lines, setup_line::default_macro_file));
    const std::string& default_palette = ctx.palette.default_palette;
    const std::string& default_macro_file = ctx.keys.default_macro_file;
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
            show_numbered_message(ctx, msg_default_macro_file_not_found);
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
    set_directories(ctx, directory_with_backslash(line_at(ctx, lines, setup_line::system_directory)).substr(0, 63),
                    directory_with_backslash(line_at(ctx, lines, setup_line::data_directory)).substr(0, 63));
    read_serial_and_printer(ctx, lines);
    place_program_names(ctx, lines);
    find_drivers(ctx, lines);
    set_font_list(ctx, {});
    if (system_file_exists(ctx, "fonts.$")) set_font_list(ctx, read_list(ctx, "fonts", font_list_lines));
    if (ctx.output.font_list.empty()) show_numbered_message(ctx, msg_no_font_list);
    for (const std::string& font : ctx.output.font_list)
        if (!font.empty() && !system_file_exists(ctx, font)) {
            show_numbered_message(ctx, msg_font_file_not_found);
            break;
        }
    read_colour_table(ctx);
    remember_defaults(ctx, lines);
    return 0;
}

}  // namespace vrx
