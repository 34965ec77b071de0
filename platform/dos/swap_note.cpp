// Writing a swap's note and reading one back, only as the system writes it.
#include "platform/dos/swap_note.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/dos/dos_names.h"

namespace vrx::machine {

namespace {

// Turns a SwapNote into its six lines and back, and refuses a text that fails a rule on the way
// back. swap_note_text joins five fields and adds a check computed over them. parse_swap_note
// undoes that in order: it splits the lines, compares the check, then tests sizes, names and how
// the names relate. Nothing is kept between calls, and a caller gets a complete note or nothing.
// The helpers above plain_file_name compare names by DOS rules, with letter case ignored and the
// name split at its first dot.
constexpr std::string_view line_end = "\r\n";
constexpr size_t note_lines = 6;

// FNV-1a: any damage to the five lines (a byte lost, changed or cut off)
// changes it.
uint32_t check_of(std::string_view text) {
    // The cast to uint8_t matters where char is signed: a byte from 0x80 up would otherwise be
    // sign-extended and flip the high bits too. The product wraps modulo 2^32, as unsigned
    // arithmetic does.
    uint32_t hash = 2166136261u;
    for (char c : text) hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash;
}

std::string hex8(uint32_t value) {
    // Eight digits and the terminating zero. Small values keep their leading zeros, and the reader
    // compares the line exactly, so lower-case digits do not match.
    std::array<char, 9> digits{};
    std::snprintf(digits.data(), digits.size(), "%08X", value);
    return digits.data();
}

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(uint8_t(a[i])) != std::toupper(uint8_t(b[i]))) return false;
    return true;
}

std::string_view base_of(std::string_view name) { return name.substr(0, name.find('.')); }

std::string_view extension_of(std::string_view name) {
    // A name without a dot and one ending in a dot both give an empty extension here;
    // plain_file_name tells the two apart.
    size_t dot = name.find('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

// ".$$" and one digit.
bool copy_side_extension(std::string_view extension) {
    return extension.size() == 3 && extension[0] == '$' && extension[1] == '$' &&
           std::isdigit(uint8_t(extension[2]));
}

// The side names are the system's own for the destination: its base name
// with a copy's two side extensions, or a save's holding ("!xx") and
// temporary ("%xx") extensions of the same type letters.
std::optional<SwapKind> kind_of_sides(const SwapNote& note) {
    const std::string_view base = base_of(note.destination);
    // Both sides must share the destination's base, so SETUP.$$1 beside PLAN.PAL gives no kind.
    if (!same_letters(base_of(note.new_side), base)) return std::nullopt;
    if (!note.old_side.empty() && !same_letters(base_of(note.old_side), base)) return std::nullopt;
    const std::string_view new_extension = extension_of(note.new_side);
    const std::string_view old_extension = extension_of(note.old_side);
    // A copy may stand without an old side; a save, tested next, needs both.
    if (copy_side_extension(new_extension) && (note.old_side.empty() || copy_side_extension(old_extension)))
        return SwapKind::copy;
    // The characters after the marks must agree: PLAN.%PA goes with PLAN.!PA, but PLAN.%WD does
    // not. The emptiness tests come first because the marks are read at index 0.
    if (!note.old_side.empty() && !new_extension.empty() && !old_extension.empty() && new_extension[0] == '%' &&
        old_extension[0] == '!' && same_letters(new_extension.substr(1), old_extension.substr(1)))
        return SwapKind::save;
    return std::nullopt;
}

std::optional<uint32_t> size_from(std::string_view digits) {
    uint32_t value = 0;
    // Ten digits are the longest a 32-bit size needs (4294967295). A ten-digit number above that
    // is caught by the range error of from_chars.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits must fill the whole line: from_chars stops at the first other character, so "50x"
    // leaves end short and is refused.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The lines of the text, each with its CR LF; nothing when the text does
// not end with one or holds another line count.
std::optional<std::vector<std::string_view>> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find(line_end);
        // With six lines taken and text still left, a seventh would follow, so the text is refused
        // before anything more is stored. The views point into the caller's text, which must
        // outlive them.
        if (end == std::string_view::npos || lines.size() == note_lines) return std::nullopt;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + line_end.size());
    }
    if (lines.size() != note_lines) return std::nullopt;
    return lines;
}

}  // namespace

bool plain_file_name(std::string_view name) {
    const size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    // The split is at the first dot, so a second dot lands in the extension: "a.b.c" has the
    // extension "b.c", short enough, and is refused by the character test below.
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    if (dot != std::string_view::npos && extension.empty()) return false;
    for (std::string_view part : {base, extension})
        for (char c : part)
            if (uint8_t(c) >= 0x80 || !dos::is_name_char(c)) return false;
    return true;
}

std::string swap_note_path(std::string_view directory) { return std::string(directory) + "COPYSWAP.$$$"; }

// The kind is not written, since the names tell it, and the fields are not tested here.
// note_the_swap parses the finished text before leaving it, to learn whether it would be accepted.
std::string swap_note_text(const SwapNote& note) {
    std::string text;
    for (const std::string& line :
         {note.destination, note.old_side, note.new_side,
          note.old_size ? std::to_string(*note.old_size) : std::string(), std::to_string(note.new_size)}) {
        text += line;
        text += line_end;
    }
    // The check covers the CR LF of the fifth line as well, and parse_swap_note must measure the
    // same bytes.
    return text + hex8(check_of(text)) + std::string(line_end);
}

std::optional<SwapNote> parse_swap_note(std::string_view text) {
    const std::optional<std::vector<std::string_view>> lines = lines_of(text);
    if (!lines) return std::nullopt;
    // Everything before the sixth line. For the 53-byte example in the header, 8 digits and CR LF
    // come off, leaving the 43 bytes the check was made over.
    const std::string_view checked = text.substr(0, text.size() - (*lines)[5].size() - line_end.size());
    if ((*lines)[5] != hex8(check_of(checked))) return std::nullopt;

    SwapNote note;
    note.destination = (*lines)[0];
    note.old_side = (*lines)[1];
    note.new_side = (*lines)[2];
    const std::optional<uint32_t> new_size = size_from((*lines)[4]);
    if (!new_size) return std::nullopt;
    note.new_size = *new_size;
    // The old name and the old size stand or fall together: a name needs a readable size, and an
    // empty name needs an empty size line.
    if (!note.old_side.empty()) {
        note.old_size = size_from((*lines)[3]);
        if (!note.old_size || !plain_file_name(note.old_side)) return std::nullopt;
    } else if (!(*lines)[3].empty()) {
        return std::nullopt;
    }
    if (!plain_file_name(note.destination) || !plain_file_name(note.new_side)) return std::nullopt;
    // An empty old side cannot match here, as the other two names have already been found
    // non-empty.
    if (same_letters(note.destination, note.new_side) || same_letters(note.destination, note.old_side) ||
        same_letters(note.new_side, note.old_side))
        return std::nullopt;
    const std::optional<SwapKind> kind = kind_of_sides(note);
    if (!kind) return std::nullopt;
    note.kind = *kind;
    return note;
}

}  // namespace vrx::machine
