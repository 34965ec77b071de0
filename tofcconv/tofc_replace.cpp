// Replacing the TOFC file, and finishing a stopped run's.
#include "tofcconv/tofc_replace.h"

#include "platform/dos/whole_save.h"
#include "platform/machine.h"

namespace vrx::tofcconv {

// Maps the outcomes of the machine's whole-file save to Replaced values: a save that can't be
// opened returns before write_save is reached.
Replaced replace_tofc(machine::Machine& m, const std::string& tofc_path, std::string_view bytes) {
    std::optional<machine::WholeSave> save = machine::open_save(m, tofc_path);
    if (!save) return Replaced::not_created;
    switch (machine::write_save(m, *save, bytes, false)) {
        case machine::Saved::yes: return Replaced::yes;
        case machine::Saved::not_written: return Replaced::not_written;
        // Leaves only the switch, so the return below also answers for a value that has no case.
        case machine::Saved::not_replaced: break;
    }
    return Replaced::not_replaced;
}

bool recover_tofc(machine::Machine& m, const std::string& tofc_path) {
    return machine::finish_stopped_save(m, tofc_path);
}

}  // namespace vrx::tofcconv
