// A picture as the machine's graphics drivers hold it: the page (its
// extent in device coordinates), the colour table, the font list, and the
// elements in drawing order, each attribute in force until the next one of
// its kind. The metafile writer and reader turn it into bytes and back; the
// device interface builds it from command packets.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vrx::drivers {

// A point of the page: x to the right, y upwards, 16-bit device units.
struct Point {
    int16_t x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Colour&) const = default;
};

// Line types as the metafile numbers them.
enum class LineStyle : int16_t { solid = 1, dash = 2, dot = 3, dash_dot = 4, dash_dot_dot = 5 };
// How a polygon, rectangle, circle or pie is filled.
enum class Interior : int16_t { hollow = 0, solid = 1, empty = 4 };
enum class HorizontalAlign : int16_t { normal = 0, left = 1, centre = 2, right = 3 };
enum class VerticalAlign : int16_t { normal = 0, top = 1, cap = 2, half = 3, base = 4, bottom = 5 };

// Colours are indices into the picture's colour table.
struct LineColour { uint8_t index = 0; bool operator==(const LineColour&) const = default; };
// In multiples of the device's thinnest line.
struct LineWidth { double width = 1; bool operator==(const LineWidth&) const = default; };
struct LineType { LineStyle style = LineStyle::solid; bool operator==(const LineType&) const = default; };
struct FillColour { uint8_t index = 0; bool operator==(const FillColour&) const = default; };
struct InteriorStyle { Interior style = Interior::hollow; bool operator==(const InteriorStyle&) const = default; };
struct TextColour { uint8_t index = 0; bool operator==(const TextColour&) const = default; };
struct CharacterHeight { int16_t height = 1; bool operator==(const CharacterHeight&) const = default; };
struct TextAlignment {
    HorizontalAlign horizontal = HorizontalAlign::normal;
    VerticalAlign vertical = VerticalAlign::normal;
    bool operator==(const TextAlignment&) const = default;
};
// From 1: the first font of the picture's font list.
struct TextFont { int16_t index = 1; bool operator==(const TextFont&) const = default; };
// The direction of a text's base line, in whole degrees counter-clockwise
// from level, 0 to 359; the text turns about its point.
struct TextAngle { int16_t degrees = 0; bool operator==(const TextAngle&) const = default; };

struct Polyline { std::vector<Point> points; bool operator==(const Polyline&) const = default; };
struct Polygon { std::vector<Point> points; bool operator==(const Polygon&) const = default; };
struct Rectangle { Point corner, opposite; bool operator==(const Rectangle&) const = default; };
struct Circle { Point centre; int16_t radius = 0; bool operator==(const Circle&) const = default; };
// An arc of a circle, counter-clockwise from the direction of start to that
// of end (vectors from the centre; only their directions count).
struct Arc {
    Point centre, start, end;
    int16_t radius = 0;
    bool operator==(const Arc&) const = default;
};
// The same arc closed through the centre: a slice of a pie, filled.
struct Pie {
    Point centre, start, end;
    int16_t radius = 0;
    bool operator==(const Pie&) const = default;
};
struct Text { Point at; std::string text; bool operator==(const Text&) const = default; };

using Element = std::variant<LineColour, LineWidth, LineType, FillColour, InteriorStyle, TextColour,
                             CharacterHeight, TextAlignment, TextFont, TextAngle, Polyline, Polygon, Rectangle,
                             Circle, Arc, Pie, Text>;

struct Picture {
    std::string name;         // the metafile's name
    std::string description;  // who made it, and from what
    std::vector<std::string> fonts;
    Point lower_left{0, 0};
    Point upper_right{8000, 6000};  // a 4:3 page
    std::vector<Colour> colours;    // index 0 is the background
    std::vector<Element> elements;
    bool operator==(const Picture&) const = default;
};

}  // namespace vrx::drivers
