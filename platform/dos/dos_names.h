// DOS file names: the 8.3 form, its padded 11-character directory form,
// wild-card patterns and how DOS matches them.
//
// DOS keeps a name as 8 + 3 characters padded with blanks, upper case, the
// dot implied: "plan.pal" is "PLAN    PAL", "readme" is "README     ".
// A pattern is kept the same way with '?' for "any character here,
// including a padding blank"; a '*' fills the rest of its part with '?':
//   "*.*"    -> "???????????"   every name
//   "*"      -> "????????   "   names without an extension
//   "*."     -> "????????   "   the same
//   "PL?N.*" -> "PL?N    ???"   "PLAN.PAL", "PLON.X"
//   "PLAN?"  -> "PLAN?      "   "PLAN", "PLANS" (a '?' also meets a blank)
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vrx::machine::dos {

// The padded 8 + 3 form of a name or pattern.
using FcbName = std::array<char, 11>;

// A character DOS accepts in a file name (letters, digits, the punctuation
// ! # $ % & ' ( ) - @ ^ _ ` { } ~, and bytes from 0x80 on).
bool is_name_char(char c);

// A valid 8.3 component (1 to 8 name characters, optionally a dot and 0 to
// 3 extension characters), upper-cased; nothing when it is not one.
// "." and ".." are not names.
std::optional<FcbName> parse_name(std::string_view component);

// A wild-card pattern as DOS reads it for a search: like parse_name, with
// '?' and '*' allowed; characters after a '*' in the same part are ignored.
std::optional<FcbName> parse_pattern(std::string_view component);

bool has_wildcards(std::string_view component);

// Whether the name matches the pattern, position by position on the padded
// form; a '?' matches anything.
bool wildcard_match(const FcbName& pattern, const FcbName& name);

// The name as DOS shows it: "PLAN.PAL", "README" (no dot without extension).
std::string display_name(const FcbName& name);

// The special directory entries "." and "..".
FcbName dot_name();
FcbName dot_dot_name();

}  // namespace vrx::machine::dos
