// The metafile drivers' file format: a picture written as a binary
// metafile (see cgm_format.h for the bytes), and such a file read back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/drivers/picture.h"

namespace vrx::drivers {

// The whole file. A page narrower than 16:9 stands in the middle of a
// 16:9 extent, its own corners in the clip rectangle. A text longer than a
// metafile string holds (32767 bytes) is cut there; point lists of any
// length go in partitions.
std::vector<uint8_t> write_cgm(const Picture& picture);

struct CgmRead {
    std::optional<Picture> picture;
    std::string error;  // why the bytes are no picture, when picture is empty
};

// A metafile of one picture, at the default precisions, with indexed
// colours and integer coordinates, read back into the picture it holds:
// its page is the clip rectangle set before anything is drawn, else the
// extent.
// Elements that draw nothing this system draws are passed over; anything
// else (not a metafile, cut short, an element whose parameters do not fit
// it, an element out of its place, precisions or colour modes this system
// never writes) gives no picture and a reason.
CgmRead read_cgm(std::span<const uint8_t> bytes);

}  // namespace vrx::drivers
