// Show: the graph drawn on the screen as pictures are shown. The chart's
// commands go, as the device interface's packets, to a device of Show's
// own that keeps the picture they draw, which then shows until a key.
#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "lib/utilities/utilities_context.h"
#include "lib/files/file_state.h"
#include "lib/graphs/chart_device.h"
#include "lib/graphs/chart_layout.h"
#include "lib/graphs/graph_file_io.h"
#include "lib/pictures/show_picture.h"
#include "overlays/routines/graphs_program.h"
#include "platform/drivers/vdi.h"

namespace vrx {

namespace {

void put_word(std::vector<uint8_t>& bytes, uint16_t word) {
    bytes.push_back(uint8_t(word));
    bytes.push_back(uint8_t(word >> 8));
}

// The packet as a driver's write entry receives it: the command word, the
// body's length, the body (a string with its length first, points after
// their count).
std::vector<uint8_t> packet(const DeviceCommand& c) {
    std::vector<uint8_t> body;
    for (const DeviceItem& item : c.items) {
        if (const auto* word = std::get_if<uint16_t>(&item)) put_word(body, *word);
        else if (const auto* real = std::get_if<double>(&item)) {
            const auto bits = std::bit_cast<uint64_t>(*real);
            for (int k = 0; k < 8; ++k) body.push_back(uint8_t(bits >> (8 * k)));
        } else if (const auto* text = std::get_if<std::string>(&item)) {
            put_word(body, uint16_t(text->size()));
            body.insert(body.end(), text->begin(), text->end());
        } else {
            const auto& points = std::get<std::vector<DevicePoint>>(item);
            put_word(body, uint16_t(points.size()));
            for (const DevicePoint& p : points) {
                put_word(body, p.x);
                put_word(body, p.y);
            }
        }
    }
    std::vector<uint8_t> bytes;
    put_word(bytes, c.command);
    put_word(bytes, uint16_t(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

}  // namespace

int show_graph(Context& ctx, std::string_view name) {
    GraphDefinition graph;
    if (!load_graph(ctx, name, DIR_DATA, graph)) return 0;
    std::optional<drivers::Picture> drawn;
    drivers::Vdi screen([&drawn](const drivers::Picture& picture, const std::string&) {
        drawn = picture;
        return drivers::VdiStatus::done;
    });
    for (const DeviceCommand& c : chart_commands(lay_out_chart(graph).picture, graph_colour_numbers(ctx, graph), ""))
        screen.write(packet(c));
    screen.write(packet(DeviceCommand{uint16_t(drivers::VdiCommand::close_picture), "%h", {}}));
    if (!drawn) return 0;
    drawn->name = std::string(name);
    show_picture(ctx, *drawn);
    return 1;
}

}  // namespace vrx
