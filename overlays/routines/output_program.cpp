// The Output menu: Screen, Printer and File, each first asking whose
// images (a project's, or those marked in the file list). An image that
// is no metafile, or a damaged one, gives message 43 and the next follows.
#include "overlays/routines/output_program.h"

#include <array>
#include <optional>
#include <string>

#include "lib/core/message_numbers.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/drawing_module/drawing_module.h"
#include "lib/files/file_names.h"
#include "lib/forms/file_list.h"
#include "lib/forms/file_prompt.h"
#include "lib/keys/key_codes.h"
#include "lib/output/printing.h"
#include "lib/pictures/show_picture.h"
#include "lib/projects/projects.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/utilities/utilities_context.h"
#include "platform/dos/whole_save.h"
#include "platform/drivers/image_file.h"

namespace vrx {

namespace {

constexpr uint16_t answer_yes = 1;
constexpr uint16_t name_maximum = 77;
constexpr std::string_view image_type = "cgm";

uint16_t message_row(Context& ctx) { return ctx.screen.scheme.message_row; }

// The DOS name of a file list entry, in the list's directory.
std::string entry_path(Context& ctx, const FileEntry& entry) {
    // The directory and the name are joined without a separator, so list_directory has to bring
    // its own final backslash or colon: "C:\CHARTS\" and "PIE.CGM" make "C:\CHARTS\PIE.CGM". If
    // the result cannot be parsed, the joined text is returned as it is.
    std::string name = entry.name;
    if (entry.ext[0] != 0) name += "." + std::string(entry.ext);
    const std::string& directory = ctx.file_list.list_directory;
    FileBlock block;
    if (!parse_file_name(ctx, directory + name, DIR_DATA, image_type, block)) return directory + name;
    return block.name;
}

std::vector<std::string> marked_paths(Context& ctx) {
    std::vector<std::string> paths;
    // Entries are numbered from 1 up to and including count. The paths are strings of their own,
    // so they outlive the list, which choose_output_images clears afterwards.
    for (uint16_t n = 1; n <= ctx.file_list.count; ++n) {
        const FileEntry* entry = file_list_entry(ctx, n);
        if (entry && entry->marked) paths.push_back(entry_path(ctx, *entry));
    }
    return paths;
}

// The picture of an image, or message 43 and nothing.
std::optional<drivers::Picture> read_image(Context& ctx, const std::string& path) {
    drivers::CgmRead read = drivers::read_image_file(ctx.machine, path);
    if (!read.picture) show_numbered_message(ctx, msg_invalid_image);
    // The move is written out because a member of a local is not moved by a plain return; the
    // picture would be copied. An empty optional passes through and tells the caller to skip the
    // image.
    return std::move(read.picture);
}

// Unreadable images are left out, so there may be fewer pages than paths, or none, which both
// callers check before making a document.
std::vector<drawing::Page> read_pages(Context& ctx, const std::vector<std::string>& paths) {
    std::vector<drawing::Page> pages;
    for (const std::string& path : paths) {
        show_message(ctx, "Reading file ...");
        if (std::optional<drivers::Picture> picture = read_image(ctx, path))
            pages.push_back(drawing::Page{std::move(*picture), {}});
    }
    clear_row(ctx, message_row(ctx));
    return pages;
}

// One image after another, any key for the next; Esc stops.
void to_screen(Context& ctx, const std::vector<std::string>& paths) {
    // One picture is read, shown and dropped before the next, so Esc also spares reading the rest.
    // An unreadable image is passed over after its message.
    for (const std::string& path : paths) {
        std::optional<drivers::Picture> picture = read_image(ctx, path);
        if (!picture) continue;
        if (show_picture(ctx, *picture) == key::esc) break;
    }
}

// The drawing module, or its message and nothing.
const drawing::DrawingEntries* drawing_or_say(Context& ctx) {
    const drawing::DrawingEntries* entries = drawing::drawing_entries();
    if (!entries) show_error(ctx, drawing::drawing_missing);
    return entries;
}

// A PDF of the images to the printer: today's printers and lp take it.
void to_printer(Context& ctx, const std::vector<std::string>& paths) {
    // The module is asked for first, so that without it no image is read in vain.
    const drawing::DrawingEntries* entries = drawing_or_say(ctx);
    if (!entries) return;
    std::vector<drawing::Page> pages = read_pages(ctx, paths);
    if (pages.empty()) return;
    const std::string document = entries->pdf_document(pages, false);
    // The document is complete before the question is put. A refusal returns with nothing sent,
    // and end_printing is reached just for a job that was confirmed.
    if (!confirm_printing(ctx)) return;
    print_bytes(ctx, document);
    end_printing(ctx);
    clear_row(ctx, message_row(ctx));
}

// A PDF of one page for each image, written whole under its name.
void to_file(Context& ctx, const std::vector<std::string>& paths) {
    std::string name;
    const uint16_t key = prompt_text(ctx, message_row(ctx), 1, "Enter PDF file name - ", name, name_maximum);
    clear_row(ctx, message_row(ctx));
    // Esc and a name that fails validation both end the choice here, before any image is read.
    if (key == key::esc || validate_file_name(ctx, name) != 0) return;
    FileBlock block;
    if (!parse_file_name(ctx, name, DIR_DATA, "pdf", block)) return;
    const std::string path = block.name;
    // The path was already resolved against the data directory, so it is looked up with no
    // directory or type of its own.
    if (file_exists(ctx, path, DIR_NONE, "")) {
        attention_beep(ctx);
        if (ask_yes_no(ctx, "File already exists, overwrite? ") != answer_yes) return;
        clear_row(ctx, message_row(ctx));
    }
    const drawing::DrawingEntries* entries = drawing_or_say(ctx);
    if (!entries) return;
    std::vector<drawing::Page> pages = read_pages(ctx, paths);
    if (pages.empty()) return;
    show_message(ctx, "Writing file ...");
    const std::string document = entries->pdf_document(pages, false);
    // The save is opened after the images are read and the document is made, so giving up earlier
    // leaves the target untouched.
    std::optional<machine::WholeSave> save = machine::open_save(ctx.machine, path);
    // The order of the tests matters: save is dereferenced in the last one and must be known to
    // hold a value by then. An empty document counts as a failure and is not written.
    const bool saved = !document.empty() && save &&
                       machine::write_save(ctx.machine, *save, document, false) == machine::Saved::yes;
    // Cleared before the error is shown, so that the message is not wiped at once.
    clear_row(ctx, message_row(ctx));
    if (!saved) show_error(ctx, "Unable to write " + display_name(block));
}

}  // namespace

std::vector<std::string> choose_output_images(Context& ctx) {
    static const std::array<std::string, 2> items = {"Project", "List"};
    int16_t selection = 1;
    const uint16_t key = menu_bar(ctx, ctx.screen.scheme.menu_row, 1, "Images of: ", selection, items);
    clear_row(ctx, ctx.screen.scheme.menu_row);
    if (key == key::esc || key == key::f10) return {};
    // The two ways report success differently: the project's selection with 0, the list with F10.
    // Both leave their choice as marks in the file list, which marked_paths then collects.
    const bool chosen = selection == 1 ? select_project_files(ctx, image_type, 1) == 0
                                       : choose_from_list(ctx, image_type, list_mode::mark_several) == key::f10;
    std::vector<std::string> paths = chosen ? marked_paths(ctx) : std::vector<std::string>{};
    // The names are taken: the list's entries go back to the heap.
    clear_file_list(ctx);
    // An empty result stands for a cancelled choice as well as for a list with nothing marked;
    // output_program goes back to its menu for either.
    return paths;
}

void output_program(Context& ctx) {
    static const std::array<std::string, 3> items = {"Screen", "Printer", "File"};
    using Destination = void (*)(Context&, const std::vector<std::string>&);
    // The order must match items, since the menu's 1-based selection less one is the index:
    // Printer is 2 and picks destinations[1], to_printer.
    static constexpr std::array<Destination, 3> destinations = {to_screen, to_printer, to_file};
    clear_prompt_rows(ctx);
    int16_t selection = 1;
    for (;;) {
        const uint16_t key = menu_bar(ctx, ctx.screen.scheme.menu_row, 1, "Output: ", selection, items);
        if (key == key::esc || key == key::f10) break;
        // Keeps a selection outside 1 to 3 from becoming an index; the menu is simply shown again.
        if (selection < 1 || selection > int16_t(destinations.size())) continue;
        const std::vector<std::string> paths = choose_output_images(ctx);
        if (!paths.empty()) destinations[size_t(selection - 1)](ctx, paths);
    }
    clear_prompt_rows(ctx);
}

}  // namespace vrx
