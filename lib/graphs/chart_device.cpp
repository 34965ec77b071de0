// Each shape of the chart as the packets that draw it: its colour and
// style, then the shape, in the device's units (y upwards, as the chart's).
#include "lib/graphs/chart_device.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "lib/core/far_memory.h"
#include "lib/output/device_driver.h"
#include "lib/output/output_context.h"

namespace vrx {

namespace {

constexpr double scale = device_page_width / page_width;
constexpr uint16_t solid_fill = 1, solid_line = 1;
constexpr uint16_t align_left = 1, align_centre = 2, align_right = 3;
constexpr uint16_t base_top = 1, base_half = 3, base_bottom = 5;

uint16_t unit(double page) { return uint16_t(int16_t(std::lround(page * scale))); }

class ChartSender {
public:
    ChartSender(OutputContext& ctx, uint16_t slot) : ctx_(ctx), slot_(slot) {}

    // Every command: the first refusal is the result.
    template <class... Args>
    void send(std::string_view format, const Args&... args) {
        send_list(format, device_args(args...));
    }
    void send_list(std::string_view format, const std::vector<DeviceArg>& list) {
        const int16_t r = send_device_command(ctx_, slot_, 0, format, list);
        if (r != 0 && result_ == 0) result_ = r;
    }
    void send_string(uint16_t command, std::string_view text, std::string_view format,
                     std::vector<DeviceArg> before) {
        const machine::FarPtr far = dup_string(ctx_, text);
        if (far.is_null()) return fail();
        before.insert(before.begin(), DeviceArg{command});
        before.push_back(far);
        send_list(format, before);
        ctx_.machine.heap.free(far);
    }
    void send_points(uint16_t command, const std::vector<ChartPoint>& points) {
        std::vector<uint8_t> bytes;
        for (const ChartPoint& p : points)
            for (uint16_t w : {unit(p.x), unit(p.y)}) {
                bytes.push_back(uint8_t(w));
                bytes.push_back(uint8_t(w >> 8));
            }
        const machine::FarPtr far = ctx_.machine.heap.allocate(uint32_t(bytes.size()));
        if (far.is_null()) return fail();
        ctx_.machine.memory.write_bytes(far, bytes);
        send("%h%l%a", command, uint16_t(points.size()), far);
        ctx_.machine.heap.free(far);
    }
    void fail() {
        if (result_ == 0) result_ = device_format_error;
    }
    int16_t result() const { return result_; }

private:
    OutputContext& ctx_;
    uint16_t slot_;
    int16_t result_ = 0;
};

void draw(ChartSender& s, const ChartPolyline& l) {
    s.send("%h%d", uint16_t(0x0101), l.colour);
    s.send("%h%f", uint16_t(0x0102), l.width);
    s.send("%h%d", uint16_t(0x0103), solid_line);
    s.send_points(0x0201, l.points);
}

void fill(ChartSender& s, uint16_t colour) {
    s.send("%h%d", uint16_t(0x0104), colour);
    s.send("%h%d", uint16_t(0x0105), solid_fill);
}

void draw(ChartSender& s, const ChartPolygon& p) {
    fill(s, p.colour);
    s.send_points(0x0202, p.points);
}

void draw(ChartSender& s, const ChartRectangle& r) {
    fill(s, r.colour);
    s.send("%h%d%d%d%d", uint16_t(0x0203), unit(r.low.x), unit(r.low.y), unit(r.high.x), unit(r.high.y));
}

// The slice runs clockwise from its start; the device's counter-clockwise
// from its end to its start. A whole pie is a filled circle.
void draw(ChartSender& s, const ChartSlice& slice) {
    fill(s, slice.colour);
    const uint16_t x = unit(slice.centre.x), y = unit(slice.centre.y), r = unit(slice.radius);
    if (slice.sweep >= 360) return s.send("%h%d%d%d", uint16_t(0x0204), x, y, r);
    auto towards = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return std::pair{unit(slice.radius * std::sin(a)), unit(slice.radius * std::cos(a))};
    };
    const auto [sx, sy] = towards(slice.start + slice.sweep);
    const auto [ex, ey] = towards(slice.start);
    s.send("%h%d%d%d%d%d%d%d", uint16_t(0x0206), x, y, sx, sy, ex, ey, r);
}

// The device sets texts level: a text at an angle is drawn level at its
// point.
void draw(ChartSender& s, const ChartText& t) {
    if (t.text.empty()) return;
    s.send("%h%d", uint16_t(0x0106), t.colour);
    s.send("%h%d", uint16_t(0x0107), unit(t.height));
    const uint16_t across = t.align == TextAlign::left ? align_left : t.align == TextAlign::centre ? align_centre
                                                                                                 : align_right;
    const uint16_t up = t.base == TextBase::bottom ? base_bottom : t.base == TextBase::middle ? base_half : base_top;
    s.send("%h%d%d", uint16_t(0x0108), across, up);
    s.send_string(0x0207, t.text, "%h%d%d%s", device_args(unit(t.at.x), unit(t.at.y)));
}

}  // namespace

int16_t send_chart(OutputContext& ctx, uint16_t slot, const ChartPicture& chart,
                   const std::array<uint16_t, 16>& colour_numbers, std::string_view file) {
    ChartSender s(ctx, slot);
    s.send_string(0x0F01, file, "%h%d%d%d%d%s",
                  device_args(0, 0, uint16_t(device_page_width), uint16_t(device_page_height)));
    if (s.result() == 0) {
        std::vector<DeviceArg> palette{DeviceArg{uint16_t(0x0F02)}};
        for (uint16_t n : colour_numbers) palette.emplace_back(n);
        s.send_list("%h%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d", palette);
        for (const ChartShape& shape : chart.shapes) std::visit([&s](const auto& one) { draw(s, one); }, shape);
    }
    const int16_t closed = close_device(ctx, slot);
    return s.result() != 0 ? s.result() : closed;
}

}  // namespace vrx
