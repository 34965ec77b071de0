// The buffers the host fills and drains start on a page, and a closed
// handle's go back on the shelf for the next handle.
#include "platform/dos/page_buffer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vrx::machine::dos {
namespace {

TEST(PageBuffer, StartsOnAPageAndHoldsItsWholeSize) {
    PageBuffer buffer = PageBuffer::mapped();
    ASSERT_TRUE(buffer);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.get()) % uintptr_t(sysconf(_SC_PAGESIZE)), 0u);
    std::memset(buffer.get(), 0x5A, PageBuffer::size);
    EXPECT_EQ(buffer.get()[PageBuffer::size - 1], 0x5A);
}

TEST(BufferShelf, GivesBackWhatItKeptAndKeepsNoMoreThanItsBound) {
    BufferShelf shelf;
    std::vector<PageBuffer> taken;
    std::vector<uint8_t*> addresses;
    for (size_t i = 0; i < BufferShelf::kept + 2; ++i) {
        taken.push_back(shelf.take());
        addresses.push_back(taken.back().get());
    }
    for (PageBuffer& buffer : taken) shelf.give(std::move(buffer));
    EXPECT_EQ(shelf.spare(), BufferShelf::kept);
    shelf.give(PageBuffer());  // nothing to keep
    EXPECT_EQ(shelf.spare(), BufferShelf::kept);
    PageBuffer again = shelf.take();
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), again.get()), addresses.end());
    EXPECT_EQ(shelf.spare(), BufferShelf::kept - 1);
}

}  // namespace
}  // namespace vrx::machine::dos
