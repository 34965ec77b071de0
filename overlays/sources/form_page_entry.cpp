// Form pages as overlay entries.
#include "overlays/sources/form_page_entry.h"

#include <string>

#include "lib/core/shared_data.h"
#include "overlays/routine_names.h"

namespace vrx::overlay {

// The builder lays the page into the entry's data first, because the offset it returns is what the
// far pointer in the routine's operands is made from.
EntryDescription form_page_entry(uint16_t number, const FormPageBuilder& builder) {
    EntryDescription e;
    e.number = number;
    e.routine = std::string(routine::form_page);
    e.data = EntryData(shared::shared_data_end);
    uint16_t at = builder.write(e.data);
    e.operands = far_to_data(e.data, at);
    return e;
}

}  // namespace vrx::overlay
