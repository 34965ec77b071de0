// The TOFC record: one 60-character line naming an image's picture file and
// carrying its description, for the presentation device's table of contents.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vrx::tofcconv {

inline constexpr size_t name_chars = 8;
inline constexpr size_t description_chars = 40;
inline constexpr size_t record_chars = 60;

// The padded name, ".gpcimage   " and the padded description: for PLAN and
// Sales, "PLAN    .gpcimage   Sales" followed by 35 blanks. Nothing when the
// name or the description does not fit its columns.
std::optional<std::string> make_tofc_record(std::string_view name, std::string_view description);

}  // namespace vrx::tofcconv
