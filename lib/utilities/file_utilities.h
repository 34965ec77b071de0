// The file utilities: what the Files command does with the marked entries
// of the file list (copy, erase, rename), how a destination name is made
// from a source and a destination pattern, and the printing layer that the
// listings of files, macros and palettes go through.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lib/files/file_block.h"
#include "lib/output/printing.h"

namespace vrx {

struct Context;

inline constexpr uint16_t copy_chunk_bytes = 4096;

// The full path of entry n (list directory, name, dot, extension) parsed
// into block; 1 when it parsed.
int entry_path(Context& ctx, uint16_t n, FileBlock& block);

// name holds a source path on entry and the destination on exit (1), or
// is left alone when the destination pattern cannot be applied (0).
//
// With the data directory c:\data\, copying c:\data\plan.pal:
//   "*.bak" -> c:\data\plan.bak     "new" -> c:\data\new.  (empty extension)
//   "a:\"   -> a:\plan.pal          "a:" (not the current drive) -> a:plan.pal
// Renaming plan.pal with "??an2" gives "plan2." (no directory: a file is
// renamed in its own directory); with "up\x" it gives "c:up\x." (the
// directory typed: the file moves there); a bare drive or a directory
// cannot be a new name. An empty destination of a copy with an empty data
// directory is the current directory: the source's name alone.
int target_name(Context& ctx, std::string& name, std::string_view destination, bool for_copy);

// Whether a command goes on to the next marked file.
enum class NextFile { go_on, stop };

// Calls act with each marked entry of the list, in order, and its target
// name, until a break is polled or act says stop. An entry whose target
// name cannot be made shows message 10 and is passed over.
void for_each_marked_target(Context& ctx, std::string_view pattern, bool for_copy,
                            const std::function<NextFile(FileBlock& source, const std::string& target)>& act);

// The steps by which a copy replaces its destination only once complete.
// free_side_name: a name in the directory of `of` that no entry has (its
// base name with the extension $$0 to $$9) and that is not `besides`
// (another side name already chosen), false when all are taken.
bool free_side_name(Context& ctx, const FileBlock& of, FileBlock& side, const FileBlock* besides = nullptr);
// false when the destination is a read-only file or a directory, which a
// copy may not replace, and the user declined the create question.
bool may_replace(Context& ctx, FileBlock& destination);
// The complete, closed copy takes the destination's name; an old file there
// waits under `old_side` (a free side name, noted for the swap)
// meanwhile and is renamed back if that fails.
int take_name(Context& ctx, FileBlock& copy, const FileBlock& destination, const FileBlock& old_side);
// Copies one file whose destination has been checked, in chunks of
// copy_chunk_bytes through the help screen buffer, showing progress on the
// message row; the destination gets the source's date and time. A failed
// write leaves an old destination as it was (after a Yes to the disk-full
// question the whole file goes again onto the new diskette). A break
// polled between chunks closes both files; what was copied is deleted or
// takes the destination's name as on_break says.
enum class CopyOutcome { copied, failed, broken };
enum class OnBreak { delete_partial, keep_partial };
CopyOutcome copy_file(Context& ctx, FileBlock& source, FileBlock& destination, std::string_view progress,
                      OnBreak on_break);

// Each works on the marked entries in list order and stops at a break.
void copy_marked_files(Context& ctx, std::string_view pattern);
void erase_marked_files(Context& ctx);
void rename_marked_files(Context& ctx, std::string_view pattern);

// Every entry of the list, 55 to a page under the directory heading, with
// a form feed between pages and at the end.
void print_file_list(Context& ctx);
}  // namespace vrx
