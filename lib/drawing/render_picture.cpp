// Draws a picture's elements in order, keeping the attributes each sets
// until the next of its kind, as the metafile's defaults begin them.
#include "lib/drawing/render_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "platform/frontend/cp437.h"

namespace vrx::drawing {

namespace {

using namespace vrx::drivers;

// Where a point of the picture's page lands on the surface.
struct Mapping {
    double scale = 1, x0 = 0, y0 = 0;
    double sx = 1, sy = -1;  // the picture's axes on the surface
    double x(double vx) const { return x0 + vx * sx * scale; }
    double y(double vy) const { return y0 + vy * sy * scale; }
    double length(double v) const { return std::abs(v) * scale; }
};

Mapping fit(const Picture& p, double x, double y, double width, double height) {
    double w = double(p.upper_right.x) - p.lower_left.x, h = double(p.upper_right.y) - p.lower_left.y;
    Mapping m;
    if (w == 0 || h == 0) return m;
    m.scale = std::min(width / std::abs(w), height / std::abs(h));
    // The lower left corner shows at the bottom left, whichever way the
    // page's coordinates run.
    m.sx = w > 0 ? 1 : -1;
    m.sy = h > 0 ? -1 : 1;
    double fitted_w = std::abs(w) * m.scale, fitted_h = std::abs(h) * m.scale;
    double left = x + (width - fitted_w) / 2, top = y + (height - fitted_h) / 2;
    m.x0 = left - p.lower_left.x * m.sx * m.scale;
    m.y0 = top + fitted_h - p.lower_left.y * m.sy * m.scale;
    return m;
}

// The attributes in force, beginning as the metafile's defaults do.
struct Attributes {
    uint8_t line_colour = 1, fill_colour = 1, text_colour = 1;
    double line_width = 1;
    LineStyle line_style = LineStyle::solid;
    Interior interior = Interior::hollow;
    double character_height = 0;  // set from the page when the drawing starts
    TextAlignment alignment;
    int16_t font = 1;
    int16_t angle = 0;  // degrees counter-clockwise on the page
};

class Painter {
public:
    // texts: where the texts go instead of being drawn, when not null.
    Painter(cairo_t* cr, const Picture& p, Mapping m, std::vector<PlacedText>* texts = nullptr)
        : cr_(cr), picture_(p), m_(m), texts_(texts) {
        double w = std::abs(double(p.upper_right.x) - p.lower_left.x);
        nominal_line_ = std::max(0.5, m.length(w / 1000));
        a_.character_height = std::abs(double(p.upper_right.y) - p.lower_left.y) / 100;
    }

    void background(double x, double y, double width, double height) {
        set_colour(0);
        cairo_rectangle(cr_, x, y, width, height);
        cairo_fill(cr_);
    }

    void draw(const Element& element) {
        std::visit([&](const auto& e) { draw_one(e); }, element);
    }

private:
    // An index past the colour table: the background for 0, else the
    // metafile's default foreground (black on a white page).
    void set_colour(uint8_t index) {
        Colour c = index < picture_.colours.size() ? picture_.colours[index]
                   : index == 0                    ? Colour{255, 255, 255}
                                                   : Colour{0, 0, 0};
        cairo_set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    }

    void draw_one(const LineColour& e) { a_.line_colour = e.index; }
    void draw_one(const LineWidth& e) { a_.line_width = std::clamp(e.width, 0.0, 100.0); }
    void draw_one(const LineType& e) { a_.line_style = e.style; }
    void draw_one(const FillColour& e) { a_.fill_colour = e.index; }
    void draw_one(const InteriorStyle& e) { a_.interior = e.style; }
    void draw_one(const TextColour& e) { a_.text_colour = e.index; }
    void draw_one(const CharacterHeight& e) { a_.character_height = std::abs(double(e.height)); }
    void draw_one(const TextAlignment& e) { a_.alignment = e; }
    void draw_one(const TextFont& e) { a_.font = e.index; }
    void draw_one(const TextAngle& e) { a_.angle = e.degrees; }

    void path(const std::vector<Point>& points) {
        cairo_new_path(cr_);
        for (Point p : points) cairo_line_to(cr_, m_.x(p.x), m_.y(p.y));
    }

    void stroke_line() {
        double width = nominal_line_ * std::max(a_.line_width, 0.1);
        cairo_set_line_width(cr_, width);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
        double d = width * 4, g = width * 2, o = width;
        switch (a_.line_style) {
        case LineStyle::dash: { double v[] = {d, g}; cairo_set_dash(cr_, v, 2, 0); break; }
        case LineStyle::dot: { double v[] = {o, g}; cairo_set_dash(cr_, v, 2, 0); break; }
        case LineStyle::dash_dot: { double v[] = {d, g, o, g}; cairo_set_dash(cr_, v, 4, 0); break; }
        case LineStyle::dash_dot_dot: { double v[] = {d, g, o, g, o, g}; cairo_set_dash(cr_, v, 6, 0); break; }
        default: cairo_set_dash(cr_, nullptr, 0, 0); break;
        }
        set_colour(a_.line_colour);
        cairo_stroke(cr_);
        cairo_set_dash(cr_, nullptr, 0, 0);
    }

    // A closed area as the interior style says: filled, outlined in the
    // fill colour (hollow), or not drawn (empty).
    void fill_area() {
        cairo_close_path(cr_);
        if (a_.interior == Interior::empty) {
            cairo_new_path(cr_);
            return;
        }
        set_colour(a_.fill_colour);
        if (a_.interior == Interior::hollow) {
            cairo_set_line_width(cr_, nominal_line_);
            cairo_stroke(cr_);
        } else {
            cairo_fill(cr_);
        }
    }

