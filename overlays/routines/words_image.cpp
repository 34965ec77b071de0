// Image: the chart made a picture, NAME.cgm beside NAME.wdf, through the
// device interface: the picture's command packets go to the slot of the
// image file output driver (META_OUT), which writes the metafile at the
// close as the system saves a file, so the name holds the old image or the
// new one, whole.
#include <span>
#include <string>
#include <vector>

#include "lib/core/message_numbers.h"
#include "lib/utilities/utilities_context.h"
#include "lib/core/far_memory.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/dialogs/messages.h"
#include "lib/files/file_names.h"
#include "lib/files/file_state.h"
#include "lib/files/line_file.h"
#include "lib/install/device_list.h"
#include "lib/output/device_driver.h"
#include "lib/palette/palette.h"
#include "lib/projects/projects.h"
#include "lib/words/word_picture.h"
#include "overlays/routines/words_program.h"
#include "platform/drivers/vdi_commands.h"

namespace vrx {

namespace {

using drivers::VdiCommand;

constexpr uint16_t meta_out = DEV_META_OUT;
constexpr std::string_view image_extension = ".cgm";
// Horizontally centred, on the baseline: the text's point is the middle
// of its baseline.
constexpr uint16_t align_centre = 2, align_base = 4;
constexpr std::string_view preferred_font = "sans";

uint16_t word(VdiCommand command) { return uint16_t(command); }

bool send(Context& ctx, std::string_view format, const std::vector<DeviceArg>& args) {
    return send_device_command(ctx, meta_out, 0, format, args) == 0;
}

// A command whose last item is a string.
bool send_with_string(Context& ctx, std::string_view format, std::vector<DeviceArg> args, std::string_view text) {
    const machine::FarPtr string = dup_string_or_warn(ctx, text);
    if (string.is_null()) return false;
    args.emplace_back(string);
    const bool sent = send(ctx, format, args);
    ctx.machine.heap.free(string);
    return sent;
}

// The font of the font list the chart is set in: the sans serif one, or
// the first; none when the list is empty.
std::string chart_font(Context& ctx) {
    std::string first;
    for (const std::string& font : ctx.output.font_list) {
        if (font.empty()) continue;
        if (first.empty()) first = font;
        if (font.starts_with(preferred_font)) return font;
    }
    return first;
}

bool send_palette(Context& ctx) {
    std::vector<DeviceArg> args{word(VdiCommand::palette)};
    std::string format = "%h";
    for (uint16_t number : ctx.palette.active_palette) {
        args.emplace_back(number);
        format += "%d";
    }
    return send(ctx, format, args);
}

// The packets from the open to the last text; false when one was refused.
bool send_picture(Context& ctx, const std::string& file, const WordPicture& picture) {
    if (!send_with_string(ctx, "%h%d%d%d%d%s",
                          device_args(word(VdiCommand::open_picture), 0, 0, WordPicture::width, WordPicture::height),
                          file))
        return false;
    bool sent = send_palette(ctx);
    if (const std::string font = chart_font(ctx); !font.empty())
        sent = sent && send_with_string(ctx, "%h%s", device_args(word(VdiCommand::font)), font) &&
               send(ctx, "%h%d", device_args(word(VdiCommand::text_font), 1));
    sent = sent && send(ctx, "%h%d%d", device_args(word(VdiCommand::text_alignment), align_centre, align_base));
    int colour = -1, height = -1;
    for (const WordPictureText& text : picture.texts) {
        if (!sent) break;
        if (text.colour != colour)
            sent = send(ctx, "%h%d", device_args(word(VdiCommand::text_colour), text.colour));
        if (sent && text.height != height)
            sent = send(ctx, "%h%d", device_args(word(VdiCommand::text_height), uint16_t(text.height)));
        sent = sent && send_with_string(ctx, "%h%d%d%s",
                                        device_args(word(VdiCommand::text), uint16_t(text.x), uint16_t(text.y)),
                                        text.text);
        colour = text.colour;
        height = text.height;
    }
    return sent;
}

// The image's name: the chart's directory and base name, extension cgm.
std::string image_name(Context& ctx, std::string_view chart_name) {
    FileBlock block;
    if (!parse_file_name(ctx, chart_name, DIR_DATA, word_file::type_code, block)) return {};
    return name_directory(block) + name_base(block) + std::string(image_extension);
}

}  // namespace

int make_word_image(Context& ctx, std::string_view name, const WordChart& chart) {
    if (!ctx.output.base_driver_found) {
        show_numbered_message(ctx, msg_vdi_not_found);
        return 0;
    }
    if (ctx.output.device_driver_table[meta_out].is_null()) {
        show_numbered_message(ctx, msg_image_output_driver_not_found);
        return 0;
    }
    const std::string file = image_name(ctx, name);
    if (file.empty() || !image_may_be_written(ctx, file.substr(0, file.size() - image_extension.size())))
        return 0;
    begin_palette_job(ctx, 0, chart.palette);
    const bool sent = send_picture(ctx, file, word_chart_picture(chart));
    // A picture not sent whole is dropped: opened afresh for no file, the
    // close writes nothing.
    if (!sent) send_with_string(ctx, "%h%d%d%d%d%s", device_args(word(VdiCommand::open_picture), 0, 0, 1, 1), "");
    const bool written = close_device(ctx, meta_out) == 0 && sent;
    end_palette_job(ctx, 0);
    if (!written) report_not_saved(ctx, file, DIR_NONE, "");
    return written ? 1 : 0;
}

}  // namespace vrx
