// install_system: the installation step by step, asking for each
// distribution diskette as its files are needed.
//
//   SYSTEM      vrx.exe, ovsystem, devices.$, fonts.$, lum.ct (and setup.$
//               written new)
//   DRIVERS I   the font files, qta_vdi.dd, the image file drivers, the
//               input, modem, plotter and special drivers
//   DRIVERS II  the display and printer drivers
//   ART ...     each program's overlay file and its own files
//
// On working diskettes the fonts go to the STARTUP diskette, the system
// files and drivers to the SYSTEM diskette, each program to its own.
// Wherever a step stops the installation, it ends without a message of
// its own: the last message shown told why.
#include <cctype>

#include "installer/install_answers.h"
#include "installer/installer.h"

#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/form_fields.h"
#include "lib/keys/get_key.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

constexpr uint32_t two_seconds_ticks = 37;  // at 18.2 ticks a second

void pause_ticks(Context& ctx, uint32_t ticks) {
    const uint32_t start = ctx.machine.bios.tick_count();
    while (ctx.machine.bios.tick_count() - start < ticks) {
    }
}

std::string with_drive(std::string_view format, std::string_view name, std::string_view drive = {}) {
    std::string text(format);
    size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, drive);
    return text;
}

bool diskette(InstallerContext& ctx, std::string_view format, std::string_view drive) {
    return wait_for_enter(ctx, with_drive(format, drive)) == 1;
}

class Installation {
public:
    Installation(InstallerContext& ctx, LineArray answers) : ctx_(ctx), s_(ctx.install), answers_(answers) {}

    // True when the installation went to its end.
    bool run() {
        if (!system_files()) return false;
        if (!diskette(ctx_, "Place DRIVERS I diskette in %s - press ENTER", s_.source_drive)) return false;
        if (!s_.working_diskettes && !copy_fonts()) return false;
        if (!copy("qta_vdi.dd") || !copy_driver(DEV_META_OUT) || !copy_driver(DEV_META_IN)) return false;
        for (size_t k : {DEV_INPUT, DEV_MODEM, DEV_PLOTTER, DEV_SPECIAL})
            if (!copy_chosen(k)) return false;
        if (!diskette(ctx_, "Place DRIVERS II diskette in %s - press ENTER", s_.source_drive)) return false;
        if (!copy_chosen(DEV_DISPLAY) || !copy_chosen(DEV_PRINTER)) return false;
        if (s_.drivers_only) {
            show_message(ctx_, "Drivers installed successfully");
            pause_ticks(ctx_, two_seconds_ticks);
            return true;
        }
        const std::pair<bool, const char*> programs[] = {
            {s_.art, "ART"}, {s_.graphs, "GRAPHS"}, {s_.layout, "LAYOUT"}, {s_.words, "WORDS"}};
        for (auto [chosen, name] : programs)
            if (chosen) copy_program_files(ctx_, name);  // a program that fails leaves the others
        if (!data_directory()) return false;
        show_message(ctx_, "System installed successfully");
        pause_ticks(ctx_, two_seconds_ticks);
        return true;
    }

private:
    bool copy(std::string_view name) { return install_copy(ctx_, name) == 1; }
    bool copy_chosen(size_t k) { return s_.device_numbers[k] == no_device || copy_driver(k); }

    // A device list line left empty names no driver: there is nothing to
    // copy, and the user is told which device goes without one.
    bool copy_driver(size_t k) {
        const std::string& name = s_.drivers[k];
        if (name.find_first_not_of(' ') != std::string::npos) return copy(name);
        std::string device = device_classes()[k].title;
        for (char& c : device) c = char(std::tolower(uint8_t(c)));
        show_message_wait(ctx_, "Device list names no driver for the " + device + " - skipped");
        clear_break(ctx_);  // typed at the message, it stops no later copy
        clear_row(ctx_, ctx_.screen.scheme.message_row);
        return true;
    }

    bool copy_fonts() {
        for (const std::string& font : s_.font_list)
            if (!font.empty() && !copy(font)) return false;
        return true;
    }

