// The loop of DOS writes behind write_all.
#include "platform/dos/write_all.h"

#include <algorithm>

#include "platform/dos/dos.h"

namespace vrx::machine {

namespace {
// The most one call moves: the count is a 16-bit register.
constexpr size_t largest_write_bytes = 0xFFFF;
}  // namespace

bool write_all(Dos& dos, uint16_t handle, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        size_t count = std::min(largest_write_bytes, bytes.size());
        DosResult<uint16_t> r = dos.write(handle, bytes.first(count));
        if (!r.ok() || r.value != count) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

bool write_all(Dos& dos, uint16_t handle, std::string_view bytes) {
    return write_all(dos, handle, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace vrx::machine
