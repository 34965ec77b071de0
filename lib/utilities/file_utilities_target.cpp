// Where a copied or renamed file goes: an entry's full path, and the
// destination made from a source path and what the user specified.
#include <cctype>

#include "lib/utilities/utilities_context.h"
#include "lib/files/file_access.h"
#include "lib/forms/file_list.h"
#include "lib/files/file_names.h"
#include "lib/utilities/file_utilities.h"

namespace vrx {

namespace {

bool is_bare_drive(std::string_view s) {
    return s.size() == 2 && std::isalpha(uint8_t(s[0])) && s[1] == ':';
}

bool has_directory_part(std::string_view s) { return s.find_first_of("\\:") != std::string_view::npos; }

// One part (base or extension) of a new name from its pattern: ? takes the
// source's character at the same place, * the rest of the source, anything
// else stands for itself. "??an2" over "plan" gives "plan2".
std::string apply_pattern(std::string_view pattern, std::string_view source) {
    std::string out;
    size_t at = 0;
    for (char c : pattern) {
        if (c == '*') {
            if (at < source.size()) out += source.substr(at);
            break;
        }
        out += (c == '?' && at < source.size()) ? source[at] : c;
        if (at < source.size()) ++at;
    }
    return out;
}

}  // namespace

int entry_path(Context& ctx, uint16_t n, FileBlock& block) {
    const FileEntry* entry = file_list_entry(ctx, n);
    if (!entry) return 0;
    std::string path = ctx.file_list.list_directory + entry->name + "." + entry->ext;
    return parse_file_name(ctx, path, DIR_DATA, "", block) ? 1 : 0;
}

int target_name(Context& ctx, std::string& name, std::string_view destination, bool for_copy) {
    std::string dest(destination);
    if (for_copy && dest.empty()) dest = ctx.files.data_directory;
    FileBlock source;
    if (!parse_file_name(ctx, name, DIR_DATA, "", source)) return 0;

    if (is_bare_drive(dest)) {
        if (!for_copy) return 0;
        // To the current drive the source's directory path is kept; on
        // another drive the file goes into that drive's current directory.
        std::string result = dest;
        if (std::toupper(uint8_t(dest[0])) == std::toupper(uint8_t(current_drive_letter(ctx)))) {
            std::string directory = name_directory(source);
            if (directory.size() >= 2 && directory[1] == ':') directory.erase(0, 2);
            result += directory;
        }
        name = result + display_name(source);
        return 1;
    }

    if (has_wild_card(dest) || !is_directory(ctx, dest)) {
        FileBlock pattern;
        if (!parse_file_name(ctx, dest, DIR_DATA, "+", pattern)) return 0;
        std::string new_name = apply_pattern(name_base(pattern), name_base(source)) + "." +
                               apply_pattern(name_extension(pattern), name_extension(source));
        // A rename stays in the file's directory unless a directory was
        // typed: then the file moves there, as DOS's rename moves it.
        name = for_copy || has_directory_part(dest) ? name_directory(pattern) + new_name : new_name;
        return 1;
    }

    if (!for_copy) return 0;
    // An empty directory is the current one: the name alone.
    if (!dest.empty() && dest.back() != '\\') dest += '\\';
    name = dest + display_name(source);
    return 1;
}

}  // namespace vrx
