// Fuzz target: any bytes as a metafile. The reader either refuses them with
// a reason or gives a picture, and a picture it gives is written and read
// back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/drivers/cgm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vrx::drivers::CgmRead read = vrx::drivers::read_cgm(std::span(data, size));
    if (!read.picture) {
        if (read.error.empty()) {
            std::fprintf(stderr, "cgm: refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    vrx::drivers::CgmRead again = vrx::drivers::read_cgm(vrx::drivers::write_cgm(*read.picture));
    if (!again.picture || !(*again.picture == *read.picture)) {
        std::fprintf(stderr, "cgm: a picture read does not read back as written: %s\n", again.error.c_str());
        std::abort();
    }
    return 0;
}
