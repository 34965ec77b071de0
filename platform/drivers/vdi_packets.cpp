// A picture as the packets that draw it: what META_IN gives back from a
// file, so that a picture read can be shown and output again.
#include <algorithm>
#include <bit>
#include <type_traits>

#include "platform/drivers/vdi.h"

namespace vrx::drivers {

namespace {

// Turns a picture into one stream of packets. picture_packets sets the order (palette, open,
// fonts, elements, close), and element_packets picks the packet for an element's type. Both append
// through one Packets writer, whose chained calls add a packet's items in turn. A length is known
// only once the body is written, so command() leaves room for it and the next command() or the
// final take() fills it in.
class Packets {
public:
    // Begins a packet; its length is set when the next one begins, or at
    // the end.
    Packets& command(VdiCommand c) {
        // The earlier packet must be closed before start_ moves, or its length would stay 0.
        end_packet();
        start_ = out_.size();
        word(uint16_t(c));
        // Holds the place of the length word until end_packet() writes it.
        word(0);
        return *this;
    }
    Packets& word(uint16_t w) {
        // Low byte first: 0x0FA0 goes out as A0 0F.
        out_.push_back(uint8_t(w));
        out_.push_back(uint8_t(w >> 8));
        return *this;
    }
    Packets& point(Point p) { return word(uint16_t(p.x)).word(uint16_t(p.y)); }
    Packets& real(double v) {
        uint64_t bits = std::bit_cast<uint64_t>(v);
        // Shifting the bits gives low byte first whatever the host's own byte order.
        for (int i = 0; i < 8; ++i) out_.push_back(uint8_t(bits >> (8 * i)));
        return *this;
    }
    Packets& string(const std::string& s) {
        // The cut keeps a body within its 16-bit length: an open packet has 8 bytes of corners, 2
        // of count and at most 65520 characters, 65530 in all.
        size_t length = std::min<size_t>(s.size(), 0xFFF0);
        word(uint16_t(length));
        out_.insert(out_.end(), s.begin(), s.begin() + long(length));
        return *this;
    }
    // Closes the last packet and moves the bytes out, so it is the writer's last call.
    std::vector<uint8_t> take() {
        end_packet();
        return std::move(out_);
    }

private:
    void end_packet() {
        // No packet is open before the first command(), so there is no length to fill in.
        if (start_ == npos) return;
        // The 4 header bytes do not count: a circle takes 10 bytes and its length is 6.
        size_t length = out_.size() - start_ - 4;
        out_[start_ + 2] = uint8_t(length);
        out_[start_ + 3] = uint8_t(length >> 8);
        start_ = npos;
    }
    static constexpr size_t npos = size_t(-1);
    std::vector<uint8_t> out_;
    size_t start_ = npos;
};

// 16383 points of 4 bytes make 65532; one more would make 65536, which wraps to 0 in the length
// word.
constexpr size_t max_points = 16383;

// The palette entry of a colour index (index 0, the page, has none: the
// first entry stands for it).
uint16_t entry_of(uint8_t index) { return index == 0 ? 0 : uint16_t(std::min(index - 1, palette_entries - 1)); }

void element_packets(Packets& p, const Element& element) {
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            // Colour index 2 goes out as entry 1 (B); an index above 16 goes out as 15 (P).
            if constexpr (std::is_same_v<T, LineColour>) p.command(VdiCommand::line_colour).word(entry_of(e.index));
            else if constexpr (std::is_same_v<T, LineWidth>) p.command(VdiCommand::line_width).real(e.width);
            else if constexpr (std::is_same_v<T, LineType>) p.command(VdiCommand::line_style).word(uint16_t(e.style));
            else if constexpr (std::is_same_v<T, FillColour>) p.command(VdiCommand::fill_colour).word(entry_of(e.index));
            else if constexpr (std::is_same_v<T, InteriorStyle>) p.command(VdiCommand::fill_style).word(uint16_t(e.style));
            else if constexpr (std::is_same_v<T, TextColour>) p.command(VdiCommand::text_colour).word(entry_of(e.index));
            else if constexpr (std::is_same_v<T, CharacterHeight>) p.command(VdiCommand::text_height).word(uint16_t(e.height));
            else if constexpr (std::is_same_v<T, TextAlignment>)
                p.command(VdiCommand::text_alignment).word(uint16_t(e.horizontal)).word(uint16_t(e.vertical));
            else if constexpr (std::is_same_v<T, TextFont>) p.command(VdiCommand::text_font).word(uint16_t(e.index));
            else if constexpr (std::is_same_v<T, TextAngle>) p.command(VdiCommand::text_angle).word(uint16_t(e.degrees));
            else if constexpr (std::is_same_v<T, Polyline>) {
                // A packet's length counts at most 16383 points: a longer
                // line goes as lines that meet at their ends.
                for (size_t at = 0; at + 1 < e.points.size(); at += max_points - 1) {
                    // With 20000 points the first packet holds points 0 to 16382 and the second
                    // 16382 to 19999. Exactly 16383 points make one packet, and fewer than 2 make
                    // none.
                    p.command(VdiCommand::polyline);
                    for (size_t i = at; i < std::min(e.points.size(), at + max_points); ++i) p.point(e.points[i]);
                }
            } else if constexpr (std::is_same_v<T, Polygon>) {
                // An area cannot be cut so: its first points stand for it.
                p.command(VdiCommand::polygon);
                for (size_t i = 0; i < std::min(e.points.size(), max_points); ++i) p.point(e.points[i]);
            } else if constexpr (std::is_same_v<T, Rectangle>) p.command(VdiCommand::rectangle).point(e.corner).point(e.opposite);
            else if constexpr (std::is_same_v<T, Circle>) p.command(VdiCommand::circle).point(e.centre).word(uint16_t(e.radius));
            else if constexpr (std::is_same_v<T, Arc> || std::is_same_v<T, Pie>)
                p.command(std::is_same_v<T, Arc> ? VdiCommand::arc : VdiCommand::pie)
                    .point(e.centre).point(e.start).point(e.end).word(uint16_t(e.radius));
            else if constexpr (std::is_same_v<T, Text>) p.command(VdiCommand::text).point(e.at).string(e.text);
        },
        element);
}

}  // namespace

std::vector<uint8_t> picture_packets(const Picture& picture, const std::string& file) {
    Packets p;
    p.command(VdiCommand::palette);
    for (int k = 0; k < palette_entries; ++k) {
        size_t index = size_t(k) + 1;
        // Entry A comes from index 1, since index 0 is the page. Entries the picture has no colour
        // for go out as 15, so the packet keeps its 16 words.
        p.word(index < picture.colours.size() ? number_of_colour(picture.colours[index]) : 15);
    }
    p.command(VdiCommand::open_picture).point(picture.lower_left).point(picture.upper_right).string(file);
    // List order matters: a text font packet names a font by its place here, from 1.
    for (const std::string& font : picture.fonts) p.command(VdiCommand::font).string(font);
    for (const Element& e : picture.elements) element_packets(p, e);
    p.command(VdiCommand::close_picture);
    return p.take();
}

}  // namespace vrx::drivers
