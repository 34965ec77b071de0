// An overlay file opened with a plain DOS open (no retry question), and
// the reads the loader makes of it: header, directory search, tag.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "lib/overlays/overlays_context.h"
#include "lib/core/overlay_format.h"

namespace vrx::overlay {

// Either open() holds a DOS handle that the destructor closes, or nothing
// is open.
class OverlayFile {
public:
    OverlayFile(OverlaysContext& ctx, std::string_view name);
    ~OverlayFile();
    OverlayFile(const OverlayFile&) = delete;
    OverlayFile& operator=(const OverlayFile&) = delete;

    bool open() const { return open_; }
    // Closes the file now. The destructor closes a file still open, for a
    // loader left by an exception; a loader that goes on closes it here,
    // since a DOS call in a destructor must not be the one the machine
    // stops at (halt_at_call) and throws from.
    void close();
    // Exactly bytes.size() bytes, or false (a DOS error or a short read).
    bool read_exact(std::span<uint8_t> bytes);
    // The bytes read, or nothing after a DOS error.
    std::optional<uint16_t> read_into(machine::FarPtr at, uint16_t count);
    bool seek(uint32_t position);

    std::optional<OverlayHeader> read_header();
    // From the current position: the first of at most count records with
    // the number, or nothing (absent, or the directory is cut short).
    std::optional<OverlayDirectoryEntry> find_entry(uint16_t count, uint16_t number);
    // Whether the tag behind the directory carries the two words.
    bool tag_matches(uint16_t count, uint16_t first, uint16_t second);

private:
    OverlaysContext& ctx_;
    uint16_t handle_ = 0;
    bool open_ = false;
};

}  // namespace vrx::overlay
