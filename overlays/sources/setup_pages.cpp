// The setup pages: which line of setup.$ each field edits, with labels,
// field types and checks. Lines the installer writes whose meaning only
// the programs know are offered as plain settings on the last page.
#include "overlays/sources/setup_pages.h"

#include <algorithm>
#include <vector>

#include "lib/core/setup_lines.h"
#include "overlays/routine_names.h"
#include "overlays/sources/form_page_entry.h"
#include "overlays/sources/routine_entry.h"

namespace vrx::overlay {

namespace {

// Builds four form pages, each by its own function on the frame that page() gives, with every
// field tied to a setup_line constant. setup_pages() puts them in order, and two callers share out
// the result: add_first_setup_page() writes the first into an entry the caller already has, while
// setup_page_entries() makes entries of the others. Both build the pages afresh, so no state is
// kept between the calls and either may come first.
constexpr uint8_t label_colour = 15, heading_colour = 14, title_colour = 11;

// The width may be smaller than the maximum: the settings on the last page take 40 characters in a
// field 16 wide.
TextField text_spec(uint8_t width, uint8_t maximum, char check = 's') {
    return TextField{width, maximum, check, "", {}};
}

// The links are page numbers counted from 1, with 0 where there is no neighbour. They and the "of
// 4" in the title are written by hand, so adding or moving a page means changing them along with
// the order in setup_pages().
FormPageBuilder page(const char* title, int number, int16_t previous, int16_t next) {
    FormPageBuilder b;
    b.links(previous, next).titles(title, title_colour, "Setup page " + std::to_string(number) + " of 4", title_colour);
    b.heading(21, 4, "File: %s", heading_colour, 0);
    return b;
}

FormPageBuilder directories_and_programs() {
    FormPageBuilder b = page("Directories and programs", 1, 0, 2);
    b.text(5, 6, "System directory:  ", label_colour, setup_line::system_directory, text_spec(40, 63));
    b.text(6, 6, "Data directory:    ", label_colour, setup_line::data_directory, text_spec(40, 63));
    b.heading(8, 6, "Programs of the Programs menu (empty: no menu entry)", heading_colour);
    // Slots count from 1, so program 1 stands on row 10; the last slot has to stay above the file
    // name on row 21.
    for (int n = 1; n <= setup_line::program_slots; ++n)
        b.text(uint8_t(9 + n), 6, "Program " + std::to_string(n) + ":         ", label_colour,
               int16_t(setup_line::program(n)), text_spec(20, 20));
    return b;
}

FormPageBuilder devices() {
    FormPageBuilder b = page("Devices", 2, 1, 3);
    b.heading(5, 6, "Number of each device in the device list (empty or 0: none)", heading_colour);
    const std::pair<const char*, int16_t> rows[] = {
        {"Display:  ", setup_line::display}, {"Printer:  ", setup_line::printer}, {"Plotter:  ", setup_line::plotter},
        {"Input:    ", setup_line::input},   {"Special:  ", setup_line::special}, {"Modem:    ", setup_line::modem}};
    // The row steps on after each device, from Display on row 7 to Modem on row 12.
    uint8_t row = 7;
    for (auto [label, line] : rows) b.text(row++, 6, label, label_colour, line, text_spec(3, 3, 'i'));
    return b;
}

FormPageBuilder output_and_files() {
    FormPageBuilder b = page("Output, lists and defaults", 3, 2, 4);
    b.cycle(5, 6, "Printer port:           ", label_colour, setup_line::printer_port, 4, 1,
            {"LPT1", "LPT2", "LPT3", "COM1", "COM2"});
    b.cycle(6, 6, "Serial baud rate:       ", label_colour, setup_line::serial_baud, 4, 8,
            {"110", "150", "300", "600", "1200", "2400", "4800", "9600"});
    b.cycle(7, 6, "Serial parity:          ", label_colour, setup_line::serial_parity, 4, 1, {"None", "Odd", "Even"});
    b.cycle(8, 6, "Serial data bits:       ", label_colour, setup_line::serial_data_bits, 4, 4, {"5", "6", "7", "8"});
    b.cycle(9, 6, "Serial stop bits:       ", label_colour, setup_line::serial_stop_bits, 4, 1, {"1", "2"});
    b.choice(11, 6, "File lists at prompts:  ", label_colour, setup_line::lists_at_prompts, 1, {"No", "Yes"});
    b.choice(12, 6, "Directory key in lists: ", label_colour, setup_line::directory_key, 2, {"No", "Yes"});
    b.choice(13, 6, "Autohelp on menus:      ", label_colour, setup_line::autohelp, 1, {"No", "Yes"});
    b.choice(14, 6, "Menus kept in memory:   ", label_colour, setup_line::menus_resident, 1, {"No", "Yes"});
    b.file(15, 6, "Default palette:        ", label_colour, setup_line::default_palette, "=pal");
    b.file(16, 6, "Default macro file:     ", label_colour, setup_line::default_macro_file, "=mac");
    return b;
}

FormPageBuilder other_settings() {
    FormPageBuilder b = page("Other settings", 4, 3, 0);
    b.heading(5, 6, "Settings of the programs, as the installation wrote them", heading_colour);
    // The lines the installer writes that no other page edits, in order.
    std::vector<size_t> lines{setup_line::user_name, setup_line::diskette_system};
    for (const setup_line::ProgramSetting& setting : setup_line::program_settings) lines.push_back(setting.line);
    // The lines come from two sources, so only the sort puts the fields in the order of the file.
    std::sort(lines.begin(), lines.end());
    for (size_t i = 0; i < lines.size(); ++i) {
        // Two columns of eight: index 7 lands on row 14 of the left column, index 8 on row 7 of
        // the right one. There is room for 16 settings; index 16 would fall on row 7 of the right
        // column again.
        const uint8_t row = uint8_t(7 + i % 8), column = uint8_t(i < 8 ? 6 : 42);
        std::string label = "Setting " + std::to_string(lines[i]) + ":";
        // Pads labels to one length so that the fields line up: "Setting 12:" has 11 characters
        // and gets two blanks.
        label.resize(13, ' ');
        b.text(row, column, label, label_colour, int16_t(lines[i]), text_spec(16, 40));
    }
    return b;
}

}  // namespace

std::vector<FormPageBuilder> setup_pages() {
    return {directories_and_programs(), devices(), output_and_files(), other_settings()};
}

// The page is written into the entry's own data, after whatever is there, and the operands are
// replaced by a far pointer to it. Set the entry's data before this call, and add any further
// operands after it.
void add_first_setup_page(EntryDescription& entry) {
    uint16_t at = setup_pages().front().write(entry.data);
    entry.operands = far_to_data(entry.data, at);
}

std::vector<EntryDescription> setup_page_entries() {
    // The first page goes with the program names' entry (add_first_setup_page).
    const std::vector<FormPageBuilder> pages = setup_pages();
    // Numbers run on from the one given, so pages 2 to 4 become entries base + 2 to base + 4.
    return form_page_entries(setup_page_base + 2, std::span(pages).subspan(1));
}

EntryDescription configuration_step_entry() { return routine_entry(11, routine::configuration_step); }

}  // namespace vrx::overlay
