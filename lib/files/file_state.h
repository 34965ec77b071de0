// The shell-wide state of file access: the outcome of the last file
// operation, the retry policy and the directory settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory.h"

namespace vrx {

// The outcome of the last file operation.
enum FileStatus : uint16_t {
    FS_OK = 0,
    FS_END = 1,           // a short read, or no more lines
    FS_DISK_FULL = 2,     // a short write
    FS_FAILED = 3,        // DOS refused an open, create, close, delete, seek, rename or find
    FS_BAD_NAME = 4,      // no valid file name
    FS_BAD_PATH = 5,      // the directory part was invalid or too long
    FS_IO_ERROR = 6,      // a read or write failed, or a critical error on a disk
    FS_NO_MEMORY = 7,     // no memory for a new file block
    FS_LONG_LINE = 8,     // a line file holds a line longer than its lines may be
    FS_DEVICE_ERROR = 13, // a critical error on a device that is not a disk
};

// Directory selectors where a file name is completed.
inline constexpr uint16_t DIR_DATA = 0;
inline constexpr uint16_t DIR_SYSTEM = 256;
inline constexpr uint16_t DIR_NONE = 4096;

struct FileState {
    uint16_t file_status = FS_OK;
    int16_t bytes_moved = 0;
    // The last line file_read_line read is the first part of a line longer
    // than its buffer: the rest comes with the next read.
    bool line_cut = false;
    uint16_t retry_prompts = 1;       // 0: failed operations fail at once, unasked
    uint16_t new_disk_requested = 0;  // the user answered Yes to the disk-full question
    std::string data_directory;       // at most 63 characters, empty = current
    std::string system_directory;
    uint16_t search_attributes = 0;   // DOS attribute mask of find first
    // A file written under a name of the system's own (a save's temporary
    // file, a copy's side file) while it works: the retry questions about
    // it name the file the user asked for (stand_in_for).
    std::string stand_in_path;
    std::string stand_in_for;
    // The swap notes (COPYSWAP.$$$) found not to be the system's own, each
    // told to the user once in a run.
    std::vector<std::string> notes_reported;
};

}  // namespace vrx
