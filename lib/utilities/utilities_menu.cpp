// The "Utilities: " menu and the choice of the kind of file that the
// Files command lists.
#include <array>
#include <optional>
#include <string>

#include "lib/utilities/utilities_context.h"
#include "lib/forms/file_prompt.h"
#include "lib/utilities/utilities_menu.h"
#include "lib/keys/key_codes.h"
#include "lib/palette/palette.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/screen/screen.h"

namespace vrx {

namespace {

// Runs the top Utilities menu and turns a choice of file kind into the pattern that files_command
// lists. utilities_menu loops over its bar and calls the chosen command, coming back to the bar
// until ESC or F10. For Files, chosen_pattern goes through one or two further bars or a typed
// specification, and a missing result means that nothing is listed. The selections live in
// ctx.utilities, so each bar reopens where it was left.
const std::array<std::string, 3> utilities_items = {"Files", "Macros", "Palettes"};
// Menu selections count from 1, so the first enumerator is set to 1 and the rest must follow the
// order of the labels.
enum UtilitiesItem : int16_t { item_files = 1, item_macros, item_palettes };

const std::array<std::string, 6> file_type_items = {"All", "Definition", "Image", "Project", "Other", "Specify"};
// The patterns of the file types; "All" is the empty pattern (every file
// of the system's own kinds), Other and Specify ask further.
const std::array<std::string_view, 4> file_type_patterns = {"", "*.?df", "*.cgm", "*.pro"};
enum FileTypeItem : int16_t { item_other = 5, item_specify = 6 };

const std::array<std::string, 6> other_type_items = {"Data", "Library", "Palette", "Macro", "Backup", ".$"};
// Paired with other_type_items by position: Backup is selection 5, so index 4 gives its pattern.
const std::array<std::string_view, 6> other_type_patterns = {"*.dat", "*.sym", "*.pal", "*.mac", "*.b??", "*.$"};

bool is_leave(uint16_t key) { return key == key::esc || key == key::f10; }

// The pattern of the chosen kind; nothing when the user backed out.
std::optional<std::string> chosen_pattern(Context& ctx) {
    const uint16_t row = ctx.screen.scheme.message_row;
    UtilitiesState& state = ctx.utilities;
    if (is_leave(menu_bar_plain(ctx, row, 1, "File type: ", state.file_type_choice, file_type_items)))
        return std::nullopt;
    if (state.file_type_choice == item_other) {
        if (is_leave(menu_bar_plain(ctx, row, 1, "Other types: ", state.other_type_choice, other_type_items)))
            return std::nullopt;
        return std::string(other_type_patterns[size_t(state.other_type_choice - 1)]);
    }
    if (state.file_type_choice == item_specify) {
        std::string typed;
        const uint16_t key = prompt_text(ctx, row, 1, "Enter file specification - ", typed, 77);
        clear_row(ctx, row);
        if (key == key::esc) return std::nullopt;
        // An empty answer becomes "*.*" because an empty pattern would mean All, which lists only
        // the system's own kinds.
        return typed.empty() ? std::string("*.*") : typed;
    }
    // Selections 5 and 6 have returned above, so the index stays within the four patterns; Image,
    // selection 3, gives index 2, "*.cgm".
    return std::string(file_type_patterns[size_t(state.file_type_choice - 1)]);
}

}  // namespace

void choose_file_type(Context& ctx) {
    // The test is for a pattern being present, not for its text, so the empty pattern of All still
    // runs the command.
    if (std::optional<std::string> pattern = chosen_pattern(ctx)) files_command(ctx, *pattern);
    clear_prompt_rows(ctx);
}

void utilities_menu(Context& ctx) {
    clear_prompt_rows(ctx);
    for (;;) {
        const uint16_t key =
            menu_bar(ctx, ctx.screen.scheme.menu_row, 1, "Utilities: ", ctx.utilities.utilities_choice, utilities_items);
        if (is_leave(key)) break;
        switch (ctx.utilities.utilities_choice) {
        case item_files:
            choose_file_type(ctx);
            break;
        case item_macros:
            macros_menu(ctx);
            break;
        case item_palettes:
            palettes_menu(ctx);
            break;
        default:
            break;
        }
    }
    clear_prompt_rows(ctx);
}

}  // namespace vrx
