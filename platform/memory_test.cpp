// Memory: far pointers and the 8086's wrap-around.
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <memory>

namespace vrx::machine {
namespace {

TEST(FarPtr, LinearAddressWrapsAtOneMebibyte) {
    // The initialisers follow the member order of FarPtr: offset first, then segment. In the last
    // case 0xFFFF0 + 0xFFFF is 0x10FFEF, which loses its top bit and gives 0x0FFEF.
    struct Case { FarPtr p; uint32_t linear; };
    const Case cases[] = {
        {{0x0000, 0x0000}, 0x00000},
        {{0x0010, 0x0040}, 0x00410},
        {{0x0000, 0xB800}, 0xB8000},
        {{0x0010, 0xFFFF}, 0x00000},  // FFFF:0010 is 1 MiB exactly
        {{0xFFFF, 0xFFFF}, 0x0FFEF},
    };
    for (const Case& c : cases) EXPECT_EQ(c.p.linear(), c.linear) << std::hex << c.p.segment << ":" << c.p.offset;
}

TEST(Memory, WordAtTheEndOfASegmentTakesItsHighByteFromOffsetZero) {
    auto m = std::make_unique<Memory>();
    // The low byte goes to linear 0x2FFFF and the high byte back to 0x20000, not on to 0x30000.
    m->write16(FarPtr{0xFFFF, 0x2000}, 0xBEEF);
    EXPECT_EQ(m->read8(FarPtr{0xFFFF, 0x2000}), 0xEF);
    EXPECT_EQ(m->read8(FarPtr{0x0000, 0x2000}), 0xBE);
    EXPECT_EQ(m->read16(FarPtr{0xFFFF, 0x2000}), 0xBEEF);
}

TEST(Memory, StringsAndFarPointersRoundTrip) {
    auto m = std::make_unique<Memory>();
    m->write_string(FarPtr{0x100, 0x3000}, "PLAN.WDF");
    EXPECT_EQ(m->read_string(FarPtr{0x100, 0x3000}), "PLAN.WDF");
    // The limit ends the read before any terminator is met.
    EXPECT_EQ(m->read_string(FarPtr{0x100, 0x3000}, 4), "PLAN");
    m->write_far(FarPtr{0, 0x3000}, FarPtr{0x1234, 0xABCD});
    EXPECT_EQ(m->read16(FarPtr{0, 0x3000}), 0x1234);
    EXPECT_EQ(m->read16(FarPtr{2, 0x3000}), 0xABCD);
    EXPECT_EQ(m->read_far(FarPtr{0, 0x3000}), (FarPtr{0x1234, 0xABCD}));
}

TEST(Memory, LinearSpanIsClippedAtTheEndOfTheAddressSpace) {
    auto m = std::make_unique<Memory>();
    // Only 0x100000 - 0xFFFF0 = 16 bytes remain from here. A start beyond the end gives an empty
    // span rather than wrapping as a far pointer does.
    EXPECT_EQ(m->linear_span(0xFFFF0, 100).size(), 16u);
    EXPECT_EQ(m->linear_span(0x200000, 100).size(), 0u);
}

}  // namespace
}  // namespace vrx::machine
