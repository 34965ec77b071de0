// What the installation answers mean: the drives, the flags, the device
// numbers, and the setup lines a new installation starts with.
#include <algorithm>
#include <cstdint>

#include "installer/install_answers.h"
#include "installer/installer.h"

#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/validators.h"
#include "lib/files/file_scopes.h"

namespace vrx {

namespace {

std::string answer(Context& ctx, LineArray answers, int16_t line) { return line_text(ctx, answers, size_t(line)); }

bool starts_with(Context& ctx, LineArray answers, int16_t line, char c) {
    std::string text = answer(ctx, answers, line);
    return !text.empty() && text[0] == c;
}

int16_t device_number(Context& ctx, LineArray answers, int16_t line) {
    int32_t n = decimal_value(answer(ctx, answers, line));
    if (n < 1) return no_device;
    return int16_t(std::min<int32_t>(n, INT16_MAX));  // past the list: its default entry
}

}  // namespace

void derive_install_state(InstallerContext& ctx, LineArray answers) {
    InstallerState& s = ctx.install;
    s.source_drive = answer(ctx, answers, install::source_drive).substr(0, 1) + ":";
    s.target_drive = answer(ctx, answers, install::target_drive).substr(0, 1) + ":";
    s.drivers_only = starts_with(ctx, answers, install::kind, '2');
    s.working_diskettes = !s.drivers_only && starts_with(ctx, answers, install::target_kind, '2');
    // A drivers-only installation installs no program, whatever the
    // program answers hold.
    const bool programs = !s.drivers_only;
    s.words = programs && starts_with(ctx, answers, install::words, '1');
    s.graphs = programs && starts_with(ctx, answers, install::graphs, '1');
    s.layout = programs && starts_with(ctx, answers, install::layout, '1');
    s.art = programs && starts_with(ctx, answers, install::art, '1');
    s.device_numbers.fill(no_device);
    s.device_numbers[DEV_DISPLAY] = device_number(ctx, answers, install::display);
    s.device_numbers[DEV_PRINTER] = device_number(ctx, answers, install::printer);
    s.device_numbers[DEV_PLOTTER] = device_number(ctx, answers, install::plotter);
    s.device_numbers[DEV_SPECIAL] = device_number(ctx, answers, install::special);
    s.device_numbers[DEV_MODEM] = device_number(ctx, answers, install::modem);
    s.device_numbers[DEV_INPUT] = device_number(ctx, answers, install::input);
    // The Art program needs an input device: the first of the list.
    if (s.device_numbers[DEV_INPUT] == no_device && s.art) {
        s.device_numbers[DEV_INPUT] = 1;
        lines_set(ctx, answers, size_t(install::input), "1");
    }
    if (s.working_diskettes) lines_set(ctx, answers, size_t(install::diskette_system), "1");
    // Every name the library completes in the system directory is looked
    // up on the source drive, every file written goes to the target drive.
    set_directories(ctx, s.source_drive, s.target_drive);
}

std::array<std::string, setup_line::count> first_setup_lines(InstallerContext& ctx, LineArray answers) {
    const InstallerState& s = ctx.install;
    std::array<std::string, setup_line::count> lines;
    auto copy = [&](size_t line, int16_t from) { lines[line] = answer(ctx, answers, from); };
    copy(setup_line::user_name, install::user_name);
    copy(setup_line::data_directory, install::data_directory);
    // Settings that only the programs give a meaning to.
    for (auto [line, value] : setup_line::program_settings) lines[line] = value;
    // The device numbers as typed.
    copy(setup_line::display, install::display);
    copy(setup_line::printer, install::printer);
    copy(setup_line::plotter, install::plotter);
    copy(setup_line::input, install::input);
    copy(setup_line::special, install::special);
    copy(setup_line::modem, install::modem);
    // The slots of the Programs menu.
    if (s.words) lines[setup_line::program(1)] = "Words";
    if (s.graphs) lines[setup_line::program(2)] = "Graphs";
    if (s.art) lines[setup_line::program(3)] = "Art";
    if (s.layout) lines[setup_line::program(7)] = "Layout";
    lines[setup_line::program(8)] = "System";
    copy(setup_line::diskette_system, install::diskette_system);
    return lines;
}

std::string data_directory_path(const InstallerContext& ctx, std::string_view answer) {
    // The system writes a directory with its final backslash everywhere
    // else (c:\charts\), so a user types it so; DOS makes and finds the
    // directory by its name without it.
    while (answer.size() > 1 && answer.back() == '\\') answer.remove_suffix(1);
    if (answer.empty()) return {};
    if (answer.size() >= 2 && answer[1] == ':') return std::string(answer);
    return ctx.install.target_drive + std::string(answer);
}

}  // namespace vrx
