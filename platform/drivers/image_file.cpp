/*
 * Reads a file to its end through the machine's DOS calls and hands the collected bytes to
 * read_cgm, whose result is passed on unchanged.
 */
#include "platform/drivers/image_file.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/machine.h"

namespace vrx::drivers {

namespace {

std::optional<std::vector<uint8_t>> read_file(machine::Machine& m, const std::string& file) {
    machine::DosResult<uint16_t> handle = m.dos.open(file, 0);
    if (!handle.ok()) return std::nullopt;
    std::vector<uint8_t> bytes;
    std::array<uint8_t, 4096> chunk{};
    for (;;) {
        machine::DosResult<uint16_t> got = m.dos.read(handle.value, chunk);
        if (!got.ok()) {
            // The handle is closed on this path too, and the bytes read so far are dropped, so a
            // partly read file never reaches read_cgm.
            m.dos.close(handle.value);
            return std::nullopt;
        }
        if (got.value == 0) break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got.value);
    }
    m.dos.close(handle.value);
    return bytes;
}

}  // namespace

CgmRead read_image_file(machine::Machine& m, const std::string& file) {
    std::optional<std::vector<uint8_t>> bytes = read_file(m, file);
    if (!bytes) return {std::nullopt, "cannot be read"};
    return read_cgm(*bytes);
}

}  // namespace vrx::drivers
