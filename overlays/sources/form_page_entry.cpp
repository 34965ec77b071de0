// Form pages as overlay entries.
#include "overlays/sources/form_page_entry.h"

#include "overlays/routine_names.h"
#include "overlays/sources/routine_entry.h"

namespace vrx::overlay {

// Makes the entry's data and its routine's operand together: the builder first writes the page
// into the data and returns its offset, which the far pointer then needs.
EntryDescription form_page_entry(uint16_t number, const FormPageBuilder& builder) {
    EntryDescription e = routine_entry(number, routine::form_page);
    uint16_t at = builder.write(e.data);
    e.operands = far_to_data(e.data, at);
    return e;
}

// Numbers run on without gaps: five pages from 101 become entries 101 to 105.
std::vector<EntryDescription> form_page_entries(uint16_t first_number, std::span<const FormPageBuilder> pages) {
    std::vector<EntryDescription> entries;
    for (size_t i = 0; i < pages.size(); ++i) entries.push_back(form_page_entry(uint16_t(first_number + i), pages[i]));
    return entries;
}

}  // namespace vrx::overlay
