// Line and block glyphs as lines and rectangles.
//
// A box glyph is four arms from the cell's centre to its edges, each none,
// single or double. A single arm is one line through the centre; a double
// arm is two lines two pixels either side of it. Where arms meet, each
// line stops at the line of the crossing arm that it would meet on the
// screen: in ╔ the outer lines meet at the outer corner and the inner ones
// at the inner corner; in ╠ the left line runs through and the right one
// is broken by the arm to the right.
#include "platform/frontend/svg_glyphs.h"

#include <array>

namespace vrx::machine {

namespace {

enum Arm : uint8_t { none = 0, single = 1, twin = 2 };

struct Arms {
    Arm up, down, left, right;
};

// 0xB3 to 0xDA, in order.
constexpr std::array<Arms, 0xDA - 0xB3 + 1> box_arms{{
    {single, single, none, none},     // B3 │
    {single, single, single, none},   // B4 ┤
    {single, single, twin, none},     // B5 ╡
    {twin, twin, single, none},       // B6 ╢
    {none, twin, single, none},       // B7 ╖
    {none, single, twin, none},       // B8 ╕
    {twin, twin, twin, none},         // B9 ╣
    {twin, twin, none, none},         // BA ║
    {none, twin, twin, none},         // BB ╗
    {twin, none, twin, none},         // BC ╝
    {twin, none, single, none},       // BD ╜
    {single, none, twin, none},       // BE ╛
    {none, single, single, none},     // BF ┐
    {single, none, none, single},     // C0 └
    {single, none, single, single},   // C1 ┴
    {none, single, single, single},   // C2 ┬
    {single, single, none, single},   // C3 ├
    {none, none, single, single},     // C4 ─
    {single, single, single, single}, // C5 ┼
    {single, single, none, twin},     // C6 ╞
    {twin, twin, none, single},       // C7 ╟
    {twin, none, none, twin},         // C8 ╚
    {none, twin, none, twin},         // C9 ╔
    {twin, none, twin, twin},         // CA ╩
    {none, twin, twin, twin},         // CB ╦
    {twin, twin, none, twin},         // CC ╠
    {none, none, twin, twin},         // CD ═
    {twin, twin, twin, twin},         // CE ╬
    {single, none, twin, twin},       // CF ╧
    {twin, none, single, single},     // D0 ╨
    {none, single, twin, twin},       // D1 ╤
    {none, twin, single, single},     // D2 ╥
    {twin, none, none, single},       // D3 ╙
    {single, none, none, twin},       // D4 ╘
    {none, single, none, twin},       // D5 ╒
    {none, twin, none, single},       // D6 ╓
    {twin, twin, single, single},     // D7 ╫
    {single, single, twin, twin},     // D8 ╪
    {single, none, single, none},     // D9 ┘
    {none, single, none, single},     // DA ┌
}};

constexpr int gap = 2;  // half the distance between a double arm's lines

// How far short of the centre a line of an arm stops (negative: past it).
// offset: the line's side of the arm's axis (-gap, 0, +gap); near and far:
// the crossing arms on that side and the other (for a single arm, either
// way round); opposite: the arm on the other side of the centre.
int stop_of(int offset, Arm near, Arm far, Arm opposite) {
    if (offset == 0) {
        if (opposite != none) return 0;                                       // runs through
        if (near != none && far != none) return (near == twin || far == twin) ? gap : 0;  // meets a through line
        Arm crossing = near != none ? near : far;
        return crossing == twin ? -gap : 0;                                  // reaches a corner's far line
    }
    if (near != none) return near == twin ? gap : 0;  // broken by the arm on its side
    return far == twin ? -gap : 0;                    // round the corner to the far line
}

std::string number(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

void line(std::string& out, double x1, double y1, double x2, double y2, const std::string& colour) {
    out += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" + number(y2) +
           "\" stroke=\"" + colour + "\"/>\n";
}

std::array<int, 2> offsets(Arm arm) { return arm == twin ? std::array<int, 2>{-gap, gap} : std::array<int, 2>{0, 0}; }

std::string box(const Arms& a, int x, int y, int width, int height, const std::string& colour) {
    std::string out;
    const double cx = x + width / 2.0, cy = y + height / 2.0;
    // A vertical line left of the axis (offset < 0) meets the left arm
    // first; a horizontal line above it, the up arm. sign: +1 for the arm
    // that starts at the top or left edge, -1 for the bottom or right.
    auto vertical = [&](Arm arm, Arm opposite, double edge, int sign) {
        if (arm == none) return;
        for (int o : offsets(arm)) {
            Arm near = o < 0 ? a.left : a.right, far = o < 0 ? a.right : a.left;
            line(out, cx + o, edge, cx + o, cy - sign * stop_of(o, near, far, opposite), colour);
            if (o == 0) break;
        }
    };
    auto horizontal = [&](Arm arm, Arm opposite, double edge, int sign) {
        if (arm == none) return;
        for (int o : offsets(arm)) {
            Arm near = o < 0 ? a.up : a.down, far = o < 0 ? a.down : a.up;
            line(out, edge, cy + o, cx - sign * stop_of(o, near, far, opposite), cy + o, colour);
            if (o == 0) break;
        }
    };
    vertical(a.up, a.down, y, 1);
    vertical(a.down, a.up, y + height, -1);
    horizontal(a.left, a.right, x, 1);
    horizontal(a.right, a.left, x + width, -1);
    return out;
}

std::string rect(int x, int y, int width, int height, const std::string& colour, const char* opacity = nullptr) {
    std::string out = "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                      std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" + colour + "\"";
    if (opacity) out += std::string(" fill-opacity=\"") + opacity + "\"";
    return out + "/>\n";
}

}  // namespace

bool drawn_as_shape(uint8_t code) { return code >= 0xB0 && code <= 0xDF; }

std::string glyph_shape(uint8_t code, int x, int y, int width, int height, const std::string& colour) {
    switch (code) {
        case 0xB0: return rect(x, y, width, height, colour, "0.25");  // ░
        case 0xB1: return rect(x, y, width, height, colour, "0.5");   // ▒
        case 0xB2: return rect(x, y, width, height, colour, "0.75");  // ▓
        case 0xDB: return rect(x, y, width, height, colour);          // █
        case 0xDC: return rect(x, y + height / 2, width, height - height / 2, colour);  // ▄
        case 0xDD: return rect(x, y, width / 2, height, colour);                        // ▌
        case 0xDE: return rect(x + width / 2, y, width - width / 2, height, colour);    // ▐
        case 0xDF: return rect(x, y, width, height / 2, colour);                        // ▀
        default: break;
    }
    if (code >= 0xB3 && code <= 0xDA) return box(box_arms[code - 0xB3], x, y, width, height, colour);
    return {};
}

}  // namespace vrx::machine
