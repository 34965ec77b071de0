// The virtual device interface: pieces gathered into packets, each packet
// checked against its command's items and applied to the open picture.
// Colour index 0 of the picture is the page (black); index k + 1 is
// palette entry k.
#include "platform/drivers/vdi.h"

#include <bit>
#include <cstring>
#include <limits>

#include "platform/frontend/cga_palette.h"

namespace vrx::drivers {

namespace {

constexpr size_t header_size = 4;
constexpr uint16_t default_colour_number = 12;  // the system's colour when no palette is active
constexpr uint8_t light_grey = 7;
constexpr size_t max_text = 0x7FFF;  // the longest string a metafile holds

// The items of one packet's body, little-endian, each failing the whole
// when it runs past the end.
class Body {
public:
    explicit Body(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    // True only when the items used up the body exactly. A body that is too short has cleared ok_,
    // and one that is too long leaves bytes over, so this one test finds both.
    bool done() const { return ok_ && at_ == bytes_.size(); }
    size_t left() const { return ok_ ? bytes_.size() - at_ : 0; }

    uint16_t word() {
        if (!need(2)) return 0;
        uint16_t w = uint16_t(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return w;
    }
    int16_t coordinate() { return int16_t(word()); }
    Point point() {
        int16_t x = coordinate();
        return Point{x, coordinate()};
    }
    double real() {
        if (!need(8)) return 0;
        uint64_t bits = 0;
        // Builds the value from the highest byte down, which gives the same bits whatever the byte
        // order of the host.
        for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes_[at_ + size_t(i)];
        at_ += 8;
        return std::bit_cast<double>(bits);
    }
    std::string string() {
        size_t length = word();
        // A length that runs past the body gives an empty string and marks the body as failed.
        if (!need(length)) return {};
        std::string s(bytes_.begin() + long(at_), bytes_.begin() + long(at_ + length));
        at_ += length;
        return s;
    }
    std::vector<Point> points() {
        std::vector<Point> list;
        // A point takes four bytes, so a body with 10 bytes left fails before any point is read.
        // After a failure left() gives 0.
        if (left() % 4) ok_ = false;
        while (ok_ && left() > 0) list.push_back(point());
        return list;
    }

private:
    bool need(size_t count) {
        // Compares with what is left instead of adding to at_, so a large count cannot overflow. A
        // failure is permanent: later items come back as zero or empty, and callers need to check
        // only once, at the end.
        if (!ok_ || bytes_.size() - at_ < count) ok_ = false;
        return ok_;
    }
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

std::vector<Colour> colours_of(const std::array<uint16_t, palette_entries>& palette) {
    // The page's black takes index 0, which moves each palette entry up by one.
    std::vector<Colour> colours{Colour{0, 0, 0}};
    for (uint16_t number : palette) colours.push_back(colour_of_number(number));
    return colours;
}

}  // namespace

Colour colour_of_number(uint16_t number) {
    uint8_t n = uint8_t(number & 0x0F);
    // The low four bits choose the colour: 18 gives colour 2, while 16 gives 0 and so light grey.
    machine::Rgb rgb = machine::cga_palette[n == 0 ? light_grey : n];
    return Colour{rgb.r, rgb.g, rgb.b};
}

uint16_t number_of_colour(Colour c) {
    uint16_t best = 0;
    int best_distance = std::numeric_limits<int>::max();
    for (uint16_t n = 0; n < 16; ++n) {
        machine::Rgb rgb = machine::cga_palette[n];
        int dr = rgb.r - c.r, dg = rgb.g - c.g, db = rgb.b - c.b;
        int distance = dr * dr + dg * dg + db * db;
        // The distance is the sum of the squared differences in red, green and blue. The strict
        // comparison keeps the lowest number on a tie, and an exact match has distance 0.
        if (distance < best_distance) best = n, best_distance = distance;
    }
    return best;
}

Vdi::Vdi(Finish finish, Read read) : finish_(std::move(finish)), read_(std::move(read)) {
    // Holds until the first palette packet, so a picture opened before one has the same colour in
    // each entry.
    palette_.fill(default_colour_number);
}

Vdi::Answer Vdi::write(std::span<const uint8_t> piece) {
    Answer answer{uint16_t(piece.size()), VdiStatus::done};
    bool refused = false;
    for (uint8_t byte : piece) {
        // Works byte by byte, as a piece can end anywhere, even inside a header. The header is the
        // command and the body's length, two bytes each with the low byte first; with a length of
        // 2 the packet is whole at the sixth byte.
        pending_.push_back(byte);
        if (pending_.size() < header_size) continue;
        size_t length = size_t(pending_[2] | pending_[3] << 8);
        if (pending_.size() < header_size + length) continue;
        uint16_t command = uint16_t(pending_[0] | pending_[1] << 8);
        // The body passed on is a view into pending_, so the packet has to be dealt with before
        // pending_ is cleared.
        answer.status = packet(command, std::span(pending_).subspan(header_size));
        // Kept apart from the status, which a later packet in the same piece overwrites.
        if (answer.status != VdiStatus::done) refused = true;
        pending_.clear();
    }
    if (refused) answer.accepted = 0;
    return answer;
}

VdiStatus Vdi::packet(uint16_t command, std::span<const uint8_t> body) {
    // The number may be one that the enumeration does not list. It then matches no case and is
    // answered after the switch.
    const VdiCommand c = VdiCommand(command);
    switch (c) {
    case VdiCommand::open_picture:
    case VdiCommand::palette:
    case VdiCommand::close_picture:
    case VdiCommand::font:
    case VdiCommand::read_picture: return control(c, body);
    case VdiCommand::line_colour:
    case VdiCommand::line_width:
    case VdiCommand::line_style:
    case VdiCommand::fill_colour:
    case VdiCommand::fill_style:
    case VdiCommand::text_colour:
    case VdiCommand::text_height:
    case VdiCommand::text_alignment:
    case VdiCommand::text_font:
    case VdiCommand::text_angle:
    case VdiCommand::polyline:
    case VdiCommand::polygon:
    case VdiCommand::rectangle:
    case VdiCommand::circle:
    case VdiCommand::arc:
    case VdiCommand::pie:
    case VdiCommand::text: return draw(c, body);
    }
    return VdiStatus::unknown_command;
}

VdiStatus Vdi::control(VdiCommand command, std::span<const uint8_t> body) {
    Body b(body);
    switch (command) {
    case VdiCommand::open_picture: {
        Point lower_left = b.point(), upper_right = b.point();
        std::string file = b.string();
        // Here and in the cases below the length is checked before any state changes, so a
        // malformed packet leaves the picture and the palette as they were.
        if (!b.done()) return VdiStatus::bad_length;
        // Only a page without width or height is refused. Corners in reverse order are accepted.
        if (lower_left.x == upper_right.x || lower_left.y == upper_right.y) return VdiStatus::bad_value;
        // Opening replaces a picture that is still open, without passing it to finish_.
        picture_ = Picture{};
        picture_->lower_left = lower_left;
        picture_->upper_right = upper_right;
        picture_->colours = colours_of(palette_);
        file_ = file;
        return VdiStatus::done;
    }
    case VdiCommand::palette: {
        std::array<uint16_t, palette_entries> numbers{};
        // Read into a separate array first, because a body that is too short gives zeros for the
        // missing entries.
        for (uint16_t& n : numbers) n = b.word();
        if (!b.done()) return VdiStatus::bad_length;
        palette_ = numbers;
        // Elements hold indices and not colours, so a new palette also recolours what is already
        // drawn in the open picture. It stays in force for pictures opened later.
        if (picture_) picture_->colours = colours_of(palette_);
        return VdiStatus::done;
    }
    case VdiCommand::close_picture: {
        if (!b.done()) return VdiStatus::bad_length;
        // A close ends every job, a picture or none.
        if (!picture_) return VdiStatus::done;
        // The picture is taken out before finish_ runs, so it is closed even when the device
        // reports a failure.
        Picture picture = std::move(*picture_);
        picture_.reset();
        return finish_ ? finish_(picture, file_) : VdiStatus::done;
    }
    case VdiCommand::font: {
        std::string font = b.string();
        if (!b.done()) return VdiStatus::bad_length;
        if (!picture_) return VdiStatus::no_picture;
        // A longer name would be cut by the metafile writer, so it is refused here.
        if (font.size() > max_text) return VdiStatus::bad_value;
        picture_->fonts.push_back(font);
        return VdiStatus::done;
    }
    case VdiCommand::read_picture: {
        std::string file = b.string();
        if (!b.done()) return VdiStatus::bad_length;
        // A device built without a read callback answers as if the command did not exist.
        return read_ ? read_(file) : VdiStatus::unknown_command;
    }
    default: return VdiStatus::unknown_command;
    }
}

VdiStatus Vdi::draw(VdiCommand command, std::span<const uint8_t> body) {
    Body b(body);
    std::optional<Element> element;
    bool in_range = true;
    // A palette entry, as the picture's colour index.
    auto entry = [&]() {
        uint16_t e = b.word();
        if (e >= palette_entries) in_range = false;
        return uint8_t(e + 1);
    };
    switch (command) {
    case VdiCommand::line_colour: element = LineColour{entry()}; break;
    case VdiCommand::line_width: {
        double width = b.real();
        in_range = width >= 0 && width <= 100;  // and no NaN
        element = LineWidth{width};
        break;
    }
    case VdiCommand::line_style: {
        uint16_t style = b.word();
        in_range = style >= 1 && style <= 5;
        // The cast comes before the range is known to hold. That does no harm, because the element
        // is stored only after in_range has been checked.
        element = LineType{LineStyle(style)};
        break;
    }
    case VdiCommand::fill_colour: element = FillColour{entry()}; break;
    case VdiCommand::fill_style: {
        uint16_t style = b.word();
        in_range = style == 0 || style == 1 || style == 4;
        element = InteriorStyle{Interior(style)};
        break;
    }
    case VdiCommand::text_colour: element = TextColour{entry()}; break;
    case VdiCommand::text_height: element = CharacterHeight{b.coordinate()}; break;
    case VdiCommand::text_alignment: {
        uint16_t h = b.word(), v = b.word();
        in_range = h <= 3 && v <= 5;
        element = TextAlignment{HorizontalAlign(h), VerticalAlign(v)};
        break;
    }
    case VdiCommand::text_font: element = TextFont{b.coordinate()}; break;
    case VdiCommand::text_angle: {
        uint16_t degrees = b.word();
        in_range = degrees < 360;
        element = TextAngle{int16_t(degrees)};
        break;
    }
    case VdiCommand::polyline: {
        Polyline line{b.points()};
        in_range = line.points.size() >= 2;
        element = line;
        break;
    }
    case VdiCommand::polygon: {
        Polygon area{b.points()};
        in_range = area.points.size() >= 3;
        element = area;
        break;
    }
    case VdiCommand::rectangle: {
        Point a = b.point();
        element = Rectangle{a, b.point()};
        break;
    }
    case VdiCommand::circle: {
        Point c = b.point();
        element = Circle{c, b.coordinate()};
        break;
    }
    case VdiCommand::arc:
    case VdiCommand::pie: {
        // The declarations run from left to right, which matches the order of the points in the
        // packet.
        Point c = b.point(), start = b.point(), end = b.point();
        int16_t radius = b.coordinate();
        if (command == VdiCommand::arc) element = Arc{c, start, end, radius};
        else element = Pie{c, start, end, radius};
        break;
    }
    case VdiCommand::text: {
        Point at = b.point();
        Text text{at, b.string()};
        in_range = text.text.size() <= max_text;
        element = text;
        break;
    }
    default: return VdiStatus::unknown_command;
    }
    // The order of the checks decides which status is given. Length comes first, since a missing
    // item reads as zero and could otherwise be reported as a bad value: an empty line_style body
    // gives style 0, yet the answer is bad_length.
    if (!b.done()) return VdiStatus::bad_length;
    if (!picture_) return VdiStatus::no_picture;
    if (!in_range) return VdiStatus::bad_value;
    // The element is set by now, because each case that reaches this line assigns it and the
    // default has already returned.
    picture_->elements.push_back(std::move(*element));
    return VdiStatus::done;
}

}  // namespace vrx::drivers
