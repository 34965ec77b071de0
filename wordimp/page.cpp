// Filling a page: text lines into body entries until the page is full, a
// marker line ends it or the text runs out; the rest are blank entries.
#include "wordimp/page.h"

#include "wordimp/column_transform.h"

namespace vrx::wordimp {

namespace {

void append_line(std::string& out, std::string_view text) {
    append_text_mode(out, text);
    out += "\r\n";
}

std::string_view without_newline(std::string_view piece) {
    if (!piece.empty() && piece.back() == '\n') piece.remove_suffix(1);
    return piece;
}

}  // namespace

PageBuild build_page(const std::vector<std::string>& general_lines, TextReader& text,
                     const std::string& marker, Variant variant) {
    PageBuild page;
    for (int i = 0; i < general_line_count; ++i)
        append_line(page.bytes, general_lines.empty() ? std::string_view() : general_lines[size_t(i)]);

    bool page_ended = false;
    for (int entry = 0; entry < body_entry_count; ++entry) {
        std::string body;
        if (!page_ended) {
            std::optional<std::string> piece = text.read_piece();
            if (!piece) {
                page.text_ended = true;
                page_ended = true;
            } else if (is_marker_line(*piece, marker)) {
                page_ended = true;  // the marker line itself is not written
            } else {
                body = variant == Variant::columns ? column_transform(*piece) : *piece;
            }
        }
        append_line(page.bytes, without_newline(body));
        for (int line = 1; line < lines_per_entry; ++line) page.bytes += "\r\n";
    }
    return page;
}

}  // namespace vrx::wordimp
