// Page buffers mapped from the host, and the shelf that keeps them.
#include "platform/dos/page_buffer.h"

#include <sys/mman.h>

#include <new>

namespace vrx::machine::dos {

// Buffers move between shelf and holder with one owner per mapping, and a reused one still has its
// old bytes, where a new mapping reads as zeros.
PageBuffer PageBuffer::mapped() {
    void* bytes = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bytes == MAP_FAILED) throw std::bad_alloc();
    PageBuffer buffer;
    buffer.bytes_ = static_cast<uint8_t*>(bytes);
    return buffer;
}

void PageBuffer::release() {
    if (bytes_) ::munmap(bytes_, size);
    bytes_ = nullptr;
}

PageBuffer BufferShelf::take() {
    if (spare_.empty()) return PageBuffer::mapped();
    PageBuffer buffer = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
}

// Taken by value, so a buffer the full shelf refuses is unmapped as the parameter is destroyed.
void BufferShelf::give(PageBuffer buffer) {
    if (buffer && spare_.size() < kept) spare_.push_back(std::move(buffer));
}

}  // namespace vrx::machine::dos
