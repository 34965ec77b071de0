// The buffers the host fills or drains for DOS (a handle's read-ahead and
// its gathered writes): whole pages of their own, mapped from the host, so
// the kernel's copies into and out of them start on a page boundary (one
// that starts a few bytes past it copies several times slower), and kept
// on a shelf when a handle closes, so the next handle takes one already
// mapped instead of mapping and faulting in its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vrx::machine::dos {

class PageBuffer {
public:
    static constexpr size_t size = 256 * 1024;

    PageBuffer() = default;
    // A new mapping; throws std::bad_alloc when the host has none to give.
    static PageBuffer mapped();
    PageBuffer(PageBuffer&& other) noexcept : bytes_(std::exchange(other.bytes_, nullptr)) {}
    PageBuffer& operator=(PageBuffer&& other) noexcept {
        if (this != &other) {
            release();
            bytes_ = std::exchange(other.bytes_, nullptr);
        }
        return *this;
    }
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;
    ~PageBuffer() { release(); }

    uint8_t* get() const { return bytes_; }
    explicit operator bool() const { return bytes_ != nullptr; }

private:
    void release();
    uint8_t* bytes_ = nullptr;
};

// The buffers no handle holds: a closed handle's go back here, and a
// handle that needs one takes it from here before a new one is mapped.
class BufferShelf {
public:
    static constexpr size_t kept = 4;  // a copy's two and as many again

    PageBuffer take();
    void give(PageBuffer buffer);
    size_t spare() const { return spare_.size(); }

private:
    std::vector<PageBuffer> spare_;
};

}  // namespace vrx::machine::dos
