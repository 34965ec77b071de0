// The BIOS key buffer and keyboard services, and the tick count.
#include <gtest/gtest.h>

#include "platform/frontend/headless_frontend.h"
#include "platform/machine.h"

namespace vrx::machine {
namespace {

// Exercises the key ring directly, then the keyboard and tick services above it, on a machine with
// a headless front-end. Keys enter either by a push on the ring or through the front-end, which
// key_status() polls and key_read() waits on.
class BiosKeyboard : public ::testing::Test {
protected:
    HeadlessFrontend* frontend = new HeadlessFrontend();
    // The machine takes ownership of the front-end, and the raw pointer is kept only to feed it.
    // The members must stay in this order, as each is initialised from the one before.
    Machine m{Config{}, std::unique_ptr<Frontend>(frontend)};
    KeyBuffer& keys = m.bios.key_buffer();
};

TEST_F(BiosKeyboard, BufferHoldsFifteenKeysAndLosesTheSixteenth) {
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(keys.push(uint16_t(0x1E00 + i))) << i;
    EXPECT_EQ(keys.count(), 15);
    // The refused key must leave the fifteen waiting ones untouched, which the pops below confirm.
    EXPECT_FALSE(keys.push(0x3B00));
    EXPECT_EQ(keys.count(), 15);
    for (int i = 0; i < 15; ++i) ASSERT_EQ(keys.pop(), uint16_t(0x1E00 + i));
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(keys.pop(), std::nullopt);
}

TEST_F(BiosKeyboard, KeysKeepTheirOrderAcrossTheEndOfTheRing) {
    // A hundred keys pass through a ring that holds fifteen, so its positions wrap several times
    // with two keys waiting in each round.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(keys.push(uint16_t(i)));
        ASSERT_TRUE(keys.push(uint16_t(i + 1000)));
        ASSERT_EQ(keys.peek(), uint16_t(i));
        ASSERT_EQ(keys.pop(), uint16_t(i));
        ASSERT_EQ(keys.pop(), uint16_t(i + 1000));
    }
    EXPECT_EQ(keys.count(), 0);
}

// A program that reads the data area directly finds the key at the head.
TEST_F(BiosKeyboard, BufferLivesInTheDataArea) {
    keys.push(0x011B);
    uint16_t head = m.memory.read16(FarPtr{KeyBuffer::head_offset, layout::bios_data_segment});
    uint16_t tail = m.memory.read16(FarPtr{KeyBuffer::tail_offset, layout::bios_data_segment});
    EXPECT_EQ(head, KeyBuffer::start);
    // Each key takes one 16-bit word, so a single push moves the tail 2 bytes past the head.
    EXPECT_EQ(tail, KeyBuffer::start + 2);
    EXPECT_EQ(m.memory.read16(FarPtr{head, layout::bios_data_segment}), 0x011B);
    keys.clear();
    EXPECT_TRUE(keys.empty());
}

TEST_F(BiosKeyboard, StatusLetsTheFrontEndDeliverAndDoesNotConsume) {
    EXPECT_EQ(m.bios.key_status(), std::nullopt);
    frontend->push({{KeyScriptItem::Kind::key, 0x3B00}, {KeyScriptItem::Kind::key, 0x1C0D}});
    EXPECT_EQ(m.bios.key_status(), uint16_t(0x3B00));
    EXPECT_EQ(m.bios.key_status(), uint16_t(0x3B00));
    EXPECT_EQ(m.bios.key_read(), 0x3B00);
    EXPECT_EQ(m.bios.key_read(), 0x1C0D);
}

TEST_F(BiosKeyboard, ReadWaitsThroughTheFrontEnd) {
    // The ring is empty when key_read() is called, so the key can only arrive from inside its wait
    // loop.
    frontend->set_operator([this](Machine&) { frontend->push({{KeyScriptItem::Kind::key, 0x4800}}); });
    EXPECT_EQ(m.bios.key_read(), 0x4800);
}

TEST_F(BiosKeyboard, ShiftFlagsComeFromTheDataArea) {
    EXPECT_EQ(m.bios.shift_flags(), 0);
    m.memory.write8(FarPtr{0x17, layout::bios_data_segment}, 0x08);  // Alt held
    EXPECT_EQ(m.bios.shift_flags(), 0x08);
}

TEST_F(BiosKeyboard, TickCountIsTheClocksAndIsStoredInTheDataArea) {
    // The manual clock starts at 1000 and moves on by 5 with each read. The data area keeps the
    // value last returned, 1005.
    m.clock.set_manual(1000, 5);
    EXPECT_EQ(m.bios.tick_count(), 1000u);
    EXPECT_EQ(m.bios.tick_count(), 1005u);
    EXPECT_EQ(m.memory.read32(FarPtr{layout::bda_tick_count, layout::bios_data_segment}), 1005u);
}

}  // namespace
}  // namespace vrx::machine
