// Building a TOFC record from a project's name and description lines.
#include "tofcconv/tofc_record.h"

namespace vrx::tofcconv {

std::optional<std::string> make_tofc_record(std::string_view name, std::string_view description) {
    if (name.size() > name_chars || description.size() > description_chars) return std::nullopt;
    std::string record(name);
    record.resize(name_chars, ' ');
    record += ".gpcimage   ";
    record += description;
    record.resize(record_chars, ' ');
    return record;
}

}  // namespace vrx::tofcconv
