// Writes a picture as a binary metafile, element by element.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <type_traits>
#include <utility>

#include "platform/drivers/cgm.h"
#include "platform/drivers/cgm_format.h"

namespace vrx::drivers {

namespace {

// One element's parameters, collected before its header is known.
class Parameters {
public:
    // The high byte goes first. The cast to uint16_t makes the shift bring in zeros, so -2 is
    // stored as FF FE.
    void integer(int16_t value) {
        bytes_.push_back(uint8_t(uint16_t(value) >> 8));
        bytes_.push_back(uint8_t(value));
    }
    void point(Point p) { integer(p.x); integer(p.y); }
    void colour_index(uint8_t index) { bytes_.push_back(index); }
    void colour(Colour c) { bytes_.insert(bytes_.end(), {c.r, c.g, c.b}); }
    // Fixed point: the whole part rounded down, then the fraction of 65536;
    // a value past the whole part's range stands at its end.
    void real(double value) {
        // The limits are those of a signed 32-bit count of 1/65536 units. NaN is turned into 0
        // before the clamp, because it would pass through the clamp and converting it to int64_t
        // is undefined.
        double limit = 32768.0 * 65536.0;
        double scaled = std::isnan(value) ? 0 : std::clamp(std::round(value * 65536.0), -limit, limit - 1);
        int64_t units = int64_t(scaled);
        // The arithmetic shift rounds towards minus infinity, which keeps the fraction positive.
        // For -0.25 the units are -16384: the whole part is -1 and the fraction 0xC000, which is
        // 49152/65536, so -1 + 0.75 gives the value back.
        integer(int16_t(units >> 16));
        integer(int16_t(uint16_t(units & 0xFFFF)));
    }
    void string(const std::string& text) {
        // The count must fit a positive int16_t, so text past 32767 bytes is cut off.
        size_t length = std::min<size_t>(text.size(), 0x7FFF);
        // A short string has its count in one byte. From cgm::long_string upwards that byte is
        // only a marker, and the real count follows as a 16-bit integer.
        if (length < cgm::long_string) {
            bytes_.push_back(uint8_t(length));
        } else {
            bytes_.push_back(cgm::long_string);
            integer(int16_t(length));
        }
        bytes_.insert(bytes_.end(), text.begin(), text.begin() + long(length));
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

class Writer {
public:
    // The header word holds the class from bit 12, the id from bit 5 and the parameter length in
    // the low five bits. A length of cgm::long_form or more is replaced there by that value
    // itself, and the true lengths then stand in front of each partition.
    void element(cgm::ElementCode code, const Parameters& p = {}) {
        const std::vector<uint8_t>& bytes = p.bytes();
        uint16_t head = uint16_t(code.element_class << 12 | code.id << 5);
        if (bytes.size() < cgm::long_form) {
            word(uint16_t(head | bytes.size()));
            out_.insert(out_.end(), bytes.begin(), bytes.end());
        } else {
            word(uint16_t(head | cgm::long_form));
            size_t at = 0;
            do {
                size_t part = std::min<size_t>(bytes.size() - at, cgm::max_partition);
                // Tells whether bytes remain after this partition. The flag in the length word
                // makes a reader look for another length word after the data, so the last
                // partition must go without it.
                bool more = at + part < bytes.size();
                word(uint16_t(part | (more ? cgm::more_partitions : 0)));
                out_.insert(out_.end(), bytes.begin() + long(at), bytes.begin() + long(at + part));
                at += part;
            } while (at < bytes.size());
        }
        // The pad byte is not counted in any length. It keeps the output at an even size after
        // each element, so that the next header starts on a 16-bit boundary.
        if (bytes.size() % 2) out_.push_back(0);
    }
    // Empties the writer by moving its buffer out, so this is the last call made on it.
    std::vector<uint8_t> take() { return std::move(out_); }

private:
    void word(uint16_t w) {
        out_.push_back(uint8_t(w >> 8));
        out_.push_back(uint8_t(w));
    }
    std::vector<uint8_t> out_;
};

Parameters one_integer(int16_t value) {
    Parameters p;
    p.integer(value);
    return p;
}

Parameters one_index(uint8_t index) {
    Parameters p;
    p.colour_index(index);
    return p;
}

// No point count is written: a reader gets it from the element's length, at four bytes a point.
Parameters points(const std::vector<Point>& list) {
    Parameters p;
    for (Point point : list) p.point(point);
    return p;
}

Parameters arc(Point centre, Point start, Point end, int16_t radius) {
    Parameters p;
    p.point(centre);
    p.point(start);
    p.point(end);
    p.integer(radius);
    return p;
}

// The up vector a quarter turn counter-clockwise from the base vector, both
// of one length.
Parameters orientation(int16_t degrees) {
    const double a = degrees * std::numbers::pi / 180;
    // Rounding to the nearest unit matters here, as the cosine of 90 degrees comes out as a tiny
    // non-zero number and has to become 0.
    auto vdc = [](double v) { return int16_t(std::lround(v * cgm::orientation_length)); };
    Parameters p;
    // The up vector is written before the base vector. With L for orientation_length, 0 degrees
    // gives (0, L) and (L, 0), and 90 degrees gives (-L, 0) and (0, L).
    p.point(Point{vdc(-std::sin(a)), vdc(std::cos(a))});
    p.point(Point{vdc(std::cos(a)), vdc(std::sin(a))});
    return p;
}

void write_element(Writer& w, const Element& element) {
    // The branches are chosen at compile time because each reads fields that only its own type
    // has. A new alternative in Element without a branch here would still compile and would write
    // nothing.
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, LineColour>) {
                w.element(cgm::line_colour, one_index(e.index));
            } else if constexpr (std::is_same_v<T, LineWidth>) {
                Parameters p;
                p.real(e.width);
                w.element(cgm::line_width, p);
            } else if constexpr (std::is_same_v<T, LineType>) {
                w.element(cgm::line_type, one_integer(int16_t(e.style)));
            } else if constexpr (std::is_same_v<T, FillColour>) {
                w.element(cgm::fill_colour, one_index(e.index));
            } else if constexpr (std::is_same_v<T, InteriorStyle>) {
                w.element(cgm::interior_style, one_integer(int16_t(e.style)));
            } else if constexpr (std::is_same_v<T, TextColour>) {
                w.element(cgm::text_colour, one_index(e.index));
            } else if constexpr (std::is_same_v<T, CharacterHeight>) {
                w.element(cgm::character_height, one_integer(e.height));
            } else if constexpr (std::is_same_v<T, TextAlignment>) {
                Parameters p;
                p.integer(int16_t(e.horizontal));
                p.integer(int16_t(e.vertical));
                // The two reals are the continuous alignments. They have their place in the
                // element even though the alignment is given by the two enumerations before them.
                p.real(0);
                p.real(0);
                w.element(cgm::text_alignment, p);
            } else if constexpr (std::is_same_v<T, TextFont>) {
                w.element(cgm::text_font_index, one_integer(e.index));
            } else if constexpr (std::is_same_v<T, TextAngle>) {
                w.element(cgm::character_orientation, orientation(e.degrees));
            } else if constexpr (std::is_same_v<T, Polyline>) {
                w.element(cgm::polyline, points(e.points));
            } else if constexpr (std::is_same_v<T, Polygon>) {
                w.element(cgm::polygon, points(e.points));
            } else if constexpr (std::is_same_v<T, Rectangle>) {
                w.element(cgm::rectangle, points({e.corner, e.opposite}));
            } else if constexpr (std::is_same_v<T, Circle>) {
                Parameters p;
                p.point(e.centre);
                p.integer(e.radius);
                w.element(cgm::circle, p);
            } else if constexpr (std::is_same_v<T, Arc>) {
                w.element(cgm::circular_arc_centre, arc(e.centre, e.start, e.end, e.radius));
            } else if constexpr (std::is_same_v<T, Pie>) {
                // A pie has the same seven integers as an arc, with the kind of closure as an
                // eighth.
                Parameters p = arc(e.centre, e.start, e.end, e.radius);
                p.integer(cgm::pie_closure);
                w.element(cgm::circular_arc_centre_close, p);
            } else if constexpr (std::is_same_v<T, Text>) {
                Parameters p;
                p.point(e.at);
                // The flag stands between the point and the string, and says that the text is
                // complete in this element.
                p.integer(cgm::final_text);
                p.string(e.text);
                w.element(cgm::text, p);
            }
        },
        element);
}

// The page widened on both sides to 16:9 when it is narrower, as far as
// the coordinates reach; a wider page is the extent itself.
std::pair<Point, Point> extent_of(const Picture& picture) {
    const Point low = picture.lower_left, high = picture.upper_right;
    // The differences are taken as long because two 16-bit coordinates can lie up to 65535 apart.
    // Either one is negative when the page's corners are given in reverse.
    const long w = long(high.x) - low.x, h = long(high.y) - low.y;
    const long across = std::labs(w), up = std::labs(h);
    // The proportions are compared by cross-multiplying, which avoids a division. A page without
    // width or height is returned unchanged.
    if (across == 0 || up == 0 || across * cgm::extent_height >= up * cgm::extent_width) return {low, high};
    const long twice = 2L * cgm::extent_height;
    // Half the missing width, rounded up. The default page of 8000 by 6000 needs 10666.67 across
    // for 16:9, so each side gets 1333.33 rounded up to 1334, and x runs from -1334 to 9334.
    const long band = (up * cgm::extent_width - across * cgm::extent_height + twice - 1) / twice;
    // On a page whose x runs from right to left the step is negative, so both sides still move
    // outwards.
    const long step = w > 0 ? band : -band;
    auto coordinate = [](long v) { return int16_t(std::clamp<long>(v, INT16_MIN, INT16_MAX)); };
    return {Point{coordinate(low.x - step), low.y}, Point{coordinate(high.x + step), high.y}};
}

Parameters one_string(const std::string& text) {
    Parameters p;
    p.string(text);
    return p;
}

}  // namespace

