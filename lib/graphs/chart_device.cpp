// Each shape of the chart as the commands that draw it: its colour and
// style, then the shape, in the device's units (y upwards, as the chart's).
#include "lib/graphs/chart_device.h"

#include <cmath>
#include <numbers>

#include "lib/core/far_memory.h"
#include "lib/output/device_driver.h"
#include "lib/output/output_context.h"

namespace vrx {

namespace {

constexpr double scale = device_page_width / page_width;
constexpr uint16_t solid_fill = 1, solid_line = 1;
constexpr uint16_t align_centre = 2;
constexpr uint16_t base_line = 4;

uint16_t unit(double page) { return uint16_t(int16_t(std::lround(page * scale))); }

std::vector<DevicePoint> device_points(const std::vector<ChartPoint>& points) {
    std::vector<DevicePoint> out;
    for (const ChartPoint& p : points) out.push_back(DevicePoint{unit(p.x), unit(p.y)});
    return out;
}

class Commands {
public:
    void add(uint16_t command, std::string format, std::vector<DeviceItem> items = {}) {
        list.push_back(DeviceCommand{command, std::move(format), std::move(items)});
    }
    void fill(uint16_t colour) {
        add(0x0104, "%h%d", {colour});
        add(0x0105, "%h%d", {solid_fill});
    }
    void operator()(const ChartPolyline& l) {
        add(0x0101, "%h%d", {l.colour});
        add(0x0102, "%h%f", {l.width});
        add(0x0103, "%h%d", {solid_line});
        add(0x0201, "%h%l%a", {device_points(l.points)});
    }
    void operator()(const ChartPolygon& p) {
        fill(p.colour);
        add(0x0202, "%h%l%a", {device_points(p.points)});
    }
    void operator()(const ChartRectangle& r) {
        fill(r.colour);
        add(0x0203, "%h%d%d%d%d", {unit(r.low.x), unit(r.low.y), unit(r.high.x), unit(r.high.y)});
    }
    // The slice runs clockwise from its start; the device's counter-clockwise
    // from its end to its start. A whole pie is a filled circle.
    void operator()(const ChartSlice& slice) {
        fill(slice.colour);
        const uint16_t x = unit(slice.centre.x), y = unit(slice.centre.y), r = unit(slice.radius);
        if (slice.sweep >= 360) return add(0x0204, "%h%d%d%d", {x, y, r});
        auto towards = [&](double degrees) {
            const double a = degrees * std::numbers::pi / 180;
            return std::pair{unit(slice.radius * std::sin(a)), unit(slice.radius * std::cos(a))};
        };
        const auto [sx, sy] = towards(slice.start + slice.sweep);
        const auto [ex, ey] = towards(slice.start);
        add(0x0206, "%h%d%d%d%d%d%d%d", {x, y, sx, sy, ex, ey, r});
    }
    // Every text goes level, as an office suite's metafile import refuses
    // a whole picture with a turned text. Each is set on its base
    // line, where the layout's room for its capitals starts: the office
    // suite puts a text aligned half way up far from its point. And each
    // is centred on the middle of its room, whatever its alignment in the
    // layout: the office suite centres every text on its point, so a text
    // sent aligned left there covered what stands left of it (a legend's
    // colour square); centred, every reader draws it inside its room.
    void operator()(const ChartText& t) {
        if (t.text.empty()) return;
        add(0x0106, "%h%d", {t.colour});
        add(0x0107, "%h%d", {unit(t.height)});
        add(0x0108, "%h%d%d", {align_centre, base_line});
        const double width = text_width(t.text, t.height);
        const double across = t.align == TextAlign::left ? width / 2 : t.align == TextAlign::right ? -width / 2 : 0;
        const double up = t.base == TextBase::bottom ? 0 : t.base == TextBase::middle ? t.height / 2 : t.height;
        add(0x0207, "%h%d%d%s", {unit(t.at.x + across), unit(t.at.y - up), t.text});
    }

    std::vector<DeviceCommand> list;
};

// One command through send_device_command: strings and points go in far
// memory of their own for the time of the send.
int16_t send(OutputContext& ctx, uint16_t slot, const DeviceCommand& c) {
    std::vector<DeviceArg> args{DeviceArg{c.command}};
    std::vector<machine::FarPtr> held;
    bool room = true;
    for (const DeviceItem& item : c.items) {
        if (const auto* word = std::get_if<uint16_t>(&item)) args.emplace_back(*word);
        else if (const auto* real = std::get_if<double>(&item)) args.emplace_back(*real);
        else if (const auto* text = std::get_if<std::string>(&item)) {
            held.push_back(dup_string(ctx, *text));
            room = room && !held.back().is_null();
            args.emplace_back(held.back());
        } else {
            const auto& points = std::get<std::vector<DevicePoint>>(item);
            std::vector<uint8_t> bytes;
            for (const DevicePoint& p : points)
                for (uint16_t w : {p.x, p.y}) {
                    bytes.push_back(uint8_t(w));
                    bytes.push_back(uint8_t(w >> 8));
                }
            held.push_back(ctx.machine.heap.allocate(uint32_t(bytes.size())));
            room = room && !held.back().is_null();
            if (!held.back().is_null()) ctx.machine.memory.write_bytes(held.back(), bytes);
            args.emplace_back(uint16_t(points.size()));
            args.emplace_back(held.back());
        }
    }
    const int16_t result = room ? send_device_command(ctx, slot, 0, c.format, args) : device_format_error;
    for (machine::FarPtr p : held)
        if (!p.is_null()) ctx.machine.heap.free(p);
    return result;
}

}  // namespace

std::vector<DeviceCommand> chart_commands(const ChartPicture& chart, const std::array<uint16_t, 16>& colour_numbers,
                                          std::string_view file) {
    Commands c;
    c.add(0x0F01, "%h%d%d%d%d%s",
          {uint16_t(0), uint16_t(0), uint16_t(device_page_width), uint16_t(device_page_height), std::string(file)});
    std::vector<DeviceItem> palette;
    std::string format = "%h";
    for (uint16_t n : colour_numbers) {
        palette.emplace_back(n);
        format += "%d";
    }
    c.add(0x0F02, format, std::move(palette));
    for (const ChartShape& shape : chart.shapes) std::visit(c, shape);
    return std::move(c.list);
}

int16_t send_chart(OutputContext& ctx, uint16_t slot, const ChartPicture& chart,
                   const std::array<uint16_t, 16>& colour_numbers, std::string_view file) {
    int16_t result = 0;
    for (const DeviceCommand& c : chart_commands(chart, colour_numbers, file)) {
        const int16_t r = send(ctx, slot, c);
        if (r != 0 && result == 0) result = r;
        if (r != 0 && c.command == 0x0F01) break;  // no picture open: nothing to draw on
    }
    const int16_t closed = close_device(ctx, slot);
    return result != 0 ? result : closed;
}

}  // namespace vrx
