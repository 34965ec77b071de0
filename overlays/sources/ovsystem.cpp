// The system overlay file "ovsystem": the program names (entry 501), the
// System program's parts (entries 1 to 3), the setup, palette and project
// form pages, and the shell's help texts.
#include "lib/core/shared_data.h"
#include "overlays/routine_names.h"
#include "overlays/sources/overlay_sources.h"
#include "overlays/sources/palette_pages.h"
#include "overlays/sources/project_pages.h"
#include "overlays/sources/routine_entry.h"
#include "overlays/sources/setup_pages.h"

namespace vrx::overlay {

namespace {

// Entry 501's data starts at program_names: the nine far pointers, each
// at the shell's name slot that the configuration step fills. The entry is
// also the first setup page, laid out behind them (past shared_data_end);
// its routine gives the page's far pointer.
EntryDescription program_names_entry() {
    EntryDescription e;
    e.number = 501;
    e.routine = std::string(routine::form_page);
    e.operands = {word(0), word(0)};
    e.data = EntryData(shared::program_names);
    e.writes_shared = {SharedRange{shared::program_names, shared::program_names_size}};
    for (int n = 1; n <= 9; ++n) e.data.add_far_to_shared(shared::program_name_slot(n));
    add_first_setup_page(e);
    return e;
}

}  // namespace

const std::vector<std::string>& default_program_names() {
    static const std::vector<std::string> names{"Words", "Graphs", "Art", "", "", "", "Layout", "System", "Exit"};
    return names;
}

OverlaySource describe_ovsystem(const std::string& text_dir) {
    OverlaySource s{"ovsystem", "SYSTEM", {}, {}};
    // The System program's parts: 1, which this system leaves out, 2 Output and 3 Projects.
    s.description.entries = {program_names_entry(), routine_entry(1, routine::part_not_included, {word(1)}),
                             routine_entry(2, routine::output_program), routine_entry(3, routine::projects_program),
                             configuration_step_entry()};
    for (EntryDescription& page : setup_page_entries()) s.description.entries.push_back(std::move(page));
    for (EntryDescription& page : palette_page_entries()) s.description.entries.push_back(std::move(page));
    for (EntryDescription& page : project_page_entries()) s.description.entries.push_back(std::move(page));
    // The first failing read leaves its reason in s.error.
    read_help_file(text_dir + "/ovsystem/help.txt", s.description.help, s.error) &&
        read_shared_help(text_dir, s.description.help, s.error) &&
        read_help_file(text_dir + "/ovsystem/autohelp.txt", s.description.autohelp, s.error) &&
        read_help_file(text_dir + "/ovsystem/setup_help.txt", s.description.help, s.error) &&
        read_help_file(text_dir + "/ovsystem/palette_help.txt", s.description.help, s.error) &&
        read_help_file(text_dir + "/ovsystem/macro_help.txt", s.description.help, s.error) &&
        read_help_file(text_dir + "/ovsystem/message_help.txt", s.description.help, s.error) &&
        read_help_file(text_dir + "/ovsystem/projects_help.txt", s.description.help, s.error) &&
        read_help_file(text_dir + "/ovsystem/projects_autohelp.txt", s.description.autohelp, s.error) &&
        read_help_file(text_dir + "/ovsystem/output_help.txt", s.description.help, s.error) &&
        read_help_file(text_dir + "/ovsystem/output_autohelp.txt", s.description.autohelp, s.error);
    return s;
}

}  // namespace vrx::overlay
