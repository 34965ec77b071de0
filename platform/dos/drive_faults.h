// Faults a test or the VRX_FAULTS setting can put on a drive.
#pragma once

#include <cstdint>
#include <optional>

namespace vrx::machine {

// Each fault reaches the program as DOS would report the real fault:
// through the INT 24h handler, whose answer decides. Retry checks the fault
// again (a handler may clear it), fail ends the call with error 83, ignore
// lets the call go on as if the fault were not there (the host beneath is
// fine), abort ends the program.
struct DriveFaults {
    bool not_ready = false;        // every access: critical error 2 (drive not ready)
    bool write_protected = false;  // create, write, delete, rename, mkdir, rmdir, commit: critical error 0
    // Writes beyond this many bytes in all (counted from the first write
    // that sees it set) are short; free space reports the room left.
    std::optional<uint64_t> full_after_bytes;
    std::optional<uint64_t> read_error_at;     // a read covering this file offset: critical error 11 (read fault)
    std::optional<uint64_t> write_error_at;    // a write covering this file offset: critical error 10 (write fault)
    // The close of a file on the drive meets critical error 10 (write
    // fault, as when DOS writes its buffers back): close_error_at 0 faults
    // every close; N faults only the N-th close counted from the first close
    // that sees the fault set. A close that fails leaves the handle open,
    // so the program can close it again.
    bool close_error = false;
    uint32_t close_error_at = 0;
    // 0: the faults last. K: once they have been met K times in all (each
    // critical error they raise and each write the full disk cuts short
    // counts), all of the drive's faults clear, as when the user closes
    // the drive door or frees room, so a retry then goes through.
    uint32_t clear_after = 0;
};

}  // namespace vrx::machine
