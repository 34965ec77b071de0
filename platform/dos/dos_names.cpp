// DOS file names: 8.3 parsing, wild-card patterns and matching.
#include "platform/dos/dos_names.h"

#include <array>
#include <string_view>

namespace vrx::machine::dos {

namespace {

// Turns one path component into the padded, upper-case 11-character form and back into display
// text. parse_name and parse_pattern both go through parse, which splits at the first dot and lets
// fill_part check and copy the two halves over an array of blanks; they differ in whether '*' and
// '?' are let through. wildcard_match compares two such arrays byte by byte, so it relies on both
// having been upper-cased and padded here. No state is kept between calls.
constexpr std::string_view punctuation = "!#$%&'()-@^_`{}~";

// Folds ASCII letters without the locale, so bytes from 0x80 on stay as they are.
char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Fills one part (name or extension) of the padded form from text. With
// wildcards allowed, '*' fills the rest of the part with '?'.
bool fill_part(std::string_view text, char* out, size_t width, bool wildcards) {
    size_t used = 0;
    for (char c : text) {
        if (wildcards && c == '*') {
            while (used < width) out[used++] = '?';
            return true;  // the rest of the part is ignored, as DOS does
        }
        bool ok = is_name_char(c) || (wildcards && c == '?');
        // A part that is too long is refused, not cut: a ninth base character meets used == width.
        // A '*' is handled before this check, so it may follow a full part.
        if (!ok || used == width) return false;
        out[used++] = upper(c);
    }
    return true;
}

std::optional<FcbName> parse(std::string_view component, bool wildcards) {
    if (component.empty() || component == "." || component == "..") return std::nullopt;
    size_t dot = component.find('.');
    // Without a dot, find gives npos and substr then takes the whole component as the base.
    std::string_view base = component.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view{} : component.substr(dot + 1);
    if (base.empty()) return std::nullopt;
    // The split is at the first dot, so "a.b.c" leaves "b.c" here and is refused.
    if (ext.find('.') != std::string_view::npos) return std::nullopt;
    FcbName name;
    name.fill(' ');
    if (!fill_part(base, name.data(), 8, wildcards)) return std::nullopt;
    if (!fill_part(ext, name.data() + 8, 3, wildcards)) return std::nullopt;
    return name;
}

}  // namespace

namespace {

// Which bytes are name characters, one look for each character of every
// name a directory read parses.
constexpr std::array<bool, 256> name_chars = [] {
    std::array<bool, 256> table{};
    for (size_t u = 0; u < table.size(); ++u) {
        const char c = char(u);
        table[u] = u >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   punctuation.find(c) != std::string_view::npos;
    }
    return table;
}();

}  // namespace

bool is_name_char(char c) { return name_chars[static_cast<unsigned char>(c)]; }

std::optional<FcbName> parse_name(std::string_view component) { return parse(component, false); }

std::optional<FcbName> parse_pattern(std::string_view component) { return parse(component, true); }

bool has_wildcards(std::string_view component) {
    return component.find_first_of("*?") != std::string_view::npos;
}

bool wildcard_match(const FcbName& pattern, const FcbName& name) {
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

std::string display_name(const FcbName& name) {
    std::string out;
    for (size_t i = 0; i < 8 && name[i] != ' '; ++i) out.push_back(name[i]);
    // The extension starts at index 8; a blank there means there is none, so no dot is added.
    if (name[8] != ' ') {
        out.push_back('.');
        for (size_t i = 8; i < 11 && name[i] != ' '; ++i) out.push_back(name[i]);
    }
    return out;
}

// Built by hand because parse refuses "." and "..". The dots sit in the base part, so display_name
// shows them unchanged.
FcbName dot_name() { return FcbName{'.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}; }

FcbName dot_dot_name() { return FcbName{'.', '.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}; }

}  // namespace vrx::machine::dos
