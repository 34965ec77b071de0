// Taking a block's name apart, and the type names of listings.
#include <array>

#include "lib/files/file_names.h"

namespace vrx {

namespace {

// Where the last component starts: behind the last colon or backslash.
size_t last_component(std::string_view path) {
    size_t cut = path.find_last_of(":\\");
    // A path ending in a separator gives its own length, so callers' substr yields an empty name
    // rather than throwing; "c:\data\plan.wdf" gives 8.
    return cut == std::string_view::npos ? 0 : cut + 1;
}

}  // namespace

bool has_wild_card(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

std::string name_extension(const FileBlock& block) {
    std::string_view path = block.path();
    std::string_view last = path.substr(last_component(path));
    // Searching only the last component keeps a dot in a directory name from counting as the start
    // of an extension.
    size_t dot = last.rfind('.');
    if (dot == std::string_view::npos) return {};
    return std::string(last.substr(dot + 1, 3));
}

std::string name_base(const FileBlock& block) {
    std::string_view path = block.path();
    std::string_view last = path.substr(last_component(path));
    return std::string(last.substr(0, last.find('.')));
}

std::string display_name(const FileBlock& block) {
    std::string extension = name_extension(block);
    // With several dots the middle parts drop out, since the base stops at the first and the
    // extension follows the last: "a.b.c" shows as "a.c".
    return extension.empty() ? name_base(block) : name_base(block) + "." + extension;
}

std::string name_copy(const FileBlock& block) { return std::string(block.path()); }

std::string name_stem(const FileBlock& block) {
    std::string_view path = block.path();
    return std::string(path.substr(0, path.find('.')));
}

// The closing separator stays, so a file name can be appended directly; a bare name gives "".
std::string name_directory(const FileBlock& block) {
    std::string_view path = block.path();
    return std::string(path.substr(0, last_component(path)));
}

std::string_view type_name(std::string_view extension) {
    struct Type { std::string_view extension, name; };
    // The size must match the rows: a spare element would have an empty extension and match files
    // without one.
    static constexpr std::array<Type, 13> types{{
        {"adf", "art definition"}, {"dat", "data - LUM"},       {"gdf", "graph definition"},
        {"cgm", "image"},          {"ldf", "layout definition"}, {"mac", "macros"},
        {"pal", "palette"},        {"pic", "picture - Lotus"},  {"pro", "project"},
        {"sym", "symbol library"}, {"txt", "data - text"},      {"wdf", "word definition"},
        {"wks", "data - Lotus"},
    }};
    // The comparison is exact, so upper-case "WDF" finds no row.
    for (const Type& t : types)
        if (t.extension == extension) return t.name;
    // Backup codes such as "bwd" vary after the "b", so that letter alone decides.
    if (!extension.empty() && extension[0] == 'b') return "backup file";
    return "DOS or system file";
}

}  // namespace vrx
