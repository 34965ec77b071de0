// Reading and writing the numbers of a graph definition.
#include "platform/graph_file.h"

#include <charconv>
#include <cmath>

namespace vrx::graph_file {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of digits from at.
size_t digits_from(std::string_view text, size_t at) {
    size_t n = 0;
    while (at + n < text.size() && is_digit(text[at + n])) ++n;
    return n;
}

// Whether the text is one whole number as the README writes it.
bool is_number_text(std::string_view text) {
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const size_t whole = digits_from(text, at);
    at += whole;
    size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digits_from(text, at + 1);
        at += 1 + fraction;
    }
    if (whole + fraction == 0) return false;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const size_t exponent = digits_from(text, at);
        if (exponent == 0) return false;
        at += exponent;
    }
    return at == text.size();
}

}  // namespace

NumberText read_number(std::string_view text) {
    if (text.empty()) return {};
    if (!is_number_text(text)) return {NumberKind::not_a_number, 0};
    // from_chars takes no plus sign; the sign is put on after.
    std::string_view digits = text;
    const bool negative = digits[0] == '-';
    if (digits[0] == '+' || digits[0] == '-') digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value) ||
        std::fabs(value) > largest_number)
        return {NumberKind::not_a_number, 0};
    return {NumberKind::number, negative ? -value : value};
}

std::string number_text(double value) {
    if (value == 0) return "0";  // and never "-0"
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace vrx::graph_file
