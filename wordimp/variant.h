// The two import programs built from this one source, and every text that
// differs between them.
#pragma once

#include <string>
#include <string_view>

namespace vrx::wordimp {

// plain copies each text line as it stands; columns turns runs of blanks
// into TAB characters (the column image variant).
enum class Variant { plain, columns };

struct VariantTexts {
    std::string_view program_name;    // "wordimp" or "wordimpc"
    std::string_view banner;          // name line and the empty lines around it
    std::string_view description;
    std::string_view too_many_pages;  // the one message whose wording differs (after the name, as every message)
};

const VariantTexts& texts_of(Variant variant);

}  // namespace vrx::wordimp
