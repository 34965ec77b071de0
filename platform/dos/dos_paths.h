// DOS path names resolved in DOS terms: the drive, then the directories from
// the drive's root, then the last name, before any host directory is touched.
//
// Example, with C: current and C:'s current directory DATA:
//   "plan.pal"          -> C:, [DATA],        leaf "PLAN    PAL"
//   "a:/Lib\..\x.wdf"   -> A:, [],            leaf "X       WDF" (A:'s own current directory first)
//   "\.\tmp\"           -> C:, [TMP],         no leaf (names the directory)
//   "..\.."             -> error: above the root
// '\' and '/' both separate; "." stays, ".." goes up and never above the
// root; every component must be a valid 8.3 name, except that a device
// name may end in a colon ("CON:").
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dos/dos_names.h"

namespace vrx::machine::dos {

// The drive a path names ("x:" at its start, any case) and the rest.
struct DrivePart {
    uint8_t drive = 0;  // 0 = A
    std::string_view rest;
    bool explicit_drive = false;
};
DrivePart split_drive(std::string_view path, uint8_t current_drive);

// What the last component of the path is taken as.
enum class LeafKind {
    name,       // a file name: "DATA\" or "..", with no leaf, name a directory
    pattern,    // a search pattern with wild cards
    directory,  // every component is a directory (change directory)
};

struct ResolvedPath {
    std::vector<FcbName> directory;  // from the root
    std::optional<FcbName> leaf;
    uint16_t error = 0;              // DOS error code; 0 when resolved
};

// Resolves the part after the drive against the drive's current directory.
// A bad directory component, or ".." at the root, gives path_not_found; a
// bad leaf gives file_not_found.
ResolvedPath resolve_path(std::string_view rest, std::span<const FcbName> current_directory,
                          LeafKind kind);

}  // namespace vrx::machine::dos