// The order of the calls is the metafile's own: descriptors before the first picture, the
// picture's colour mode and extent before its body, then the body with clipping, colours and
// drawing elements, and the two ends.
std::vector<uint8_t> write_cgm(const Picture& picture) {
    Writer w;
    w.element(cgm::begin_metafile, one_string(picture.name));
    w.element(cgm::metafile_version, one_integer(cgm::version));
    w.element(cgm::metafile_description, one_string(picture.description));
    Parameters list;
    // A list of one entry, which is the pair -1 and drawing_set: it names a whole set of elements
    // instead of listing them singly.
    list.integer(1);
    list.integer(-1);
    list.integer(cgm::drawing_set);
    w.element(cgm::metafile_element_list, list);
    if (!picture.fonts.empty()) {
        Parameters fonts;
        for (const std::string& font : picture.fonts) fonts.string(font);
        w.element(cgm::font_list, fonts);
    }
    w.element(cgm::begin_picture, one_string(picture.name));
    w.element(cgm::colour_selection_mode, one_integer(cgm::indexed_colour));
    const auto [low, high] = extent_of(picture);
    w.element(cgm::vdc_extent, points({low, high}));
    w.element(cgm::begin_picture_body);
    // The clip rectangle is needed only when extent_of has widened the page; it keeps the drawing
    // out of the added bands.
    if (low != picture.lower_left || high != picture.upper_right)
        w.element(cgm::clip_rectangle, points({picture.lower_left, picture.upper_right}));
    if (!picture.colours.empty()) {
        Parameters table;
        // The table begins with the index of its first colour, so the colour at position i gets
        // index i.
        table.colour_index(0);
        // Colour indices are 8 bits: 256 colours at most.
        size_t count = std::min<size_t>(picture.colours.size(), 256);
        for (size_t i = 0; i < count; ++i) table.colour(picture.colours[i]);
        w.element(cgm::colour_table, table);
    }
    // The stored order must be kept, since an attribute applies to the elements that follow it.
    for (const Element& element : picture.elements) write_element(w, element);
    w.element(cgm::end_picture);
    w.element(cgm::end_metafile);
    return w.take();
}

}  // namespace vrx::drivers
