// The file name parser.
//
// Example, with the data directory c:\vrx\data\ and selector 0:
//   "\work\plan list" with type code "=wdf"
//   typed part: "\"  "work"  "\"  "plan"  -> "\work\plan", stops before " list"
//   forced extension:                     -> "\work\plan.wdf"
//   directory typed, so only the prefix's drive is used: "c:\work\plan.wdf"
//   and the result points at the blank before "list".
#include <cctype>
#include <cstring>

#include "lib/files/file_access.h"
#include "lib/files/files_context.h"
#include "lib/files/file_names.h"

namespace vrx {

namespace {

// Checked only after a directory's backslash is added, counting the drive and every backslash so
// far. The last component escapes it and is bounded by FILE_NAME_MAX.
constexpr size_t typed_limit = 65;

bool is_component_char(char c, bool wild_cards) {
    if (std::isalnum(uint8_t(c))) return true;
    // strchr also matches the terminating zero, so the test on c keeps the '\0' that marks the end
    // of the name from counting as a name character.
    if (std::strchr("!#$%&'()-@^_`{}~", c) && c != 0) return true;
    return wild_cards && (c == '*' || c == '?');
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

}  // namespace

std::optional<size_t> parse_file_name(FilesContext& ctx, std::string_view name, uint16_t selector,
                                      std::string_view type, FileBlock& block) {
    bool wild_cards = !type.empty() && type[0] == '+';
    if (wild_cards) type.remove_prefix(1);
    size_t i = 0;
    while (i < name.size() && (name[i] == ' ' || name[i] == '~')) ++i;
    // Resetting before any parsing means a failure leaves no earlier path in the block.
    file_block_reset(ctx, block);
    // Set early so that a plain nullopt return reports a bad name; only the directory check below
    // replaces it.
    ctx.files.file_status = FS_BAD_NAME;
    auto at = [&](size_t k) { return k < name.size() ? name[k] : '\0'; };

    std::string typed;
    bool has_drive = std::isalpha(uint8_t(at(i))) && at(i + 1) == ':';
    if (has_drive) {
        typed.append(name.substr(i, 2));
        i += 2;
    }
    bool has_directory = false;
    if (at(i) == '\\') {
        typed += '\\';
        ++i;
        has_directory = true;
    }
    bool wild_card_seen = false;
    size_t extension_at = 0;
    for (;;) {
        size_t n = 0;
        while (n < 8 && is_component_char(at(i), wild_cards)) {
            wild_card_seen |= at(i) == '*' || at(i) == '?';
            typed += at(i++);
            ++n;
        }
        // No characters means an empty component, as in "", "a:" or "work\"; a name character
        // still waiting after eight means the component is too long.
        if (n == 0 || is_component_char(at(i), wild_cards)) return std::nullopt;
        // Taken anew for each component, so a dot in a directory name is never mistaken for the
        // file's extension.
        extension_at = typed.size();
        if (at(i) == '.') {
            typed += at(i++);
            size_t e = 0;
            while (e < 3 && is_component_char(at(i), wild_cards)) {
                wild_card_seen |= at(i) == '*' || at(i) == '?';
                typed += at(i++);
                ++e;
            }
            if (is_component_char(at(i), wild_cards)) return std::nullopt;
        }
        // Any other character ends the name without an error: "p+q" gives "p" and position 1.
        if (at(i) != '\\') break;
        typed += at(i++);
        if (wild_card_seen || typed.size() > typed_limit) {
            ctx.files.file_status = FS_BAD_PATH;
            return std::nullopt;
        }
        has_directory = true;
    }

    // Without '=', the type is added only if no dot was typed: "plan." keeps its empty extension,
    // while "=wdf" turns it into "plan.wdf".
    if (!type.empty() && (type[0] == '=' || typed.size() == extension_at)) {
        typed.resize(extension_at);
        typed += '.';
        std::string_view code = type[0] == '=' ? type.substr(1) : type;
        for (size_t k = 0; k < code.size() && k < 3 && code[k] != ' '; ++k) typed += code[k];
        block.flags |= FB_TYPE_ADDED;
    }

    std::string path;
    const std::string* prefix = selector == DIR_DATA     ? &ctx.files.data_directory
                                : selector == DIR_SYSTEM ? &ctx.files.system_directory
                                                         : nullptr;
    // A typed drive rules out the prefix altogether. A typed directory, even a relative one, keeps
    // only the prefix's drive, if it has one.
    if (!has_drive && prefix && !prefix->empty()) {
        if (!has_directory)
            path = *prefix;
        else if (prefix->size() >= 2 && std::isalpha(uint8_t((*prefix)[0])) && (*prefix)[1] == ':')
            path = prefix->substr(0, 2);
    }
    if (path.size() + typed.size() > FILE_NAME_MAX) return std::nullopt;
    block.set_path(lower(path + typed));
    ctx.files.file_status = FS_OK;
    // Counts from the start of name, skipped blanks and tildes included: "  ~~plan" gives 8.
    return i;
}

}  // namespace vrx
