// The text of the note a swap leaves in its folder (COPYSWAP.$$$), and the
// tests that tell a note of the system's own from any other file of that
// name: a note from a diskette or an archive, cut short or written by hand
// is never followed.
//
// Six lines, each ended by CR LF; a copy of c:\data\plan.pal over a:\plan.pal:
//   PLAN.PAL      the destination, a plain name of the note's folder
//   PLAN.$$1      the old file's side name (empty: a copy under a new name)
//   PLAN.$$0      the new file's side name
//   5000          the old file's size (empty with no old file)
//   10000         the new file's size: the whole copy, or the saved file
//   55E0BCA5      a check over the five lines before it (FNV-1a), in hex
// A save's side names are its holding and temporary names (PLAN.!PA and
// PLAN.%PA); a copy's are two of PLAN.$$0 to PLAN.$$9. The note lives with
// the machine's services, since the programs that write files without the
// library (tofcconv, wordimp) leave it too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vrx::machine {

enum class SwapKind : uint8_t { copy, save };

struct SwapNote {
    std::string destination, old_side, new_side;
    std::optional<uint32_t> old_size;  // none exactly when old_side is empty
    uint32_t new_size = 0;
    SwapKind kind = SwapKind::copy;    // told by the side names
};

std::string swap_note_text(const SwapNote& note);

// The note the text holds, or nothing when it is not a note of the
// system's own: a line missing or left over, a check that fails, a name
// with a drive, a directory or a wild card, side names that are not the
// system's own for that destination, or the three names not distinct.
std::optional<SwapNote> parse_swap_note(std::string_view text);

// A name of one folder, as a note holds it: no drive, no directory, no
// wild card, no blank, 8.3 ("plan.pal", "SETUP.$").
bool plain_file_name(std::string_view name);

std::string swap_note_path(std::string_view directory);  // "a:" gives "a:\COPYSWAP.$$$"

}  // namespace vrx::machine
