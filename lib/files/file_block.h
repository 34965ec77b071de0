// The file block: the 81-byte record through which every file is read or
// written, and the retry operation codes of the file layer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vrx {

inline constexpr uint8_t FB_OPEN = 0x01;        // the handle is open
inline constexpr uint8_t FB_TYPE_ADDED = 0x02;  // the extension came from a type code

inline constexpr size_t FILE_NAME_MAX = 77;

// Either FB_OPEN is set and handle is an open DOS handle, or the handle is
// stale (or -1 after a failed create). An empty name names no file.
#pragma pack(push, 1)
struct FileBlock {
    int16_t handle = 0;
    uint8_t flags = 0;
    char name[FILE_NAME_MAX + 1] = {};

    std::string_view path() const { return {name, ::strnlen(name, FILE_NAME_MAX)}; }
    void set_path(std::string_view p) {
        size_t n = p.size() < FILE_NAME_MAX ? p.size() : FILE_NAME_MAX;
        std::memcpy(name, p.data(), n);
        name[n] = 0;
    }
    bool is_open() const { return flags & FB_OPEN; }
};
#pragma pack(pop)
static_assert(sizeof(FileBlock) == 81);

// The operation a retry question is about.
enum RetryOperation : uint16_t {
    RETRY_READ = 0,
    RETRY_WRITE = 1,
    RETRY_OPEN = 2,
    RETRY_CREATE = 3,
    RETRY_CLOSE = 4,
};

}  // namespace vrx
