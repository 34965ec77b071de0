// The printing layer that every printout goes through: starting a job on
// the setup's printer, and sending text to it.
#include "lib/output/printing.h"

#include <algorithm>
#include <string>

#include "lib/output/output_context.h"
#include "lib/dialogs/messages.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/output/output_channel.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {
// Copies the setup's printer into current_channel and feeds that channel a byte at a time. A
// printout begins with start_printing or confirm_printing, because opening the channel clears
// output_abort; the print calls follow, and end_printing comes last. The senders share
// output_abort: once it is set they send nothing, so callers need not test it between calls.
constexpr uint8_t form_feed = 12;
constexpr std::string_view form_feed_text = "\f";
}  // namespace

uint16_t start_printing(OutputContext& ctx) {
    OutputState& output = ctx.output;
    output.current_channel = output.printer_channel;
    output.current_settings = output.serial_settings;
    set_break_request(ctx, 0);
    return open_channel(ctx, output.current_channel, output.current_settings);
}

int confirm_printing(OutputContext& ctx) {
    show_message(ctx, "Press ENTER to begin printing, or ESC to cancel");
    attention_beep(ctx);
    uint16_t key = 0;
    do key = get_key(ctx);
    while (key != key::enter && key != key::esc);
    clear_row(ctx, ctx.screen.scheme.message_row);
    if (key == key::esc) return 0;
    // The result is not looked at: with the printer switched off the job still begins, and the
    // first byte sent waits out the time-out and brings the retry question.
    start_printing(ctx);
    show_message(ctx, "Printing ...");
    return 1;
}

void print_text(OutputContext& ctx, std::string_view text) {
    uint16_t& abort = ctx.output.output_abort;
    const uint16_t channel = ctx.output.current_channel;
    // Polled once per call, so a long text is better sent through print_lines. The form feed must
    // go before abort is set, since channel_put_byte sends nothing afterwards.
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

void print_bytes(OutputContext& ctx, std::string_view bytes) {
    constexpr size_t break_poll_bytes = 512;
    uint16_t& abort = ctx.output.output_abort;
    const uint16_t channel = ctx.output.current_channel;
    for (size_t at = 0; at < bytes.size() && !abort; ++at) {
        // Polls at offsets 0, 512, 1024 and so on; the byte at which a break is found is not sent.
        if (at % break_poll_bytes == 0 && poll_break(ctx) != 0) abort = 1;
        else channel_put_byte(ctx, channel, uint8_t(bytes[at]));
    }
}

void print_lines(OutputContext& ctx, std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        // The piece keeps its line end, and a last line without one goes out as it is: "ab\ncd"
        // gives "ab\n", then "cd".
        end = end == std::string_view::npos ? text.size() : end + 1;
        print_text(ctx, text.substr(at, end - at));
        at = end;
    }
}

void print_pages(OutputContext& ctx, std::string_view heading, const std::vector<std::string>& lines) {
    const size_t heading_lines = size_t(std::count(heading.begin(), heading.end(), '\n'));
    // A heading that fills the page still leaves each page one line.
    const size_t per_page = heading_lines < printout_page_lines ? printout_page_lines - heading_lines : 1;
    for (size_t n = 0; n < lines.size(); ++n) {
        // With a heading of 7 lines per_page is 55, so 120 lines get headings at n = 0, 55 and
        // 110.
        if (n % per_page == 0) {
            if (n != 0) print_text(ctx, form_feed_text);
            print_lines(ctx, heading);
        }
        print_text(ctx, lines[n] + "\n");
    }
    print_text(ctx, form_feed_text);
}

void end_printing(OutputContext& ctx) { end_channel_job(ctx, ctx.output.current_channel); }

int print_paged(OutputContext& ctx, std::string_view heading, const std::vector<std::string>& lines) {
    if (confirm_printing(ctx) != 1) return 0;
    print_pages(ctx, heading, lines);
    end_printing(ctx);
    clear_row(ctx, ctx.screen.scheme.message_row);
    // Read after end_printing, because the wait for the job's end can also set the flag.
    return ctx.output.output_abort ? 0 : 1;
}

}  // namespace vrx
