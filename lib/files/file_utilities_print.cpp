// The printing layer: starting a printout on the setup's printer, sending
// text to it, and the printout of the file list.
//
// A page of the file list (55 entries to a page, a form feed between):
//
//
//
//          DIRECTORY: c:\data\   (the list directory)
//
//          Filename   Ext           Type              Size         Date       Time
//          --------   ---   ---------------------   --------   -----------   ------
//          plan       pal   palette                      100    5-Mar-1987    1:07p
#include <string>

#include "lib/context.h"
#include "lib/files/file_list.h"
#include "lib/files/file_utilities.h"
#include "lib/macros/get_key.h"
#include "lib/macros/key_codes.h"
#include "lib/output/output_channel.h"
#include "lib/screen/messages.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

constexpr uint16_t entries_per_page = 55;
constexpr uint8_t form_feed = 12;
constexpr std::string_view indent = "       ";

void print_page_heading(Context& ctx) {
    print_text(ctx, "\n\n\n");
    print_text(ctx, std::string(indent) + "DIRECTORY: ");
    print_text(ctx, ctx.file_list.list_directory);
    print_text(ctx, "\n\n");
    print_text(ctx, std::string(indent) +
                        "Filename   Ext           Type              Size         Date       Time\n");
    print_text(ctx, std::string(indent) +
                        "--------   ---   ---------------------   --------   -----------   ------\n");
}

}  // namespace

uint16_t start_printing(Context& ctx) {
    const SetupState& setup = ctx.forms.setup;
    UtilitiesState& state = ctx.utilities;
    state.current_channel = setup.printer_channel;
    state.current_settings = SerialSettings{setup.serial_settings[0], setup.serial_settings[1],
                                            setup.serial_settings[2], setup.serial_settings[3]};
    set_break_request(ctx, 0);
    return open_channel(ctx, state.current_channel, state.current_settings);
}

int confirm_printing(Context& ctx) {
    show_message(ctx, "Press ENTER to begin printing, or ESC to cancel");
    attention_beep(ctx);
    uint16_t key = 0;
    do key = get_key(ctx);
    while (key != key::enter && key != key::esc);
    clear_row(ctx, ctx.screen.scheme.message_row);
    if (key == key::esc) return 0;
    start_printing(ctx);
    show_message(ctx, "Printing ...");
    return 1;
}

void print_text(Context& ctx, std::string_view text) {
    uint16_t& abort = ctx.messages.output_abort;
    const uint16_t channel = ctx.utilities.current_channel;
    if (!abort && poll_break(ctx) != 0) {
        channel_put_byte(ctx, channel, form_feed);
        abort = 1;
    }
    // An aborted job sends nothing, so the rest of a printout goes quickly.
    for (char c : text) {
        if (abort) return;
        if (c == '\n') channel_put_byte(ctx, channel, '\r');
        channel_put_byte(ctx, channel, uint8_t(c));
    }
}

void print_file_list(Context& ctx) {
    const uint16_t count = ctx.file_list.count;
    for (uint16_t n = 1; n <= count; ++n) {
        if ((n - 1) % entries_per_page == 0) {
            if (n != 1) print_text(ctx, std::string(1, char(form_feed)));
            print_page_heading(ctx);
        }
        print_text(ctx, std::string(indent) + entry_line(*file_list_entry(ctx, n)) + "\n");
    }
    print_text(ctx, std::string(1, char(form_feed)));
}

void install_list_printing(Context& ctx) {
    ctx.file_list.print_text = [](Context& c, std::string_view text) { print_text(c, text); };
}

}  // namespace vrx
