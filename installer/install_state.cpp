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

std::array<std::string, 100> first_setup_lines(InstallerContext& ctx, LineArray answers) {
    const InstallerState& s = ctx.install;
    std::array<std::string, 100> lines;
    auto copy = [&](size_t line, int16_t from) { lines[line] = answer(ctx, answers, from); };
    copy(2, install::user_name);
    for (size_t line : {3, 4, 5, 8}) lines[line] = std::string(1, '1');
    copy(9, install::data_directory);
    // Settings that only the programs give a meaning to.
    const std::pair<size_t, const char*> fixed[] = {{10, "48"}, {11, "36"}, {12, "24"}, {13, "8"}, {14, "10"},
                                                    {75, "1"},  {76, "3"},  {77, "1"},  {78, "45"}, {97, "1"}};
    for (auto [line, value] : fixed) lines[line] = value;
    // The device numbers as typed.
    copy(15, install::display);
    copy(20, install::printer);
    copy(40, install::plotter);
    copy(50, install::input);
    copy(60, install::special);
    copy(70, install::modem);
    // The slots of the Programs menu.
    if (s.words) lines[81] = "Words";
    if (s.graphs) lines[82] = "Graphs";
    if (s.art) lines[83] = "Art";
    if (s.layout) lines[87] = "Layout";
    lines[88] = "System";
    copy(92, install::diskette_system);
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
