// The printout of a macro file: each macro key and its string by their
// key names, under a heading with the file's base name.
//
//          MACROS: work
//
//          Key      Macro String
//          ------   -----------------------------------------------------
//          F2       hello
#include <cstdio>

#include "lib/forms/forms_context.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_names.h"
#include "lib/macros/macro_file.h"
#include "lib/macros/macro_file_choices.h"
#include "lib/keys/macro_table.h"
#include "lib/output/output_channel.h"
#include "lib/output/output_changes.h"

namespace vrx {

namespace {

constexpr std::string_view indent = "       ";

std::string macro_line(FormsContext& ctx, const MacroEntry& entry) {
    char key[16];
    std::snprintf(key, sizeof key, "%-6s", key_name(entry.key).c_str());
    std::string line = std::string(indent) + key + "   ";
    auto& memory = ctx.machine.memory;
    const uint16_t count = macro_length(ctx, entry.string);
    for (uint16_t i = 0; i < count; ++i) line += key_name(memory.read16(entry.string.plus(uint16_t(2 * i))));
    return line + "\n";
}

// One piece of the printout. A break seen before it sends a form feed
// and stops the job; an aborted job sends nothing more.
void print_piece(FormsContext& ctx, uint16_t channel, std::string_view text) {
    if (!ctx.output.output_abort && poll_break(ctx) != 0) {
        channel_put_byte(ctx, channel, '\f');
        abort_output(ctx);
    }
    for (char c : text) {
        if (c == '\n') channel_put_byte(ctx, channel, '\r');
        channel_put_byte(ctx, channel, uint8_t(c));
    }
}

}  // namespace

std::string macro_listing(FormsContext& ctx, std::string_view base_name) {
    std::string text = "\n\n\n" + std::string(indent) + "MACROS: " + std::string(base_name) + "\n\n";
    text += std::string(indent) + "Key      Macro String\n";
    text += std::string(indent) + std::string(6, '-') + "   " + std::string(53, '-') + "\n";
    // Every entry is looked at and free ones are skipped, so a gap in the
    // table does not cut the listing short.
    for (const MacroEntry& entry : ctx.keys.macro_table)
        if (entry.key != 0) text += macro_line(ctx, entry);
    return text + "\f";
}

void restore_macro_file(FormsContext& ctx, const std::string& previous) {
    if (!previous.empty()) {
        load_macro_file(ctx, previous);
        return;
    }
    clear_macro_table(ctx);
    set_active_macro_file(ctx, "");
}

int print_macro_listing(FormsContext& ctx, std::string_view name, std::string_view base_name, uint16_t channel) {
    const std::string previous = ctx.keys.active_macro_file;
    const int loaded = load_macro_file(ctx, name);
    if (loaded) {
        const std::string text = macro_listing(ctx, base_name);
        // Line by line, so that a break is noticed within the listing.
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            end = end == std::string::npos ? text.size() : end + 1;
            print_piece(ctx, channel, std::string_view(text).substr(at, end - at));
            at = end;
        }
    }
    restore_macro_file(ctx, previous);
    return loaded;
}

}  // namespace vrx
