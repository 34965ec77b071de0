// Saving a file through DOS so that its name holds the old version or the
// new one, whole, at every moment: the steps, the side names and the note
// of the system's own saves (lib/files/safe_save.cpp), for the programs
// that write files without the library (tofcconv, wordimp and wordimpc).
// A save stopped between its renames is finished by the next save of the
// name, and by the next open of the file (or listing of its folder) in
// the system, which follow the same note.
//
// What carries the file's name at each moment:
//   1. NAME.%xx written, committed, closed                old file
//      the note COPYSWAP.$$$ on the disk: the names and their sizes
//   2. old file -> NAME.!xx (the holding name)        nothing; the note says
//                                                     NAME.%xx is whole
//   3. NAME.%xx -> the file's name                    new file
//      the note deleted
//   4. NAME.!xx -> the backup NAME.bxx, or deleted    new file
// "xx" is the first two characters of the extension (none: "TOFC.%").
// A save that cannot leave its note (a note it does not follow is in the
// folder) still saves; a stop between its renames then leaves both
// versions whole under their side names, in sight in the list.
//
// A file of a new name is committed as well before its rename: the rename
// makes the name durable, and a host that goes down after it must not
// leave the name holding less than the whole file; a stopped save leaves
// no file under the name, only NAME.%xx, which the next save of the name
// writes over. A program that writes many files no one can take for whole
// when they are short (a page Words refuses as short) may write one of a
// new name under the name itself, saving the rename and the commit, which
// DOS makes durable at the cost of a directory sync. The name keeps its
// host spelling, since DOS gives the name that the rename before freed
// the spelling it had.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vrx::machine {

class Machine;

// The path with the mark and the first two characters of its extension as
// the extension: "C:\CHARTS\SALES001.wdf" and '%' give "C:\CHARTS\SALES001.%wd".
std::string save_side_name(std::string_view path, char mark);

// Follows the note in the file's folder, as every save does before it
// begins: a save stopped between its renames is finished. false when a
// note of the system's own is there and its files could not be told or
// moved; a note that is not the system's own is left as it is.
bool finish_stopped_save(Machine& m, std::string_view path);

struct WholeSave {
    std::string path;       // the file's name, as the program gave it
    std::string temporary;  // NAME.%xx (or the name itself), open for writing through handle
    uint16_t handle = 0;
    bool open = false;
    bool replaces = false;  // a file had the name when the save began
};

// Where a file of a new name is written.
enum class NewName : uint8_t { renamed_in, written_in_place };

// Step 1 begun: a stopped save in the folder finished, then the temporary
// file created. Nothing when a read-only file or a directory has the name,
// when a stopped save could not be finished, or when the temporary file
// cannot be created; nothing has changed then.
std::optional<WholeSave> open_save(Machine& m, std::string_view path, NewName new_name = NewName::renamed_in);

enum class Saved : uint8_t {
    yes,           // the name holds the new file
    not_written,   // the new file could not be written whole; the old file is as it was
    not_replaced,  // the new file could not take the name, which holds the old file again
};

// Writes the bytes through the save's handle and finishes the save; the
// old version becomes the backup when keep_backup is true. On any failure
// the temporary file goes, unless neither file could take the name: then
// the whole new file stays under the temporary name, with the note that
// tells the next open so.
Saved write_save(Machine& m, WholeSave& save, std::string_view bytes, bool keep_backup);

// Closes the temporary file if it is open and deletes it.
void abandon_save(Machine& m, WholeSave& save);

}  // namespace vrx::machine
