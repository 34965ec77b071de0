// File names and types: the parser that turns what the user typed into a
// block's full path, the lookups over lists of type codes, the name
// helpers, and the system's file types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/files/files_context.h"
#include "lib/files/file_block.h"

namespace vrx {

// Type codes: "=xyz" forces the extension, "xyz" is a default, a leading
// "+" allows wild cards in the last component.
namespace type_code {
inline constexpr std::string_view art = "=adf", graph = "=gdf", layout = "=ldf", word = "=wdf";
inline constexpr std::string_view any_definition = "=?df", image = "=cgm", project = "=pro";
inline constexpr std::string_view palette = "=pal", macros = "=mac", symbols = "=sym";
inline constexpr std::string_view data_lum = "=dat", data_text = "=txt", lotus_sheet = "=wks";
inline constexpr std::string_view lotus_picture = "=pic", colour_table = "=ct", driver = "=dd";
inline constexpr std::string_view setup = "=$";
}  // namespace type_code

// Parses name into block (reset first). The result is the position in name
// just past the characters used, or nothing on failure: the block's name is
// then empty and file_status FS_BAD_NAME or FS_BAD_PATH.
std::optional<size_t> parse_file_name(FilesContext& ctx, std::string_view name, uint16_t selector,
                                      std::string_view type_code, FileBlock& block);

using BlockAction = int (*)(FilesContext&, FileBlock&);
// The number (from 1) of the list item whose extension gave the file, -1
// when the name's own extension did, 0 when nothing was found.
int try_types(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view list,
              FileBlock& block, BlockAction action);
int open_with_types(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view list,
                    FileBlock& block);
int find_with_types(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view list,
                    FileBlock& block);
// find_with_types into a block of its own, never asking a question.
int file_exists(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view list);

bool has_wild_card(std::string_view name);  // a * or a ? anywhere

std::string display_name(const FileBlock& block);   // base, dot and extension, no directory
std::string name_extension(const FileBlock& block); // at most 3 characters after the last dot
std::string name_base(const FileBlock& block);      // last component up to its first dot
std::string name_copy(const FileBlock& block);
std::string name_stem(const FileBlock& block);      // up to the first dot anywhere
std::string name_directory(const FileBlock& block); // up to the last colon or backslash

// 1 when both names lead to the same file by DOS's canonical names (drive,
// directories from the root, 8.3 name), whatever their spelling.
int same_file(FilesContext& ctx, std::string_view a, std::string_view b);
// 1 when the name opens a character device (CON, NUL, PRN, ...), not a file.
int names_device(FilesContext& ctx, std::string_view name);
int validate_file_name(FilesContext& ctx, std::string_view name);  // 0, or -1 after telling the user
// The name as a save with that selector and type code writes it, into
// block, checked as validate_file_name checks and taken whole: a character
// the parser would stop at (a wild card, a second word) makes the name
// invalid rather than cut it short. 0, or -1 after telling the user.
int validate_name_to_write(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                           FileBlock& block);
int rename_file(FilesContext& ctx, FileBlock& block, std::string_view new_name, std::string_view type_code);

std::string_view type_name(std::string_view extension);

}  // namespace vrx
