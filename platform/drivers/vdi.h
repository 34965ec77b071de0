// The virtual device interface: the packets of the device driver channel
// (see vdi_commands.h) gathered from the pieces a driver's write entry is
// handed, each checked and turned into the picture it draws, which the
// device behind it finishes at the close (META_OUT writes it as a file).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/drivers/picture.h"
#include "platform/drivers/vdi_commands.h"

namespace vrx::drivers {

// A palette entry's colour number as a colour of the picture: the colour
// adapter's sixteen, the number taken modulo 16, with black (0) shown
// light grey, as on the text screen, since the page itself is black.
Colour colour_of_number(uint16_t number);
// The colour number whose colour comes nearest.
uint16_t number_of_colour(Colour colour);

class Vdi {
public:
    // What the device does with a picture at its close, and with a read
    // request (META_IN); each gives the status of the packet.
    using Finish = std::function<VdiStatus(const Picture& picture, const std::string& file)>;
    using Read = std::function<VdiStatus(const std::string& file)>;

    Vdi(Finish finish, Read read = {});

    struct Answer {
        uint16_t accepted = 0;  // bytes taken: all, or 0 when a packet ended here was refused
        VdiStatus status = VdiStatus::done;  // of the last packet that ended in the piece
    };
    // One piece of the packet stream. A packet may end in a later piece,
    // and a piece may hold several; a refused packet is dropped whole, so
    // the stream stays in step.
    Answer write(std::span<const uint8_t> piece);

    bool picture_open() const { return picture_.has_value(); }

private:
    VdiStatus packet(uint16_t command, std::span<const uint8_t> body);
    VdiStatus control(VdiCommand command, std::span<const uint8_t> body);
    VdiStatus draw(VdiCommand command, std::span<const uint8_t> body);

    Finish finish_;
    Read read_;
    std::vector<uint8_t> pending_;  // the packet begun and not yet whole
    std::optional<Picture> picture_;
    std::string file_;
    std::array<uint16_t, palette_entries> palette_{};
};

// The packets that draw the picture, from its opening (with file as the
// file to write) to its close, as META_IN gives them back.
std::vector<uint8_t> picture_packets(const Picture& picture, const std::string& file);

}  // namespace vrx::drivers
