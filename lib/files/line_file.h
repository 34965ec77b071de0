// Line files: the system's text files of a fixed number of lines, read
// into a line array and saved back safely. A save writes a temporary file
// ("%" and two letters of the extension) that takes the file's name only
// when it is complete; meanwhile the old version waits under the holding
// name ("!" and two letters) and then can remain as a backup ("b" and two
// letters).
//
// Names and type codes are as the user and the callers give them (they go
// through parse_file_name); results follow the file layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

#include "lib/files/files_context.h"
#include "lib/core/far_memory.h"
#include "lib/files/file_block.h"

namespace vrx {

inline constexpr uint16_t line_file_line_size = 135;  // 134 characters and the terminator

// 0 when lines.size() lines were read (a longer file's extra lines are
// ignored); -1 otherwise: a failed open leaves empty lines, every other
// failure ("Incorrect file size" for a short file, "Line 12 longer than
// 134 characters") leaves all null, and file_status tells why (FS_END for
// a short file, FS_LONG_LINE, FS_NO_MEMORY).
int read_line_file(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_list,
                   LineArray lines);
// 0 when the file was saved; -1 otherwise. Every line must be non-null.
int write_line_file(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                    std::string_view backup_type_code, LineArray lines);

// The three steps of a save, for writers of other records in between.
// open_rewrite: 1 when the temporary file is open for writing in block;
// the backup of the save before stays until commit_rewrite has given the
// new version its name.
int open_rewrite(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                 FileBlock& block);
// 1 when the temporary file has become the file, under the name as given
// ("plan.x" with the type code "wdf" is saved as plan.x; a forced code
// such as "=wdf" replaces the extension, as everywhere). The data reaches
// the disk before any rename. On 0 the file's name still carries the old
// version (or nothing, for a new file) whenever it can be put back; if it
// cannot, the complete new text is kept under the temporary name and the
// block names no file, so abandon_rewrite leaves it for the next open.
int commit_rewrite(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                   std::string_view backup_type_code, FileBlock& block);
// Closes the temporary file if it is open and deletes it.
void abandon_rewrite(FilesContext& ctx, FileBlock& block);
// Tells the user that a save did not happen ("File "plan.pal" not saved"),
// after its questions were declined; the old version is still the file.
void report_not_saved(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code);

// Called before a file saved with these steps is opened: when a save was
// stopped (or failed twice) after the old version went to the holding name
// and before the new one took the file's name, the whole new version
// takes the name (or the old one goes back when there is no new one),
// without a question, as the save's note tells (finish_interrupted_swap on
// the file's folder: only a note of the system's own is followed, and only
// while the files are as large as it says). Of a type-code list, the first
// item counts. Nothing happens, at the cost of one DOS call, when there is
// no note.
void restore_interrupted_save(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code);

// The backup type code becomes "=b" and the two characters after the
// given code's "=": "=wdf" gives "=bwd".
void set_backup_type(FilesContext& ctx, std::string_view type_code);

// The forced type codes of a save's own files: "=wdf" gives "=%wd" for the
// temporary file and "=!wd" for the holding name under which the old
// version waits while the new one takes the name; "" gives "=%" and "=!".
// Like the temporary name, the holding name tells the system's types apart
// by their first two letters, so the holding file of plan.wdf is never
// taken for that of plan.wks.
std::string temporary_type_code(std::string_view type_code);
std::string holding_type_code(std::string_view type_code);

}  // namespace vrx

namespace vrx {

// The parameter block of edit_line_file, in field order.
struct FileRequest {
    std::string file_name;         // as the user typed it
    std::string template_name;     // empty: no template
    uint16_t selector = 0;         // for both names
    std::string type_code;         // e.g. "=wdf", "=$"
    std::string backup_type_code;  // empty: no backup copy
    std::string overlay_file;      // holds the form pages
    uint16_t form_number = 0;      // the first page
    // What a new file holds when there is neither a template nor the file
    // itself: these first lines, the rest empty (none: all empty).
    std::vector<std::string> new_file_lines{};
};

// Where edit_line_file takes the text from (a mode of another value acts
// as edit_file_or_new); edit_mode_keep_lines added to any of them leaves
// the lines with the caller.
enum EditMode : uint16_t {
    edit_from_template = 0,  // the template (none: empty lines); a missing one is asked about
    edit_from_file = 1,      // the file itself
    edit_file_or_new = 2,    // the file when it exists, else empty lines
};
inline constexpr uint16_t edit_mode_keep_lines = 0x8000;

}  // namespace vrx
