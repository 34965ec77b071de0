// What the loader's and help's tests share: a context as start-up leaves it
// for the loader (fix-up buffer, tag), and overlay files written to drive C.
#pragma once

#include <string>
#include <vector>

#include "lib/screen/library_test_fixture.h"
#include "lib/linker/overlay_description.h"
#include "lib/core/overlay_format.h"

namespace vrx::test {

class OverlayTest : public LibraryTest {
protected:
    explicit OverlayTest(ContextSeams base = {}) : LibraryTest(base) {
        ctx.overlay.fixup_buffer = tm->heap.allocate(overlay::fixup_buffer_size);
        ctx.overlay.overlay_tag = {overlay::tag_first, overlay::tag_second};
        ctx.files.retry_prompts = 0;
    }

    void write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
        tm.write_host_file("C", name, std::string(bytes.begin(), bytes.end()));
    }
    // Links the description; a refused description fails the test.
    std::vector<uint8_t> link(const overlay::OverlayDescription& d) {
        overlay::LinkResult r = overlay::link_overlay(d);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.bytes;
    }
    void write_overlay(const std::string& name, const overlay::OverlayDescription& d) { write_file(name, link(d)); }
};

// An entry whose code is the raw bytes given, with its data at data_offset.
inline overlay::EntryDescription raw_entry(uint16_t number, std::vector<uint8_t> code, uint16_t data_offset = 0x200,
                                           std::vector<uint8_t> data = {}) {
    overlay::EntryDescription e;
    e.number = number;
    e.code = std::move(code);
    e.data = overlay::EntryData(data_offset);
    e.data.add_bytes(data);
    return e;
}

// Little-endian access to a linked file, for the hand-made faults.
inline void poke16(std::vector<uint8_t>& bytes, size_t at, uint16_t v) {
    bytes[at] = uint8_t(v);
    bytes[at + 1] = uint8_t(v >> 8);
}
inline uint16_t peek16(const std::vector<uint8_t>& bytes, size_t at) {
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}
inline uint32_t peek32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(peek16(bytes, at)) | uint32_t(peek16(bytes, at + 2)) << 16;
}

}  // namespace vrx::test
