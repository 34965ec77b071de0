// Reading the device list and choosing the drivers of the chosen numbers.
#include "lib/install/device_list.h"

#include "lib/core/message_numbers.h"
#include "lib/files/files_context.h"
#include "lib/dialogs/messages.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"
#include "lib/dialogs/help_location.h"
#include "lib/core/setup_lines.h"

namespace vrx {

namespace {

// Twelve characters hold a full DOS file name: eight, the dot and three more. entries() cuts each
// line here, so whatever stands past the twelfth character never reaches a driver name.
constexpr size_t entry_characters = 12;
constexpr size_t first_section_line = 2;  // line 3 of the file

}  // namespace

// The table's order is the file's order: device_list_from looks for the keywords in this sequence,
// and DeviceClassIndex indexes both this table and keyword_at, so a class added or moved here must
// change in the enum too. A setup_line of 0 marks the two classes that driver_for fills without a
// number.
const std::array<DeviceClass, device_class_count>& device_classes() {
    static const std::array<DeviceClass, device_class_count> classes{{
        {"DISPLAY", "display.1", setup_line::display, msg_display_driver_not_found, "Display"},
        {"PRINTER", "printer.1", setup_line::printer, msg_printer_driver_not_found, "Printer"},
        {"PLOTTER", "plotter.1", setup_line::plotter, msg_plotter_driver_not_found, "Plotter"},
        {"SPECIAL", "special.1", setup_line::special, msg_special_driver_not_found, "Special device"},
        {"INPUT", "input.1", setup_line::input, msg_input_driver_not_found, "Input device"},
        {"META_IN", "", 0, msg_image_input_driver_not_found, "Image file input"},
        {"META_OUT", "", 0, msg_image_output_driver_not_found, "Image file output"},
        {"MODEM", "modem.1", setup_line::modem, msg_modem_driver_not_found, "Modem"},
    }};
    return classes;
}

std::string driver_file_name(std::string_view entry) {
    size_t dot = entry.find('.');
    if (dot == std::string_view::npos) return std::string(entry);
    return std::string(entry.substr(0, dot + 1)) + "dd";
}

std::vector<std::string> DeviceList::entries(size_t class_index) const {
    std::vector<std::string> out;
    for (size_t i = keyword_at[class_index] + 1; i < keyword_at[class_index + 1]; ++i)
        out.push_back(lines[i].substr(0, entry_characters));
    return out;
}

std::string DeviceList::driver_for(size_t class_index, int number) const {
    const std::vector<std::string> list = entries(class_index);
    const DeviceClass& c = device_classes()[class_index];
    std::string entry;
    // An empty image file section gives an empty name, which driver_file_name returns unchanged
    // since it has no dot.
    if (c.setup_line == 0) entry = list.empty() ? "" : list.back();
    else if (number >= 1 && size_t(number) <= list.size()) entry = list[size_t(number) - 1];
    else entry = c.default_entry;
    return driver_file_name(entry);
}

std::optional<DeviceList> device_list_from(std::vector<std::string> lines) {
    DeviceList list;
    size_t next = 0;
    // Each line is compared only with the one keyword expected next, so a keyword out of its turn
    // is passed over here. The loop ends once END is found, which leaves later lines unexamined.
    for (size_t i = first_section_line; i < lines.size() && next <= device_class_count; ++i) {
        const char* keyword = next < device_class_count ? device_classes()[next].keyword : "END";
        if (lines[i] == keyword) list.keyword_at[next++] = i;
    }
    // A full match leaves next at 9, the eight classes and END; with fewer, some places in
    // keyword_at were never set.
    if (next <= device_class_count) return std::nullopt;
    // A keyword seen again later, or before its turn, leaves the sections
    // without bounds.
    for (size_t i = first_section_line; i < list.keyword_at[device_class_count]; ++i) {
        bool is_bound = false;
        for (size_t k = 0; k <= device_class_count; ++k) is_bound = is_bound || list.keyword_at[k] == i;
        if (is_bound) continue;
        for (size_t k = 0; k <= device_class_count; ++k) {
            const char* keyword = k < device_class_count ? device_classes()[k].keyword : "END";
            if (lines[i] == keyword) return std::nullopt;
        }
    }
    list.lines = std::move(lines);
    return list;
}

std::optional<DeviceList> read_device_list(FilesContext& ctx) {
    if (!file_exists(ctx, "devices", DIR_SYSTEM, type_code::setup)) {
        show_numbered_message(ctx, msg_device_list_not_found);
        return std::nullopt;
    }
    std::vector<machine::FarPtr> storage(device_list_lines);
    LineArray lines(storage);
    std::vector<std::string> text;
    const bool read = read_line_file(ctx, "devices", DIR_SYSTEM, type_code::setup, lines) == 0;
    // The strings are copied out before lines_free releases the far memory, which happens after a
    // failed read as well.
    if (read)
        for (machine::FarPtr p : lines) text.push_back(ctx.machine.memory.read_string(p));
    lines_free(ctx, lines);
    if (!read) return std::nullopt;  // the read told the user
    std::optional<DeviceList> list = device_list_from(std::move(text));
    if (!list) {
        // Its help is the device list's page, which says what the list holds.
        const ScopedHelpLocation help(ctx, uint16_t(help_code::numbered_message + msg_device_list_not_found));
        show_error(ctx, "Device list sections missing or out of order");
    }
    return list;
}

int choose_drivers(FilesContext& ctx, const std::array<int16_t, device_class_count>& numbers,
                   std::array<std::string, device_class_count>& names) {
    std::optional<DeviceList> list = read_device_list(ctx);
    if (!list) return -1;
    // The list is read once for all eight classes; on the -1 return above, names is left
    // untouched.
    for (size_t k = 0; k < device_class_count; ++k) names[k] = list->driver_for(k, numbers[k]);
    return 0;
}

}  // namespace vrx
