// A chart as drawing: lines, filled shapes, pie slices and texts on a 4:3
// page, in palette entries, in the order they are drawn. The device
// interface takes them as they are; nothing here knows a device.
//
// The page is 4000 by 3000 units, x to the right and y up from its lower
// left corner. Angles of texts are degrees counter-clockwise from the x
// direction; a pie slice runs clockwise from its start, both in degrees
// from twelve o'clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vrx {

inline constexpr double page_width = 4000, page_height = 3000;

struct ChartPoint {
    double x = 0, y = 0;
};

// What a shape is on the chart, for whoever must tell the parts apart.
enum class ChartRole : uint8_t { title, axis, grid, tick_label, category_label, axis_title, bar, line, marker, area,
                                 slice, legend };

struct ChartPolyline {
    std::vector<ChartPoint> points;
    uint16_t colour = 0;  // palette entry
    double width = 1;
    ChartRole role = ChartRole::line;
};

struct ChartPolygon {  // filled
    std::vector<ChartPoint> points;
    uint16_t colour = 0;
    ChartRole role = ChartRole::area;
};

struct ChartRectangle {  // filled; low is the lower left corner
    ChartPoint low, high;
    uint16_t colour = 0;
    ChartRole role = ChartRole::bar;
};

struct ChartSlice {  // filled
    ChartPoint centre;
    double radius = 0;
    double start = 0, sweep = 0;  // degrees clockwise from twelve o'clock
    uint16_t colour = 0;
    ChartRole role = ChartRole::slice;
};

enum class TextAlign : uint8_t { left, centre, right };  // where `at` is along the text
enum class TextBase : uint8_t { bottom, middle, top };   // where `at` is across it

struct ChartText {
    ChartPoint at;
    std::string text;
    double height = 60;
    TextAlign align = TextAlign::left;
    TextBase base = TextBase::bottom;
    double angle = 0;
    uint16_t colour = 0;
    ChartRole role = ChartRole::title;
};

using ChartShape = std::variant<ChartPolyline, ChartPolygon, ChartRectangle, ChartSlice, ChartText>;

struct ChartPicture {
    std::vector<ChartShape> shapes;
};

// The width of a text as the pictures' sans serif face draws it, where it
// is widest: cairo's (vrx-export, Output, the screen) or the office
// suite's, which sets the same face larger at the same height of a
// capital; so texts the layout sets apart stay apart on every device.
double text_width(std::string_view text, double height);

// The four corners of the room a text takes, in order around it.
std::array<ChartPoint, 4> text_box(const ChartText& text);

}  // namespace vrx