    // Steps before the drivers: the first diskettes, the drivers chosen,
    // and in a full installation the system files and the setup file.
    bool system_files() {
        const bool on_source = file_exists(ctx_, "vrx.exe", DIR_SYSTEM, "") != 0;
        if (wait_for_enter(ctx_, on_source ? "Press ENTER to begin"
                                           : with_drive("Place SYSTEM diskette in %s - press ENTER",
                                                        s_.source_drive)) != 1)
            return false;
        if (s_.working_diskettes &&
            !diskette(ctx_, "Place new STARTUP working diskette in %s - press ENTER", s_.target_drive))
            return false;
        if (choose_drivers(ctx_, s_.device_numbers, s_.drivers) != 0) return false;
        if (s_.drivers_only) return true;
        if (!read_font_list(ctx_) || !copy("vrx.exe")) return false;
        if (s_.working_diskettes) {
            if (!diskette(ctx_, "Place DRIVERS I diskette in %s - press ENTER", s_.source_drive) || !copy_fonts() ||
                !diskette(ctx_, "Place SYSTEM diskette in %s - press ENTER", s_.source_drive) ||
                !diskette(ctx_, "Place new SYSTEM working diskette in %s - press ENTER", s_.target_drive))
                return false;
        }
        if (!copy("ovsystem") || !write_setup()) return false;
        return copy("devices.$") && copy("fonts.$") && copy("lum.ct");
    }

    bool write_setup() {
        show_message(ctx_, "Copying setup.$");
        std::array<std::string, 100> text = first_setup_lines(ctx_, answers_);
        std::array<machine::FarPtr, 100> storage{};
        LineArray lines(storage);
        bool stored = true;
        for (size_t i = 0; i < text.size() && stored; ++i) stored = lines_set(ctx_, lines, i, text[i]);
        const bool written = stored && write_line_file(ctx_, "setup", DIR_DATA, type_code::setup, "", lines) == 0;
        if (!stored) report_no_memory(ctx_);
        lines_free(ctx_, lines);
        return written;
    }

    // False when the directory could not be made (the installation then
    // ends without its success message).
    bool data_directory() {
        const std::string path = data_directory_path(ctx_, line_text(ctx_, answers_, size_t(install::data_directory)));
        // A bare drive (D:) is never made: it is there, and is_directory says so too.
        if (path.size() <= 2 || is_directory(ctx_, path)) return true;
        attention_beep(ctx_);
        if (ask_yes_no(ctx_, "Data directory specified does not exist, create directory? ") != 1) return true;
        if (make_directory(ctx_, path)) return true;
        show_message_wait(ctx_, "Unable to create data directory");
        return false;
    }

    InstallerContext& ctx_;
    InstallerState& s_;
    LineArray answers_;
};

}  // namespace

int copy_program_files(InstallerContext& ctx, std::string_view name) {
    const InstallerState& s = ctx.install;
    if (wait_for_enter(ctx, with_drive("Place %s diskette in %s - press ENTER", name, s.source_drive)) != 1) return 0;
    if (s.working_diskettes &&
        wait_for_enter(ctx, with_drive("Place new %s working diskette in %s - press ENTER", name, s.target_drive)) != 1)
        return 0;
    std::string overlay = "ov" + std::string(name.substr(0, 6));
    for (char& c : overlay) c = char(std::tolower(uint8_t(c)));
    if (install_copy(ctx, overlay) != 1) return 0;
    if (name == "LAYOUT" && install_copy(ctx, "milotus.dd") != 1) return 0;
    if (name == "ART")
        for (const char* font : {"rm104551.fnt", "rm114551.fnt", "rm124551.fnt"})
            if (install_copy(ctx, font) != 1) return 0;
    return 1;
}

bool install_system(InstallerContext& ctx, LineArray answers) {
    derive_install_state(ctx, answers);
    const bool finished = Installation(ctx, answers).run();
    clear_row(ctx, ctx.screen.scheme.message_row);
    return finished;
}

}  // namespace vrx
