// Overlay entries that run a native routine.
#include "overlays/sources/routine_entry.h"

#include <string>

#include "lib/core/shared_data.h"

namespace vrx::overlay {

EntryDescription routine_entry(uint16_t number, std::string_view routine, std::vector<Operand> operands) {
    EntryDescription e;
    e.number = number;
    e.routine = std::string(routine);
    e.operands = std::move(operands);
    e.data = EntryData(shared::shared_data_end);
    return e;
}

}  // namespace vrx::overlay
