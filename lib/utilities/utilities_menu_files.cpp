// The Files command: the list of the files of one kind in a directory,
// and the "Files: " menu under it whose commands work on the marked
// entries.
//
// The list is built again after every command that changes files or the
// directory. It ends, with "No matching files", when a build finds
// nothing; only after the first build of a directory is the empty box
// shown before the message.
#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "lib/core/message_numbers.h"
#include "lib/utilities/utilities_context.h"
#include "lib/files/file_access.h"
#include "lib/forms/file_list.h"
#include "lib/files/file_names.h"
#include "lib/forms/file_prompt.h"
#include "lib/output/printing.h"
#include "lib/utilities/file_utilities.h"
#include "lib/utilities/utilities_menu.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

constexpr size_t answer_max = 77;

// "All" lists the files of the system's own kinds, in this order.
constexpr std::array<std::string_view, 9> all_types_patterns = {"?df", "pro", "pal", "mac", "dat",
                                                                "cgm", "sym", "$",   "b??"};

const std::array<std::string, 6> files_items = {"Copy", "Directory", "Erase", "Printout", "Rename", "Sort"};
enum FilesItem : int16_t { item_copy = 1, item_directory, item_erase, item_printout, item_rename, item_sort };
const std::array<std::string, 4> sort_items = {"Name", "Type", "Date/time", "Size"};

bool ends_with_separator(std::string_view s) { return !s.empty() && (s.back() == '\\' || s.back() == ':'); }

// The pattern of every file in a folder.
std::string every_file_in(std::string folder) {
    if (!ends_with_separator(folder)) folder += '\\';
    return folder + "*.*";
}

bool starts_with_drive(std::string_view s) { return s.size() >= 2 && std::isalpha(uint8_t(s[0])) && s[1] == ':'; }

enum class After { menu, rebuild, new_directory };

class FilesCommand {
public:
    FilesCommand(Context& ctx) : ctx_(ctx), message_row_(ctx.screen.scheme.message_row) {}

    void run(std::string_view pattern) {
        clear_row(ctx_, message_row_);
        save_screen(ctx_, ctx_.screen.work_screen_buffer);
        all_types_ = pattern.empty();
        std::string listed = all_types_ ? std::string("*.*") : std::string(pattern);
        if (is_directory(ctx_, listed)) listed = every_file_in(listed);
        FileBlock parsed;
        bool ok = parse_file_name(ctx_, listed, DIR_DATA, "+", parsed).has_value();
        // A folder named without its path lies in the data directory: only
        // its parsed name tells that it is a folder, and then the list is
        // of every file in it, as for a folder named in full.
        if (ok && !has_wild_card(parsed.path()) && is_directory(ctx_, parsed.path()))
            ok = parse_file_name(ctx_, every_file_in(std::string(parsed.path())), DIR_DATA, "+", parsed).has_value();
        if (!ok) {
            show_numbered_message(ctx_, msg_invalid_pattern);
            finish();
            return;
        }
        directory_ = name_directory(parsed);
        name_pattern_ = display_name(parsed);

        bool first_build = true;
        for (;;) {
            if (!build(first_build)) return;
            first_build = false;
            After after = menu_loop();
            if (after == After::menu) return;  // the menu was left
            first_build = after == After::new_directory;
        }
    }

private:
    // False when nothing matched and the command has ended.
    bool build(bool first_build) {
        show_message(ctx_, "Searching directory ...");
        clear_file_list(ctx_);
        // A search that met a disk fault, its question declined, ends the
        // build: the drive, not the pattern, is what failed.
        bool disk_fault = false;
        if (all_types_) {
            for (std::string_view extension : all_types_patterns) {
                build_file_list(ctx_, directory_ + "*." + std::string(extension));
                disk_fault = ctx_.files.file_status == FS_IO_ERROR;
                if (disk_fault) break;
            }
        } else {
            build_file_list(ctx_, directory_ + name_pattern_);
            disk_fault = ctx_.files.file_status == FS_IO_ERROR;
        }
        if (ctx_.file_list.count == 0) {
            if (!first_build) show_file_list_with_space(ctx_);
            show_numbered_message(ctx_, disk_fault ? msg_unable_to_build_list : msg_no_matching_files);
            finish();
            return false;
        }
        if (ctx_.file_list.count == file_list_capacity) show_numbered_message(ctx_, msg_unable_to_show_all);
        sort_file_list(ctx_, primary_, secondary_);
        show_file_list_with_space(ctx_);
        return true;
    }

    void finish() {
        clear_file_list(ctx_);
        restore_screen(ctx_, ctx_.screen.work_screen_buffer);
    }

