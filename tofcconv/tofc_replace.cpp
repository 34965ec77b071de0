// Replacing the TOFC file, and putting right what a stopped run left.
#include "tofcconv/tofc_replace.h"

#include "platform/dos/whole_save.h"
#include "platform/machine.h"

namespace vrx::tofcconv {

namespace {

bool exists(machine::Machine& m, const std::string& path) { return m.dos.get_attributes(path).ok(); }

// The holding copy of an earlier version's run is whole; the TOFC file
// beside it may be cut short.
bool put_back_earlier_holding_copy(machine::Machine& m, const std::string& tofc_path) {
    const std::string holding = tofc_path + ".$OL", temporary = tofc_path + ".$$$";
    if (exists(m, holding)) {
        if (exists(m, tofc_path) && !m.dos.remove(tofc_path).ok()) return false;
        if (!m.dos.rename(holding, tofc_path).ok()) return false;
    }
    if (exists(m, temporary)) m.dos.remove(temporary);
    return true;
}

}  // namespace

Replaced replace_tofc(machine::Machine& m, const std::string& tofc_path, std::string_view bytes) {
    std::optional<machine::WholeSave> save = machine::open_save(m.dos, tofc_path);
    if (!save) return Replaced::not_created;
    switch (machine::write_save(m.dos, *save, bytes, false)) {
        case machine::Saved::yes: return Replaced::yes;
        case machine::Saved::not_written: return Replaced::not_written;
        case machine::Saved::not_replaced: break;
    }
    return Replaced::not_replaced;
}

bool recover_tofc(machine::Machine& m, const std::string& tofc_path) {
    return put_back_earlier_holding_copy(m, tofc_path) && machine::restore_stopped_save(m.dos, tofc_path);
}

}  // namespace vrx::tofcconv
