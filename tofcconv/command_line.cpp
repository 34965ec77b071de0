// Splitting the command tail into the converter's initial field values.
#include "tofcconv/command_line.h"

#include <cctype>

namespace vrx::tofcconv {

std::string upper_case(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(uint8_t(c)));
    return out;
}

ConversionFields parse_command_line(std::string_view tail) {
    ConversionFields fields;
    size_t start = tail.find_first_not_of(' ');
    if (start == std::string_view::npos) return fields;
    std::string_view rest = tail.substr(start);
    // One word up to the next blank; the blank itself is the separator.
    auto next_word = [&rest]() {
        size_t blank = rest.find(' ');
        std::string_view word = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        return std::string(word);
    };
    fields.project = upper_case(next_word());
    fields.destination = upper_case(next_word());
    size_t slash = rest.find('/');
    if (slash != std::string_view::npos && slash + 1 < rest.size())
        fields.mode = upper_case(rest.substr(slash + 1, 1));
    return fields;
}

std::string command_tail(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        tail += ' ';
        tail += argv[i];
    }
    return tail;
}

}  // namespace vrx::tofcconv
