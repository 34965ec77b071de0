// Reads a binary metafile back into a picture: the elements one by one,
// each checked against its place in the file and its parameters against
// its kind. Design: split_element() cuts the bytes into elements (header,
// long form, partitions, padding); read_cgm() walks them through the
// file's parts (descriptor, picture descriptor, body) and Parameters
// decodes one element's values, failing on any that run past its end.
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "platform/drivers/cgm.h"
#include "platform/drivers/cgm_format.h"

namespace vrx::drivers {

namespace {

struct RawElement {
    cgm::ElementCode code;
    std::vector<uint8_t> parameters;
};

class Bytes {
public:
    explicit Bytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool at_end() const { return at_ >= bytes_.size(); }
    std::optional<uint16_t> word() {
        if (bytes_.size() - at_ < 2) return std::nullopt;
        uint16_t w = uint16_t(bytes_[at_] << 8 | bytes_[at_ + 1]);
        at_ += 2;
        return w;
    }
    bool take(size_t count, std::vector<uint8_t>& into) {
        if (bytes_.size() - at_ < count) return false;
        into.insert(into.end(), bytes_.begin() + long(at_), bytes_.begin() + long(at_ + count));
        at_ += count;
        return true;
    }
    // The pad byte after an odd length; a file may end without it.
    void skip_pad(size_t length) {
        if (length % 2 && !at_end()) ++at_;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// The next element, or nothing when the bytes end inside it.
std::optional<RawElement> split_element(Bytes& in) {
    std::optional<uint16_t> head = in.word();
    if (!head) return std::nullopt;
    RawElement e{{uint8_t(*head >> 12), uint8_t(*head >> 5 & 0x7F)}, {}};
    uint16_t length = *head & 0x1F;
    if (length != cgm::long_form) {
        if (!in.take(length, e.parameters)) return std::nullopt;
        in.skip_pad(length);
        return e;
    }
    for (;;) {
        std::optional<uint16_t> part = in.word();
        if (!part) return std::nullopt;
        uint16_t part_length = *part & 0x7FFF;
        if (!in.take(part_length, e.parameters)) return std::nullopt;
        in.skip_pad(part_length);
        if (!(*part & cgm::more_partitions)) return e;
    }
}

class Parameters {
public:
    explicit Parameters(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    size_t left() const { return ok_ ? bytes_.size() - at_ : 0; }

    int16_t integer() {
        if (!need(2)) return 0;
        int16_t value = int16_t(bytes_[at_] << 8 | bytes_[at_ + 1]);
        at_ += 2;
        return value;
    }
    Point point() {
        int16_t x = integer();
        return Point{x, integer()};
    }
    uint8_t colour_index() { return need(1) ? bytes_[at_++] : 0; }
    Colour colour() {
        if (!need(3)) return {};
        Colour c{bytes_[at_], bytes_[at_ + 1], bytes_[at_ + 2]};
        at_ += 3;
        return c;
    }
    double real() {
        int16_t whole = integer();
        uint16_t fraction = uint16_t(integer());
        return whole + fraction / 65536.0;
    }
    std::string string() {
        size_t length = colour_index();
        if (length == cgm::long_string) {
            uint16_t word = uint16_t(integer());
            // A string continued in further pieces is no string this
            // system writes.
            if (word & 0x8000) ok_ = false;
            length = word & 0x7FFF;
        }
        if (!need(length)) return {};
        std::string text(bytes_.begin() + long(at_), bytes_.begin() + long(at_ + length));
        at_ += length;
        return text;
    }
    std::vector<Point> points() {
        std::vector<Point> list;
        if (left() % 4) ok_ = false;
        while (ok_ && left() >= 4) list.push_back(point());
        return list;
    }

private:
    bool need(size_t count) {
        if (!ok_ || bytes_.size() - at_ < count) ok_ = false;
        return ok_;
    }
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

// Where in the file an element stands.
enum class Part { descriptor, picture_descriptor, body, after_picture };

class Reader {
public:
    // Without a VDC EXTENT the page is the metafile's default one.
    Reader() { picture_.upper_right = Point{32767, 32767}; }

    CgmRead run(std::span<const uint8_t> bytes) {
        Bytes in(bytes);
        std::optional<RawElement> first = split_element(in);
        if (!first || first->code != cgm::begin_metafile) return fail("not a metafile");
        Parameters name(first->parameters);
        picture_.name = name.string();
        if (!name.ok()) return fail("its name is damaged");
        for (;;) {
            std::optional<RawElement> e = split_element(in);
            if (!e) return fail("it is cut short");
            if (e->code == cgm::end_metafile) break;
            if (!take(*e)) return fail(error_.empty() ? cgm::element_name(e->code) + " is damaged" : error_);
        }
        if (part_ == Part::descriptor) return fail("it holds no picture");
        if (part_ != Part::after_picture) return fail("its picture has no end");
        return CgmRead{std::move(picture_), {}};
    }

private:
    CgmRead fail(std::string why) { return CgmRead{std::nullopt, std::move(why)}; }

    bool refuse(std::string why) {
        error_ = std::move(why);
        return false;
    }

    // One element in its place; false when it does not belong there, or
    // its parameters do not fit it.
    bool take(const RawElement& e) {
        Parameters p(e.parameters);
        switch (part_) {
        case Part::descriptor: return take_descriptor(e, p);
        case Part::picture_descriptor: return take_picture_descriptor(e, p);
        case Part::body: return take_body(e, p);
        case Part::after_picture:
            if (e.code == cgm::begin_picture) return refuse("it holds more than one picture");
            return refuse(cgm::element_name(e.code) + " stands after the picture");
        }
        return false;
    }

    // A precision or mode this system never writes is refused: the
    // parameters after it would be read wrong.
    bool expect(Parameters& p, std::initializer_list<int16_t> values) {
        for (int16_t v : values)
            if (p.integer() != v) return p.ok() ? refuse("it uses a precision or mode this system does not read") : false;
        return p.ok();
    }

    bool take_descriptor(const RawElement& e, Parameters& p) {
        const cgm::ElementCode c = e.code;
        if (c == cgm::begin_picture) {
            p.string();  // the picture's own name: the metafile's is kept
            part_ = Part::picture_descriptor;
            return p.ok() && p.left() == 0;
        }
        if (c == cgm::metafile_version) {
            int16_t v = p.integer();
            return p.ok() && (v >= 1 || refuse("its version is below one"));
        }
        if (c == cgm::metafile_description) {
            picture_.description = p.string();
            return p.ok();
        }
        if (c == cgm::font_list) {
            picture_.fonts.clear();
            while (p.ok() && p.left() > 0) picture_.fonts.push_back(p.string());
            return p.ok();
        }
        if (c == cgm::vdc_type) return expect(p, {0});  // integer coordinates
        if (c == cgm::integer_precision || c == cgm::index_precision) return expect(p, {16});
        if (c == cgm::real_precision) return expect(p, {1, 16, 16});
        if (c == cgm::colour_precision || c == cgm::colour_index_precision) return expect(p, {8});
        if (c == cgm::metafile_defaults_replacement)
            return refuse("it replaces the defaults, which this system does not read");
        return c.element_class == 1 || refuse(cgm::element_name(c) + " stands before the picture");
    }

    bool take_picture_descriptor(const RawElement& e, Parameters& p) {
        const cgm::ElementCode c = e.code;
        if (c == cgm::begin_picture_body) {
            part_ = Part::body;
            return true;
        }
        if (c == cgm::colour_selection_mode) return expect(p, {cgm::indexed_colour});
        if (c == cgm::line_width_specification_mode) return expect(p, {1});
        if (c == cgm::vdc_extent) {
            picture_.lower_left = p.point();
            picture_.upper_right = p.point();
            if (p.ok() && (picture_.lower_left.x == picture_.upper_right.x ||
                           picture_.lower_left.y == picture_.upper_right.y))
                return refuse("its page has no area");
            return p.ok();
        }
        if (c.element_class == 2) return true;
        return refuse(cgm::element_name(c) + " stands in the picture's descriptor");
    }

    bool take_body(const RawElement& e, Parameters& p) {
        const cgm::ElementCode c = e.code;
        if (c == cgm::end_picture) {
            part_ = Part::after_picture;
            return true;
        }
        if (c.element_class == 0 || c.element_class == 1 || c.element_class == 2)
            return refuse(cgm::element_name(c) + " stands in the picture's body");
        if (c == cgm::colour_table) return take_colour_table(p);
        if (c == cgm::vdc_integer_precision) return expect(p, {16});
        if (c == cgm::clip_rectangle) return take_clip_rectangle(p);
        std::optional<Element> element = body_element(c, p);
        if (!p.ok()) return false;
        if (element) picture_.elements.push_back(std::move(*element));
        return true;
    }

    // A clip rectangle before anything is drawn is the page, which the
    // extent holds with room to spare; a later one limits a part of the
    // drawing, which this system draws whole.
    bool take_clip_rectangle(Parameters& p) {
        const Point low = p.point(), high = p.point();
        if (!p.ok() || p.left() != 0) return false;
        if (!picture_.elements.empty()) return true;
        if (low.x == high.x || low.y == high.y) return refuse("its page has no area");
        picture_.lower_left = low;
        picture_.upper_right = high;
        return true;
    }

    bool take_colour_table(Parameters& p) {
        size_t start = p.colour_index();
        if (!p.ok() || p.left() % 3) return false;
        while (p.left() > 0) {
            if (start > 255) return refuse("its colour table runs past the last index");
            if (picture_.colours.size() <= start) picture_.colours.resize(start + 1);
            picture_.colours[start++] = p.colour();
        }
        return true;
    }

    // The element the code stands for, or nothing for one this system does
    // not draw; p.ok() is false when the parameters do not fit.
    static std::optional<Element> body_element(cgm::ElementCode c, Parameters& p) {
        if (c == cgm::line_colour) return LineColour{p.colour_index()};
        if (c == cgm::line_width) return LineWidth{p.real()};
        if (c == cgm::line_type) return LineType{LineStyle(p.integer())};
        if (c == cgm::fill_colour) return FillColour{p.colour_index()};
        if (c == cgm::interior_style) return InteriorStyle{Interior(p.integer())};
        if (c == cgm::text_colour) return TextColour{p.colour_index()};
        if (c == cgm::character_height) return CharacterHeight{p.integer()};
        if (c == cgm::text_font_index) return TextFont{p.integer()};
        if (c == cgm::character_orientation) return text_angle(p);
        if (c == cgm::text_alignment) {
            TextAlignment a{HorizontalAlign(p.integer()), VerticalAlign(p.integer())};
            p.real();
            p.real();
            return a;
        }
        if (c == cgm::polyline) return at_least(Polyline{p.points()}, 2, p);
        if (c == cgm::polygon) return at_least(Polygon{p.points()}, 3, p);
        if (c == cgm::rectangle) {
            Point a = p.point();
            return Rectangle{a, p.point()};
        }
        if (c == cgm::circle) {
            Point centre = p.point();
            return Circle{centre, p.integer()};
        }
        if (c == cgm::circular_arc_centre || c == cgm::circular_arc_centre_close) {
            Point centre = p.point(), start = p.point(), end = p.point();
            int16_t radius = p.integer();
            if (c == cgm::circular_arc_centre) return Arc{centre, start, end, radius};
            // A chord (closure 1) is no slice: passed over.
            if (p.integer() != cgm::pie_closure) return std::nullopt;
            return Pie{centre, start, end, radius};
        }
        if (c == cgm::text) {
            Point at = p.point();
            p.integer();  // final or not: each text is drawn where it stands
            return Text{at, p.string()};
        }
        return std::nullopt;
    }

    // The base vector's direction in whole degrees; a vector of no length
    // points nowhere.
    static std::optional<Element> text_angle(Parameters& p) {
        const Point up = p.point(), base = p.point();
        if ((up.x == 0 && up.y == 0) || (base.x == 0 && base.y == 0)) p.fail();
        if (!p.ok()) return std::nullopt;
        long degrees = std::lround(std::atan2(double(base.y), double(base.x)) * 180 / std::numbers::pi);
        return TextAngle{int16_t((degrees % 360 + 360) % 360)};
    }

    template <class T>
    static std::optional<Element> at_least(T shape, size_t count, Parameters& p) {
        if (shape.points.size() < count) p.fail();
        return shape;
    }

    Picture picture_;
    Part part_ = Part::descriptor;
    std::string error_;
};

}  // namespace

CgmRead read_cgm(std::span<const uint8_t> bytes) { return Reader().run(bytes); }

}  // namespace vrx::drivers
