// Fuzz target: any bytes as a stream of device driver packets, handed to
// the virtual device interface in pieces of the size the first byte says.
// Every piece gets an answer that takes no more than it was given, and
// every picture the packets close is one the metafile writer can write and
// the reader read back with all its elements.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/drivers/cgm.h"
#include "platform/drivers/vdi.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "vdi packets: %s\n", what);
    std::abort();
}

vrx::drivers::VdiStatus finish(const vrx::drivers::Picture& picture, const std::string&) {
    vrx::drivers::CgmRead read = vrx::drivers::read_cgm(vrx::drivers::write_cgm(picture));
    if (!read.picture) fault(("a picture closed does not read back: " + read.error).c_str());
    if (read.picture->elements.size() != picture.elements.size()) fault("a picture closed lost elements");
    return vrx::drivers::VdiStatus::done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = data[0] % 64 + 1;
    vrx::drivers::Vdi vdi(finish, [](const std::string&) { return vrx::drivers::VdiStatus::invalid_image; });
    std::span<const uint8_t> stream(data + 1, size - 1);
    for (size_t at = 0; at < stream.size(); at += piece) {
        std::span<const uint8_t> part = stream.subspan(at, std::min(piece, stream.size() - at));
        if (vdi.write(part).accepted > part.size()) fault("took more than it was given");
    }
    return 0;
}
