// Reading VRX_FAULTS into drive faults.
#include "platform/config_faults.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vrx::machine {

namespace {

// Turns the fault text into one DriveFaults per drive by splitting it at ';' into items and each
// item's tail at ',' into words, which are applied one after another. The pieces are views into
// the caller's string and must not outlive it. Splitting keeps empty pieces: an empty item is
// skipped, but an empty word is an error. Parsing stops at the first error and leaves what was
// already added in the output list.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::optional<uint64_t> number(std::string_view text) {
    // The largest 18-digit number is below 2^64, so the sum cannot overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (!std::isdigit(uint8_t(c))) return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
    }
    return value;
}

std::string shown(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (uint8_t(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

// One fault word onto the drive's faults; false when it is no fault.
bool apply(std::string_view word, DriveFaults& faults) {
    // A wrong prefix and a bad number both give nullopt, so "full-after=1k" falls through the
    // whole chain and is refused at its end.
    auto value_after = [&](std::string_view prefix) -> std::optional<uint64_t> {
        if (word.substr(0, prefix.size()) != prefix) return std::nullopt;
        return number(word.substr(prefix.size()));
    };
    // Plain words must match in full, so "close-error@3" does not stop at "close-error" but
    // reaches its own branch.
    if (word == "not-ready") faults.not_ready = true;
    else if (word == "write-protected") faults.write_protected = true;
    else if (word == "close-error") faults.close_error = true;
    else if (auto n = value_after("full-after=")) faults.full_after_bytes = *n;
    else if (auto n = value_after("read-error-at=")) faults.read_error_at = *n;
    else if (auto n = value_after("write-error-at=")) faults.write_error_at = *n;
    else if (auto n = value_after("clear-after="); n && *n >= 1 && *n <= UINT32_MAX) faults.clear_after = uint32_t(*n);
    else if (auto n = value_after("close-error@"); n && *n >= 1 && *n <= UINT32_MAX) {
        faults.close_error = true;
        faults.close_error_at = uint32_t(*n);
    } else
        return false;
    return true;
}

}  // namespace

std::string parse_faults(const std::string& text, FaultList& out) {
    for (std::string_view item : split(text, ';')) {
        if (item.empty()) continue;
        if (item.size() < 3 || item[1] != ':' || !std::isalpha(uint8_t(item[0])))
            return "VRX_FAULTS: \"" + shown(item) + "\" is not DRIVE:FAULT";
        char letter = char(std::toupper(uint8_t(item[0])));
        // The entry is looked up or added once per item. Adding may move the vector's elements,
        // but nothing is added while this pointer is in use.
        DriveFaults* faults = nullptr;
        for (auto& [l, f] : out)
            if (l == letter) faults = &f;
        if (!faults) faults = &out.emplace_back(letter, DriveFaults{}).second;
        for (std::string_view word : split(item.substr(2), ','))
            if (!apply(word, *faults))
                return "VRX_FAULTS: \"" + shown(word) + "\" is not a fault (not-ready, write-protected, "
                       "full-after=N, read-error-at=N, write-error-at=N, close-error, close-error@N, clear-after=N)";
    }
    return {};
}

}  // namespace vrx::machine
