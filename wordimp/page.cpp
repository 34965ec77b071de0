// Filling a page: text lines into body entries until the page is full, a
// marker line ends it or the text runs out; the rest are blank entries.
#include "wordimp/page.h"

#include "wordimp/column_transform.h"

namespace vrx::wordimp {

namespace {

constexpr std::string_view line_end = "\r\n";
// The four empty lines after an entry's text line, and a whole blank entry.
constexpr std::string_view entry_tail = "\r\n\r\n\r\n\r\n";
constexpr std::string_view blank_entry = "\r\n\r\n\r\n\r\n\r\n";
// The longest page: a template's lines and every entry at 131 characters.
constexpr size_t largest_page_bytes =
    general_line_count * (TextReader::piece_chars + 2) + body_entry_count * (TextReader::piece_chars + 11);

std::string_view without_newline(std::string_view piece) {
    if (!piece.empty() && piece.back() == '\n') piece.remove_suffix(1);
    return piece;
}

}  // namespace

std::string general_part(const std::vector<std::string>& general_lines) {
    std::string bytes;
    for (int i = 0; i < general_line_count; ++i) {
        if (!general_lines.empty()) append_text_mode(bytes, general_lines[size_t(i)]);
        bytes += line_end;
    }
    return bytes;
}

PageBuild build_page(std::string_view general, TextReader& text, const std::string& marker, Variant variant) {
    PageBuild page;
    page.bytes.reserve(largest_page_bytes);
    page.bytes += general;
    int entry = 0;
    for (; entry < body_entry_count; ++entry) {
        std::optional<std::string_view> piece = text.read_piece();
        if (!piece) {
            page.text_ended = true;
            break;
        }
        if (is_marker_line(*piece, marker)) break;  // the marker line itself is not written
        if (variant == Variant::columns) page.bytes += without_newline(column_transform(*piece));
        else page.bytes += without_newline(*piece);
        page.bytes += line_end;
        page.bytes += entry_tail;
    }
    for (; entry < body_entry_count; ++entry) page.bytes += blank_entry;
    return page;
}

}  // namespace vrx::wordimp
