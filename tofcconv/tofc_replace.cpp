// The steps of replacing the TOFC file, and putting back a stopped run's.
#include "tofcconv/tofc_replace.h"

#include "platform/dos/write_all.h"
#include "platform/machine.h"
#include "tofcconv/line_file.h"

namespace vrx::tofcconv {

namespace {

std::string temporary_name(const std::string& tofc_path) { return tofc_path + ".$$$"; }
std::string holding_name(const std::string& tofc_path) { return tofc_path + ".$OL"; }

// The data must be on the disk before a rename or a deletion makes it
// count: DOS's commit-file service writes the file and its directory back.
bool commit(machine::Machine& m, uint16_t handle) { return m.dos.commit(handle).ok(); }

bool exists(machine::Machine& m, const std::string& path) { return m.dos.get_attributes(path).ok(); }

// Creates (or truncates) the file and writes the bytes; false if any step
// failed. A file that exists keeps its host entry.
bool write_file(machine::Machine& m, const std::string& path, std::string_view bytes) {
    auto created = m.dos.create(path, 0);
    if (!created.ok()) return false;
    bool written = machine::write_all(m.dos, created.value, bytes) && commit(m, created.value);
    bool closed = m.dos.close(created.value).ok();
    return written && closed;
}

// The holding copy's bytes back into the TOFC file; when that cannot be
// written (a full disk), the holding copy itself takes the name, which
// needs no room. false leaves the holding copy for the next run.
bool put_back(machine::Machine& m, const std::string& tofc_path) {
    std::string holding = holding_name(tofc_path);
    if (!exists(m, tofc_path)) return m.dos.rename(holding, tofc_path).ok();
    BytesRead old = read_bytes(m, holding);
    if (old.opened && old.read_ok && write_file(m, tofc_path, old.bytes)) return m.dos.remove(holding).ok();
    m.dos.remove(tofc_path);
    return m.dos.rename(holding, tofc_path).ok();
}

Replaced write_new(machine::Machine& m, const std::string& tofc_path, std::string_view bytes) {
    std::string temporary = temporary_name(tofc_path);
    if (!write_file(m, temporary, bytes)) {
        m.dos.remove(temporary);
        return Replaced::not_written;
    }
    if (m.dos.rename(temporary, tofc_path).ok()) return Replaced::yes;
    m.dos.remove(temporary);
    return Replaced::not_replaced;
}

}  // namespace

Replaced replace_tofc(machine::Machine& m, const std::string& tofc_path, std::string_view bytes) {
    if (!exists(m, tofc_path)) return write_new(m, tofc_path, bytes);

    BytesRead old = read_bytes(m, tofc_path);
    std::string temporary = temporary_name(tofc_path), holding = holding_name(tofc_path);
    if (!old.opened || !old.read_ok || !write_file(m, temporary, old.bytes)) {
        m.dos.remove(temporary);
        return Replaced::not_written;
    }
    // DOS renames only onto a free name: a holding copy that recover_tofc
    // could not put back stays, and so does the old file.
    if (!m.dos.rename(temporary, holding).ok()) {
        m.dos.remove(temporary);
        return Replaced::not_written;
    }
    if (write_file(m, tofc_path, bytes)) {
        m.dos.remove(holding);
        return Replaced::yes;
    }
    put_back(m, tofc_path);
    return Replaced::not_replaced;
}

bool recover_tofc(machine::Machine& m, const std::string& tofc_path) {
    if (exists(m, holding_name(tofc_path)) && !put_back(m, tofc_path)) return false;
    std::string temporary = temporary_name(tofc_path);
    if (exists(m, temporary)) m.dos.remove(temporary);
    return true;
}

}  // namespace vrx::tofcconv
