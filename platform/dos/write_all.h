// Writing a whole buffer to a DOS handle: DOS may write fewer bytes than
// asked (a full disk reports success with a short count), and one call moves
// at most 65,535 bytes, so a caller that needs every byte on the file loops.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vrx::machine {

class Dos;

// true when every byte reached the handle; false at the first failed or
// short write (the bytes before it may be on the file).
bool write_all(Dos& dos, uint16_t handle, std::span<const uint8_t> bytes);
bool write_all(Dos& dos, uint16_t handle, std::string_view bytes);

}  // namespace vrx::machine
