// Reading help sections from their plain-text form.
#include "lib/linker/help_text.h"

#include <charconv>

namespace vrx::overlay {

namespace {

bool parse_location(std::string_view digits, uint16_t& location) {
    // Four hex digits are the most that fit 16 bits; a bare "@" leaves no digits and is refused
    // too.
    if (digits.empty() || digits.size() > 4) return false;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), location, 16);
    // The whole text must have been read: "81G0" stops at the G and is refused, as is a "0x"
    // prefix.
    return error == std::errc{} && end == digits.data() + digits.size();
}

void drop_trailing_blanks(HelpSection& section) {
    while (!section.lines.empty() && section.lines.back().empty()) section.lines.pop_back();
}

}  // namespace

HelpTextResult parse_help_text(std::string_view text) {
    HelpTextResult result;
    int line_number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (line.starts_with("@") && !line.starts_with("@@")) {
            uint16_t location = 0;
            if (!parse_location(line.substr(1), location)) {
                result.error = "line " + std::to_string(line_number) + ": bad help location";
                return result;
            }
            // Only when the next section starts is it known which blank lines were the last ones.
            // Blank lines between texts are kept.
            if (!result.sections.empty()) drop_trailing_blanks(result.sections.back());
            result.sections.push_back(HelpSection{location, {}});
            continue;
        }
        // Takes off one "@" of the two, so "@@home" becomes the text line "@home".
        if (line.starts_with("@@")) line.remove_prefix(1);
        if (result.sections.empty()) {
            // Blank lines may stand before the first location, but text there has no section to go
            // to.
            if (line.empty()) continue;
            result.error = "line " + std::to_string(line_number) + ": text before the first location";
            return result;
        }
        result.sections.back().lines.emplace_back(line);
    }
    // No location line follows the last section, so its blank lines are dropped here.
    if (!result.sections.empty()) drop_trailing_blanks(result.sections.back());
    return result;
}

}  // namespace vrx::overlay
