// The installer's overlay file "ovinstal": entry 1 and the installation
// pages 1 to 9, on which a user answers the installation questions, with
// their help texts.
//
//   1 what to install          4 programs (whole system)   7 plotter, special
//   2 the drives               5 data directory, name      8 input, modem
//   3 fixed disk or diskettes  6 display, printer          9 ready
//
// A drivers-only installation goes from page 2 straight to page 6.
#include "installer/install_answers.h"
#include "lib/forms/form_page.h"
#include "overlays/sources/form_page_entry.h"
#include "overlays/sources/overlay_sources.h"

namespace vrx::overlay {

namespace {

// Builds the nine installation pages and packs them with their help texts into one overlay
// description. Each page function starts from page(), which sets the links, the titles and the key
// line, and then adds its headings and fields; a field names the install:: line that takes its
// answer. describe_ovinstal numbers the pages by their place in its array, and the links in the
// page functions are those numbers, so the two must be changed together.
constexpr uint8_t label_colour = 15, heading_colour = 14, title_colour = 11;
constexpr uint8_t device_name_width = 12;

// previous and next are page numbers. The first page passes 0 for previous and the last 0 for
// next, as nothing lies beyond them; -1 is passed where the neighbour depends on an answer, and
// value_link then supplies the pages.
FormPageBuilder page(const char* title, int16_t previous, int16_t next) {
    FormPageBuilder b;
    b.links(previous, next).titles(title, title_colour, "Installation", title_colour);
    // The pages' own rows end at 12, so row 21 stays free for this line on all of them.
    b.heading(21, 4, "PgDn next page   PgUp previous page   F1 help   F10 install   ESC leave", heading_colour);
    return b;
}

// The members are filled by position, so the order here must match the struct; the last one, {},
// stays empty.
TextField text_spec(uint8_t width, uint8_t maximum, char check = 's', std::string default_text = {}) {
    return TextField{width, maximum, check, std::move(default_text), {}};
}

// A device of one class, chosen by name from the device list; default 0
// shows "None".
void device(FormPageBuilder& b, uint8_t row, const char* label, int16_t line, uint8_t default_choice) {
    // The parameter bytes carry the width of the name and the default choice, so each device field
    // is equally wide whatever its label.
    b.program_field(row, 6, label, label_colour, line, install::device_field_type, {0, device_name_width, default_choice});
}

FormPageBuilder what_to_install() {
    FormPageBuilder b = page("What to install", 0, 2);
    b.heading(4, 6, "This puts the graphics system on your computer from its diskettes.", heading_colour);
    b.heading(5, 6, "Choose Whole system for a new installation; Drivers only changes the", heading_colour);
    b.heading(6, 6, "devices of a system that is installed already.", heading_colour);
    b.choice(9, 6, "Install: ", label_colour, install::kind, 1, {"Whole system", "Drivers only"});
    b.heading(12, 6, "Space or the arrow keys change a choice; PgDn goes on.", heading_colour);
    return b;
}

FormPageBuilder drives() {
    FormPageBuilder b = page("Drives", 1, -1);
    // The next page is not fixed: value 0, Whole system, leads to page 3 and value 1, Drivers
    // only, to page 6. display_and_printer holds the way back and has to agree with this.
    b.value_link(0, 3).value_link(1, 6);
    b.heading(4, 6, "Type the letter of each drive.", heading_colour);
    // One character wide and without a default, because an empty answer has a meaning of its own,
    // given in the heading below.
    b.text(7, 6, "Drive for the distribution diskettes (A, B ...): ", label_colour, install::source_drive,
           text_spec(1, 1, 'c'));
    // Unlike the source drive, this field starts with an answer, C.
    b.text(9, 6, "Drive to install the system on (C for a fixed disk): ", label_colour, install::target_drive,
           text_spec(1, 1, 'c', "C"));
    b.heading(12, 6, "Left empty, the first is the drive the installer was started from.", heading_colour);
    return b;
}

// Only the whole system path comes through here; with Drivers only, pages 3 to 5 are passed over
// in both directions.
FormPageBuilder fixed_disk_or_diskettes() {
    FormPageBuilder b = page("Fixed disk or working diskettes", 2, 4);
    b.heading(4, 6, "On a fixed disk everything goes into its current directory. Without", heading_colour);
    b.heading(5, 6, "one, the system goes onto new working diskettes: have blank formatted", heading_colour);
    b.heading(6, 6, "diskettes ready, one for start-up, one for the system, one per program.", heading_colour);
    b.choice(9, 6, "Install onto: ", label_colour, install::target_kind, 1, {"Fixed disk", "Working diskettes"});
    return b;
}

FormPageBuilder programs() {
    FormPageBuilder b = page("Programs", 3, 5);
    b.heading(4, 6, "Which programs do you want to install?", heading_colour);
    // The labels are padded with blanks to one length so that the Yes and No choices stand in one
    // column; a new label needs the same length.
    const std::pair<const char*, int16_t> rows[] = {{"Words (word charts):  ", install::words},
                                                    {"Graphs:               ", install::graphs},
                                                    {"Art:                  ", install::art},
                                                    {"Layout:               ", install::layout}};
    uint8_t row = 7;
    // The four questions take rows 7 to 10, each with its own answer line.
    for (auto [label, line] : rows) b.choice(row++, 6, label, label_colour, line, 1, {"Yes", "No"});
    return b;
}

FormPageBuilder data_directory() {
    FormPageBuilder b = page("Your files", 4, 6);
    b.heading(4, 6, "The directory where your charts will be kept, e.g. C:\\CHARTS or \\CHARTS", heading_colour);
    b.heading(5, 6, "(on the drive you install on). Empty: the directory of the system.", heading_colour);
    // Up to 63 characters are accepted in a field 40 wide, so a long path is longer than the part
    // of the row it has.
    b.text(7, 6, "Data directory: ", label_colour, install::data_directory, text_spec(40, 63));
    b.heading(10, 6, "Your name or your company's, kept with the settings (may be empty).", heading_colour);
    b.text(12, 6, "Name: ", label_colour, install::user_name, text_spec(40, 60));
    return b;
}

FormPageBuilder display_and_printer() {
    FormPageBuilder b = page("Display and printer", -1, 7);
    // The way back mirrors page 2: value 0 returns to page 5, the last of the whole system's
    // questions, and value 1 straight to page 2.
    b.value_link(0, 5).value_link(1, 2);
    b.heading(4, 6, "Choose your devices by name; Space shows the next one, None means", heading_colour);
    b.heading(5, 6, "you have no such device.", heading_colour);
    // The display starts at choice 1, not at None as the other devices do.
    device(b, 8, "Display:  ", install::display, 1);
    device(b, 10, "Printer:  ", install::printer, 0);
    return b;
}

// From here to the end both kinds of installation see the same pages, so the links are fixed
// again.
FormPageBuilder plotter_and_special() {
    FormPageBuilder b = page("Plotter and special device", 6, 8);
    b.heading(4, 6, "A plotter draws charts with pens; a special device is a film recorder", heading_colour);
    b.heading(5, 6, "or another output device of its own kind.", heading_colour);
    device(b, 8, "Plotter:         ", install::plotter, 0);
    device(b, 10, "Special device:  ", install::special, 0);
    return b;
}

FormPageBuilder input_and_modem() {
    FormPageBuilder b = page("Input device and modem", 7, 9);
    b.heading(4, 6, "An input device is a mouse or a tablet. The Art program needs one: with", heading_colour);
    b.heading(5, 6, "None, it gets the first input device of the list.", heading_colour);
    // None is allowed here even when Art is installed; the heading above tells the user which
    // device Art then gets.
    device(b, 8, "Input device:  ", install::input, 0);
    device(b, 10, "Modem:         ", install::modem, 0);
    return b;
}

// Has no fields to answer, only text, and its next link of 0 ends the chain.
FormPageBuilder ready() {
    FormPageBuilder b = page("Ready to install", 8, 0);
    b.heading(5, 6, "Press F10 to start the installation.", heading_colour);
    b.heading(7, 6, "The installer asks for each diskette when it needs it.", heading_colour);
    b.heading(9, 6, "PgUp goes back to your answers; ESC leaves without installing.", heading_colour);
    return b;
}

}  // namespace

OverlaySource describe_ovinstal(const std::string& text_dir) {
    OverlaySource s{"ovinstal", "SYSTEM", {}, {}};
    // The order is the page number: a page put in the middle moves all later ones up by one, and
    // the links and value links to them must follow.
    const FormPageBuilder pages[] = {what_to_install(),     drives(),         fixed_disk_or_diskettes(),
                                     programs(),            data_directory(), display_and_printer(),
                                     plotter_and_special(), input_and_modem(), ready()};
    // Entries count from 1 and the array from 0, so pages[5], display_and_printer, becomes entry
    // 6.
    for (size_t i = 0; i < std::size(pages); ++i)
        s.description.entries.push_back(form_page_entry(uint16_t(i + 1), pages[i]));
    // Its own page of special keys (@f000): the installer has no macros.
    // The file layer's retry questions are the same in every program.
    read_help_file(text_dir + "/ovinstal/help.txt", s.description.help, s.error) &&
        read_help_file(text_dir + "/common/retry_questions.txt", s.description.help, s.error);
    // The description is returned even if a help file could not be read. After a failure of the
    // first the second is not tried, and the result of the reads is not passed on, so a caller has
    // to look at s.error.
    return s;
}

}  // namespace vrx::overlay
