// Selecting a project's images into the file list, so that a program that
// works through the marked files works through the project in its order.
#include "lib/projects/projects.h"
#include "lib/projects/projects_context.h"

#include <cctype>
#include <cstring>
#include <string>
#include <thread>

#include "lib/core/message_numbers.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/files/status_line.h"
#include "lib/forms/file_list.h"
#include "lib/forms/file_prompt.h"
#include "lib/forms/form_fields.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/files/file_scopes.h"
#include "lib/keys/key_codes.h"

namespace vrx {

namespace {

// Asks for a project file and fills the file list with the images it names, in project order and
// all marked. The chosen file is read as lines, the project's directory becomes the list
// directory, and the names are then looked up one by one, a hit becoming an entry and a miss being
// put to the user or announced. The list, its directory and the record of the last lookup live in
// the context, so the steps depend on their order.
constexpr std::string_view preparing = "Preparing file list ...";
constexpr uint16_t missing_file_pause_hundredths = 200;

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
    return true;
}

// The notice of a missing file stands for about two seconds (BIOS ticks
// at 18.2 a second); the front-end is kept alive meanwhile.
void pause_hundredths(ProjectsContext& ctx, uint16_t hundredths) {
    // Rounded up to whole ticks: 200 hundredths give (36400 + 999) / 1000 = 37 ticks, a little
    // over two seconds.
    const uint32_t wait_ticks = (uint32_t(hundredths) * 182 + 999) / 1000;
    const uint32_t start = ctx.machine.bios.tick_count();
    // The difference is unsigned, so a count that has fallen below start ends the wait instead of
    // prolonging it.
    while (ctx.machine.bios.tick_count() - start < wait_ticks) {
        ctx.machine.frontend().poll(ctx.machine);
        std::this_thread::sleep_for(ctx.machine.clock.until_next_tick());
    }
}

// The found file of the last lookup, entered under the project's name.
bool add_found_entry(ProjectsContext& ctx, std::string_view name, std::string_view extension) {
    const machine::FarPtr at = add_file_list_entry(ctx);
    if (at.is_null()) return false;
    FileEntry& entry = *ctx.machine.memory.ref<FileEntry>(at);
    // Still the record of the lookup in found_quietly, so no other search may come between that
    // call and this one.
    const machine::FarPtr record = find_record(ctx);
    // Clearing first leaves a zero after the copied text, as each copy stops at least one byte
    // short of its field.
    entry = FileEntry{};
    std::memcpy(entry.name, name.data(), std::min(name.size(), sizeof entry.name - 1));
    std::memcpy(entry.ext, extension.data(), std::min(extension.size(), sizeof entry.ext - 1));
    entry.time = ctx.machine.memory.read16(record.plus(machine::find_record::time));
    entry.date = ctx.machine.memory.read16(record.plus(machine::find_record::date));
    entry.size = int32_t(ctx.machine.memory.read32(record.plus(machine::find_record::file_size)));
    entry.marked = 1;
    return true;
}

bool found_quietly(ProjectsContext& ctx, std::string_view path, std::string_view extension) {
    FileBlock block;
    const ScopedRetryPrompts unasked(ctx, 0);
    return find_with_types(ctx, path, DIR_DATA, extension, block) != 0;
}

// Told for a missing image; false when the user chose to stop.
bool go_on_without(ProjectsContext& ctx, std::string_view name, std::string_view extension, uint16_t ask) {
    const std::string shown = (std::string(name) + "." + std::string(extension)).substr(0, 48);
    if (ask) {
        attention_beep(ctx);
        if (ask_yes_no(ctx, "File " + shown + " not found, continue? ") != 1) return false;
    } else {
        error_buzz(ctx);
        show_message(ctx, "File " + shown + " not found");
        pause_hundredths(ctx, missing_file_pause_hundredths);
    }
    show_message(ctx, preparing);
    return true;
}

int fill_from_project(ProjectsContext& ctx, LineArray lines, std::string_view extension, uint16_t ask) {
    const std::string& directory = ctx.file_list.list_directory;
    const bool in_data_directory = same_ignoring_case(directory, ctx.files.data_directory);
    for (size_t k = 0; k < project_file::images; ++k) {
        const std::string name = line_text(ctx, lines, project_file::name_index(k));
        // The first empty name ends the project; names after it are not looked at.
        if (name.empty()) break;
        // Tested before the lookup, so one name beyond a full list stops the fill even when its
        // image is missing.
        if (ctx.file_list.count >= file_list_capacity) {
            show_numbered_message(ctx, msg_too_many_images);
            return -1;
        }
        const std::string path = in_data_directory ? name : directory + name;
        if (found_quietly(ctx, path, extension)) {
            if (!add_found_entry(ctx, std::string_view(name).substr(0, project_file::name_limit), extension))
                return -1;
        } else if (!go_on_without(ctx, name, extension, ask)) {
            // Entries already added stay in the list: with a found, b missing and the answer N, a
            // remains there, marked.
            return -1;
        }
    }
    return 0;
}

}  // namespace

int select_project_files(ProjectsContext& ctx, std::string_view extension, uint16_t ask) {
    const uint16_t row = ctx.screen.scheme.message_row;
    std::string project;
    const uint16_t key = prompt_file_name(ctx, row, 1, "Enter project file name - ", project, project_file::type_code);
    clear_row(ctx, row);
    if (key == key::esc) return 1;

    show_message(ctx, preparing);
    std::array<machine::FarPtr, project_file::lines> storage{};
    LineArray lines{storage};
    if (read_line_file(ctx, project, DIR_DATA, project_file::type_code, lines) != 0) {
        lines_free(ctx, lines);
        clear_row(ctx, row);
        return -1;
    }
    FileBlock block;
    // fill_from_project reads the list directory, so it has to be set before that call. Setting it
    // only after the project has been read leaves the old directory in place when the file is
    // refused.
    if (parse_file_name(ctx, project, DIR_DATA, project_file::type_code, block))
        set_list_directory(ctx, name_directory(block));
    show_status_line(ctx, project);
    clear_file_list(ctx);
    const int result = fill_from_project(ctx, lines, extension, ask);
    lines_free(ctx, lines);
    clear_row(ctx, row);
    return result;
}

}  // namespace vrx