    void draw_one(const Polyline& e) {
        path(e.points);
        stroke_line();
    }
    void draw_one(const Polygon& e) {
        path(e.points);
        fill_area();
    }
    void draw_one(const Rectangle& e) {
        path({e.corner, {e.opposite.x, e.corner.y}, e.opposite, {e.corner.x, e.opposite.y}});
        fill_area();
    }
    void draw_one(const Circle& e) {
        cairo_new_path(cr_);
        cairo_arc(cr_, m_.x(e.centre.x), m_.y(e.centre.y), m_.length(e.radius), 0, 2 * M_PI);
        fill_area();
    }

    // Directions on the surface, and the arc from start to end that runs
    // counter-clockwise on the picture's page.
    void arc_path(Point c, Point start, Point end, int16_t radius) {
        double a0 = std::atan2(start.y * m_.sy, start.x * m_.sx);
        double a1 = std::atan2(end.y * m_.sy, end.x * m_.sx);
        bool mirrored = (m_.sx > 0) != (m_.sy < 0);
        if (mirrored)
            cairo_arc(cr_, m_.x(c.x), m_.y(c.y), m_.length(radius), a0, a1);
        else
            cairo_arc_negative(cr_, m_.x(c.x), m_.y(c.y), m_.length(radius), a0, a1);
    }
    void draw_one(const Arc& e) {
        cairo_new_path(cr_);
        arc_path(e.centre, e.start, e.end, e.radius);
        stroke_line();
    }
    void draw_one(const Pie& e) {
        cairo_new_path(cr_);
        cairo_move_to(cr_, m_.x(e.centre.x), m_.y(e.centre.y));
        arc_path(e.centre, e.start, e.end, e.radius);
        fill_area();
    }

    // The font list's names, as the system's fonts are called, to the
    // faces every cairo has.
    const char* face() const {
        std::string name;
        if (a_.font >= 1 && size_t(a_.font) <= picture_.fonts.size()) name = picture_.fonts[size_t(a_.font - 1)];
        for (char& c : name) c = char(std::toupper(uint8_t(c)));
        if (name.find("COUR") != std::string::npos || name.find("MONO") != std::string::npos) return "Monospace";
        if (name.find("DUTCH") != std::string::npos || name.find("ROMAN") != std::string::npos ||
            name.find("SERIF") != std::string::npos)
            return "Serif";
        return "Sans";
    }

    void draw_one(const Text& e) {
        if (e.text.empty()) return;
        std::string utf8 = machine::cp437_to_utf8(e.text);
        cairo_select_font_face(cr_, face(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        // The character height is that of a capital; a face's capitals
        // are about 0.72 of its size.
        double size = std::max(m_.length(a_.character_height) / 0.72, 0.5);
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t te;
        cairo_text_extents(cr_, utf8.c_str(), &te);
        cairo_font_extents_t fe;
        cairo_font_extents(cr_, &fe);
        // The start of the line from the text's point, along the line and
        // down across it, as the alignment puts it.
        double along = 0, down = 0;
        switch (a_.alignment.horizontal) {
        case HorizontalAlign::centre: along = -te.x_advance / 2; break;
        case HorizontalAlign::right: along = -te.x_advance; break;
        default: break;
        }
        double cap = size * 0.72;
        switch (a_.alignment.vertical) {
        case VerticalAlign::top: down = fe.ascent; break;
        case VerticalAlign::cap: down = cap; break;
        case VerticalAlign::half: down = cap / 2; break;
        case VerticalAlign::bottom: down = -fe.descent; break;
        default: break;
        }
        // The text turns about its point, its alignment turning with it.
        const double turn = surface_turn(), c = std::cos(turn), s = std::sin(turn);
        const double x = m_.x(e.at.x) + along * c - down * s, y = m_.y(e.at.y) + along * s + down * c;
        if (texts_) {
            texts_->push_back(PlacedText{x, y, cap, a_.text_colour, e.text, -turn * 180 / M_PI, te.x_advance});
            return;
        }
        set_colour(a_.text_colour);
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        cairo_rotate(cr_, turn);
        cairo_move_to(cr_, 0, 0);
        cairo_show_text(cr_, utf8.c_str());
        cairo_new_path(cr_);
        cairo_restore(cr_);
    }

    // The text's angle on the surface, in cairo's sense (clockwise, as its
    // y runs down): the page's direction of the base line as it lands.
    double surface_turn() const {
        if (a_.angle == 0) return 0;
        const double a = a_.angle * M_PI / 180;
        return std::atan2(std::sin(a) * m_.sy, std::cos(a) * m_.sx);
    }

    cairo_t* cr_;
    const Picture& picture_;
    Mapping m_;
    std::vector<PlacedText>* texts_;
    Attributes a_;
    double nominal_line_ = 1;
};

}  // namespace

void render_picture(cairo_t* cr, const Picture& picture, double x, double y, double width, double height,
                    bool with_texts) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    std::vector<PlacedText> texts;
    Painter painter(cr, picture, fit(picture, x, y, width, height), with_texts ? nullptr : &texts);
    painter.background(x, y, width, height);
    for (const Element& e : picture.elements) painter.draw(e);
    cairo_restore(cr);
}

std::vector<PlacedText> placed_texts(const Picture& picture, double x, double y, double width,
                                     double height) {
    // The texts are measured in their faces, so a surface is needed even
    // though nothing is drawn on it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    std::vector<PlacedText> texts;
    Painter painter(cr, picture, fit(picture, x, y, width, height), &texts);
    for (const Element& e : picture.elements) painter.draw(e);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return texts;
}

}  // namespace vrx::drawing
