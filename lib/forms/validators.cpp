// The field checks by letter, built from the two shapes that recur:
// a number in a range, and a letter or a number.
#include "lib/forms/validators.h"

#include <cstdlib>
#include <cstring>

#include "lib/forms/forms_context.h"
#include "lib/dialogs/char_classes.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

// Only the characters are tested, not their order or number, so "--" passes with "-+" allowed.
// Empty text passes too; checks that need a value test for that themselves.
bool all_in(std::string_view text, std::string_view extra_chars) {
    for (char c : text)
        if (!is_digit(uint8_t(c)) && extra_chars.find(c) == std::string_view::npos) return false;
    return true;
}

// Not empty, only digits, and lo <= value <= hi.
bool number_in_range(std::string_view text, int32_t lo, int32_t hi) {
    // No extra characters are allowed, so a sign is rejected even where the value would fit: "-1"
    // and "+5" both fail.
    if (text.empty() || !all_in(text, "")) return false;
    // A very long run of digits reads as 1,000,000,000, above any hi used here, and so is rejected
    // instead of wrapping into the range.
    int32_t v = decimal_value(text);
    return lo <= v && v <= hi;
}

// Empty; one of the letters (either case), rewritten to upper case; or a
// number from 1 to hi.
bool letter_or_number(std::string& text, std::string_view letters, int32_t hi) {
    if (text.empty()) return true;
    // Only a single character can count as a letter; "AB" falls through to the number test and
    // fails there.
    if (text.size() == 1 && letters.find(text[0]) != std::string_view::npos) {
        text[0] = char(to_upper(uint8_t(text[0])));
        return true;
    }
    return number_in_range(text, 1, hi);
}

void upper_first(std::string& text) {
    if (!text.empty()) text[0] = char(to_upper(uint8_t(text[0])));
}

constexpr std::string_view real_chars = ".-+Ee";
// Both cases are listed because the lookup comes before the change to upper case.
constexpr std::string_view a_to_p = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPp";
constexpr std::string_view alms = "AaLlMmSs";
// The checks that the installer's lenient variant accepts unchanged.
constexpr std::string_view lenient_letters = "123456789Atuvw";

}  // namespace