    // After::menu when the user left the command, else how to build again.
    After menu_loop() {
        const uint16_t menu_row = ctx_.screen.scheme.menu_row;
        for (;;) {
            clear_row(ctx_, message_row_);
            clear_row(ctx_, menu_row);
            set_break_request(ctx_, 0);
            const uint16_t key = files_menu(ctx_, menu_row, 1, "Files: ", ctx_.utilities.files_choice, files_items);
            if (key == key::esc || key == key::f10) {
                finish();
                return After::menu;
            }
            if (key != key::enter) {
                list_key(ctx_, key);
                continue;
            }
            const std::optional<After> after = run_item(ctx_.utilities.files_choice);
            if (after) return *after;
        }
    }

    // Nothing when the command returns to the menu.
    std::optional<After> run_item(int16_t item) {
        switch (item) {
        case item_copy:
        case item_rename:
            return copy_or_rename(item == item_copy);
        case item_directory:
            return change_list_directory();
        case item_erase:
            if (!any_marked(ctx_)) {
                show_numbered_message(ctx_, msg_no_entries_marked);
                return std::nullopt;
            }
            if (ask_yes_no(ctx_, "Are you sure?") != 1) {
                clear_row(ctx_, message_row_);
                return std::nullopt;
            }
            erase_marked_files(ctx_);
            return After::rebuild;
        case item_printout:
            if (confirm_printing(ctx_)) {
                print_file_list(ctx_);
                end_printing(ctx_);
                clear_row(ctx_, message_row_);
            }
            return std::nullopt;
        case item_sort:
            choose_sort_keys();
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

    // The answer to a prompt on the message row; nothing after ESC.
    std::optional<std::string> ask(std::string_view prompt) {
        std::string answer;
        const uint16_t key = prompt_text(ctx_, message_row_, 1, prompt, answer, answer_max);
        clear_row(ctx_, message_row_);
        if (key == key::esc) return std::nullopt;
        return answer;
    }

    std::optional<After> copy_or_rename(bool copy) {
        if (!any_marked(ctx_)) {
            show_numbered_message(ctx_, msg_no_entries_marked);
            return std::nullopt;
        }
        std::optional<std::string> target = ask("Enter file specification - ");
        if (!target) return std::nullopt;
        // A plain name is checked here; patterns, drives and the empty
        // answer are judged file by file.
        const bool plain = !target->empty() && target->find_first_of("*?") == std::string::npos &&
                           !starts_with_drive(*target);
        if (plain && validate_file_name(ctx_, *target) != 0) return std::nullopt;
        if (copy)
            copy_marked_files(ctx_, *target);
        else
            rename_marked_files(ctx_, *target);
        return After::rebuild;
    }

    std::optional<After> change_list_directory() {
        if (any_marked(ctx_)) {
            attention_beep(ctx_);
            if (ask_yes_no(ctx_, "File selections will be lost, continue?") != 1) return std::nullopt;
        }
        std::optional<std::string> answer = ask("Enter new directory - ");
        if (!answer) return std::nullopt;
        if (answer->empty()) {
            show_numbered_message(ctx_, msg_no_directory);
            return std::nullopt;
        }
        if (!is_directory(ctx_, *answer)) {
            show_numbered_message(ctx_, msg_invalid_directory);
            return std::nullopt;
        }
        if (!ends_with_separator(*answer)) *answer += '\\';
        directory_ = *answer;
        return After::new_directory;
    }

    void choose_sort_keys() {
        const uint16_t menu_row = ctx_.screen.scheme.menu_row;
        int16_t primary = int16_t(primary_), secondary = int16_t(secondary_);
        uint16_t key = menu_bar_plain(ctx_, menu_row, 1, "Primary sort key: ", primary, sort_items);
        clear_row(ctx_, menu_row);
        if (key == key::esc) return;
        key = menu_bar_plain(ctx_, menu_row, 1, "Secondary sort key: ", secondary, sort_items);
        clear_row(ctx_, menu_row);
        if (key == key::esc) return;
        primary_ = uint16_t(primary);
        secondary_ = uint16_t(secondary);
        show_message(ctx_, "Sorting ...");
        sort_file_list(ctx_, primary_, secondary_);
        clear_row(ctx_, message_row_);
        show_file_list_with_space(ctx_);
    }

    Context& ctx_;
    const uint16_t message_row_;
    bool all_types_ = false;
    std::string directory_;     // the list directory, with its final separator
    std::string name_pattern_;  // e.g. *.pal
    uint16_t primary_ = sort_key::name, secondary_ = sort_key::type;
};

}  // namespace

void files_command(Context& ctx, std::string_view pattern) { FilesCommand(ctx).run(pattern); }

}  // namespace vrx
