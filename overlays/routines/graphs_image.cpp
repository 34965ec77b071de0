// Image: the graph laid out on its page and sent, shape by shape, as the
// device interface's command packets to the image file output device
// (META_OUT), which writes NAME.cgm beside the definition. The colours are
// those of the graph's palette (or the active one; with none active, the
// chart's own).
#include <array>
#include <string>

#include "lib/utilities/utilities_context.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/files/file_names.h"
#include "lib/files/file_state.h"
#include "lib/graphs/chart_device.h"
#include "lib/graphs/chart_layout.h"
#include "lib/graphs/graph_file_io.h"
#include "lib/palette/palette.h"
#include "overlays/routines/graphs_program.h"

namespace vrx {

namespace {

constexpr uint16_t answer_yes = 1;

// The definition's name without an extension the user typed: the image
// takes its own.
std::string image_stem(std::string_view name) {
    const size_t last_part = name.find_last_of(":\\");
    const size_t dot = name.find('.', last_part == std::string_view::npos ? 0 : last_part + 1);
    return std::string(name.substr(0, dot));
}

}  // namespace

std::array<uint16_t, 16> graph_colour_numbers(Context& ctx, const GraphDefinition& graph) {
    begin_palette_job(ctx, 0, graph.palette);
    std::array<uint16_t, 16> colours = chart_colours_without_palette();
    if (!ctx.palette.active_palette_file.empty())
        for (size_t k = 0; k < colours.size(); ++k) colours[k] = ctx.palette.active_palette[k];
    end_palette_job(ctx, 0);
    return colours;
}

int make_graph_image(Context& ctx, std::string_view name) {
    GraphDefinition graph;
    if (!load_graph(ctx, name, DIR_DATA, graph)) return 0;
    const std::string stem = image_stem(name);
    FileBlock image;
    if (validate_name_to_write(ctx, stem, DIR_DATA, type_code::image, image) != 0) return 0;
    if (file_exists(ctx, stem, DIR_DATA, type_code::image) != 0 &&
        ask_yes_no(ctx, "Image of same name exists, overwrite? ") != answer_yes) {
        show_message(ctx, "");
        return 0;
    }
    show_message(ctx, "");
    if (ctx.output.device_driver_table[image_output_slot].is_null()) {
        show_error(ctx, "No image file output device in the setup");
        return 0;
    }
    const std::array<uint16_t, 16> colours = graph_colour_numbers(ctx, graph);
    if (send_chart(ctx, image_output_slot, lay_out_chart(graph).picture, colours, image.path()) != 0) {
        show_error(ctx, "Image not written: " + std::string(image.path()));
        return 0;
    }
    return 1;
}

}  // namespace vrx