int32_t decimal_value(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    // At most one sign is taken. In "+-12" the loop then stops at the minus and the result is 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t v = 0;
    for (; i < text.size() && is_digit(uint8_t(text[i])); ++i) {
        v = v * 10 + (text[i] - '0');
        // Clamping at every digit keeps v * 10 far inside 64 bits for text of any length, and the
        // result fits 32 bits with either sign.
        if (v > 1'000'000'000) v = 1'000'000'000;
    }
    return int32_t(negative ? -v : v);
}

// Text is rewritten only on paths that return true, so a rejected text stays as typed. The
// far-buffer form of run_field_check and the field editor's return to the old value do not have to
// undo anything.
bool check_accepts(char letter, std::string& text, const CheckLimits& limits, bool lenient) {
    // Comes before the switch so that a lenient check skips the rewrite as well: "m" stays "m"
    // under check 5.
    if (lenient && lenient_letters.find(letter) != std::string_view::npos) return true;
    switch (letter) {
    case 'c': upper_first(text); return true;
    case 'd': return all_in(text, real_chars);
    case 'e': {
        if (text.empty() || !all_in(text, real_chars)) return false;
        // strtod reads as much as forms a number, so "--" counts as 0 here and must still lie
        // within the limits. "1e999" becomes infinity and fails a finite real_max.
        double v = std::strtod(text.c_str(), nullptr);
        return limits.real_min <= v && v <= limits.real_max;
    }
    case 'i': return all_in(text, "-+");
    case 'j': {
        if (text.empty() || !all_in(text, "-+")) return false;
        int32_t v = decimal_value(text);
        return limits.int_min <= v && v <= limits.int_max;
    }
    case 'y':
        // Only the first character decides, and only it is rewritten: "yes" is stored as "Yes".
        if (text.empty() || (to_upper(uint8_t(text[0])) != 'Y' && to_upper(uint8_t(text[0])) != 'N')) return false;
        upper_first(text);
        return true;
    case '1': return number_in_range(text, 0, 255);
    case '2':
    case '3':
        // Checks 2 and 3 differ only here: 3 takes an empty text and 2 does not.
        if (text.empty()) return letter == '3';
        if (text.size() == 1 && a_to_p.find(text[0]) != std::string_view::npos) {
            upper_first(text);
            return true;
        }
        return number_in_range(text, 0, 255);
    case '4': return !text.empty() && letter_or_number(text, alms, 999);
    case '5': return letter_or_number(text, alms, 999);
    case '6': return !text.empty() && letter_or_number(text, alms, 72);
    case '7': return !text.empty() && letter_or_number(text, alms, 36);
    case '8':
    case '9':
        if (text.empty()) return letter == '9';
        // The limit itself is excluded: 5 admits 1 to 4, while 0 or 1 leaves an empty range that
        // no number meets.
        return number_in_range(text, 1, int32_t(limits.check_limit) - 1);
    // Looks at the first character alone, so "7up" passes and "0" does not.
    case 'A': return text.empty() || std::string_view("123456789").find(text[0]) != std::string_view::npos;
    case 't': return number_in_range(text, 0, 10);
    case 'u': return number_in_range(text, 0, 60);
    case 'v': return number_in_range(text, 0, 359);
    case 'w': return number_in_range(text, 1, 48);
    default: return true;  // "s" and every letter without a check of its own
    }
}

CheckLimits check_limits(FormsContext& ctx, char letter, machine::FarPtr extra) {
    CheckLimits limits;
    limits.check_limit = ctx.forms.check_limit;
    // Without extra data the ranges of "e" and "j" stay 0 to 0, so only a value of zero passes
    // them.
    if (extra.is_null()) return limits;
    const machine::Memory& memory = ctx.machine.memory;
    if (letter == 'e') {
        // The low half comes first in memory. The high half is widened before the shift, as
        // shifting a 32-bit value by 32 is undefined.
        uint64_t lo = uint64_t(memory.read32(extra)) | uint64_t(memory.read32(extra.plus(4))) << 32;
        uint64_t hi = uint64_t(memory.read32(extra.plus(8))) | uint64_t(memory.read32(extra.plus(12))) << 32;
        // Copies the bits unchanged into the double; an assignment would convert the integer's
        // value instead.
        std::memcpy(&limits.real_min, &lo, 8);
        std::memcpy(&limits.real_max, &hi, 8);
    } else if (letter == 'j') {
        // The cast to a signed word keeps negative limits: 0xFFFD becomes -3, not 65533.
        limits.int_min = int16_t(memory.read16(extra));
        limits.int_max = int16_t(memory.read16(extra.plus(2)));
    }
    return limits;
}

int run_field_check(FormsContext& ctx, char letter, std::string& text, machine::FarPtr extra) {
    if (check_accepts(letter, text, check_limits(ctx, letter, extra), ctx.settings.lenient_field_checks))
        return 0;
    error_buzz(ctx);
    return 1;
}

int run_field_check(FormsContext& ctx, char letter, machine::FarPtr text, machine::FarPtr extra) {
    // The check works on a host copy, and the far buffer is written only after acceptance.
    std::string s = ctx.machine.memory.read_string(text);
    int result = run_field_check(ctx, letter, s, extra);
    if (result == 0) ctx.machine.memory.write_string(text, s);  // a rewrite keeps the length
    return result;
}

// Tests characters, not structure, so a colon or backslash may stand anywhere.
bool file_name_accepts(std::string_view text) {
    for (char c : text)
        if (!in_class(uint8_t(c), char_class_bit::file_name) && c != '\\' && c != ':') return false;
    return true;
}

int check_file_name(FormsContext& ctx, std::string_view text) {
    if (file_name_accepts(text)) return 0;
    error_buzz(ctx);
    return 1;
}

}  // namespace vrx
