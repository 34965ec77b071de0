// The native drivers behind their write entries: each a VDI whose close
// and read go to the device (META_OUT: a metafile written through the
// machine's whole save; META_IN: a metafile read through DOS).
#include "platform/drivers/device_drivers.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/whole_save.h"
#include "platform/drivers/cgm.h"
#include "platform/drivers/image_file.h"
#include "platform/drivers/vdi.h"
#include "platform/machine.h"

namespace vrx::drivers {

namespace {

using machine::FarPtr;
using machine::Machine;
using machine::NativeCall;
using machine::RoutineResult;

// A driver's state, held by its entry.
struct Driver {
    explicit Driver(Vdi::Finish finish, Vdi::Read read = {}) : vdi(std::move(finish), std::move(read)) {}
    Vdi vdi;
    std::vector<uint8_t> to_read;  // META_IN: the packets of the picture asked for
    // Stays at or below to_read.size(), so the subtraction in entry cannot wrap. It goes back to 0
    // whenever to_read is replaced.
    size_t read_at = 0;
};

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to uint8_t is needed because tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    for (char& c : out) c = char(std::tolower(uint8_t(c)));
    return out;
}

// The metafile's name: the file's base name.
std::string base_name(const std::string& file) {
    size_t slash = file.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // Cuts at the first dot, so C:\PICS\GRAPH.V2.CGM gives GRAPH. Without a dot, find gives npos
    // and the whole name stays.
    return name.substr(0, name.find('.'));
}

// The picture is taken by value because its name, and an empty description, are filled in here.
VdiStatus write_metafile(Machine& m, Picture picture, const std::string& file) {
    if (file.empty()) return VdiStatus::not_written;
    picture.name = base_name(file);
    if (picture.description.empty()) picture.description = "vrx picture " + lower(file);
    std::optional<machine::WholeSave> save = machine::open_save(m, file);
    if (!save) return VdiStatus::not_written;
    std::vector<uint8_t> bytes = write_cgm(picture);
    // The view carries its length, so zero bytes in the metafile do not end it early. It points
    // into bytes, which must outlive the save.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return machine::write_save(m, *save, text, false) == machine::Saved::yes ? VdiStatus::done
                                                                           : VdiStatus::not_written;
}

VdiStatus read_metafile(Machine& m, Driver& d, const std::string& file) {
    // Cleared before the read, so that after a failure nothing of an earlier picture can be
    // fetched.
    d.to_read.clear();
    d.read_at = 0;
    CgmRead read = read_image_file(m, file);
    if (!read.picture) return VdiStatus::invalid_image;
    d.to_read = picture_packets(*read.picture, "");
    return VdiStatus::done;
}

RoutineResult entry(Machine& m, Driver& d, NativeCall& call) {
    if (call.args.size() < 4) return RoutineResult{0, uint16_t(VdiStatus::unknown_function)};
    const uint16_t function = call.args[0], count = call.args[3];
    const FarPtr buffer{call.args[1], call.args[2]};
    if (function == driver_write) {
        std::vector<uint8_t> piece(count);
        m.memory.read_bytes(buffer, piece);
        Vdi::Answer answer = d.vdi.write(piece);
        return RoutineResult{answer.accepted, uint16_t(answer.status)};
    }
    if (function == driver_read_function) {
        // Successive calls continue where the last one stopped. With 10000 bytes waiting and a
        // count of 4096 they give 4096, 4096, 1808 and then 0, which marks the end.
        size_t n = std::min<size_t>(count, d.to_read.size() - d.read_at);
        m.memory.write_bytes(buffer, std::span<const uint8_t>(d.to_read.data() + d.read_at, n));
        d.read_at += n;
        return RoutineResult{uint16_t(n), uint16_t(VdiStatus::done)};
    }
    return RoutineResult{0, uint16_t(VdiStatus::unknown_function)};
}

// The routine's closure shares ownership of the driver, so the state lives as long as the routine
// does. The machine is held by reference only and must outlive it.
FarPtr install(Machine& m, const std::string& name, std::shared_ptr<Driver> driver) {
    return m.processor.install("device driver " + name,
                               [&m, driver](NativeCall& call) { return entry(m, *driver, call); });
}

}  // namespace

FarPtr install_device_driver(Machine& m, std::string_view file) {
    const std::string name = lower(file);
    if (name == "cgmout.dd") {
        auto driver = std::make_shared<Driver>(
            [&m](const Picture& p, const std::string& f) { return write_metafile(m, p, f); });
        return install(m, name, driver);
    }
    if (name == "cgmin.dd") {
        auto driver = std::make_shared<Driver>(Vdi::Finish{});
        Driver* d = driver.get();
        // The read callback needs the address of the driver that holds it, so the Vdi is replaced
        // once the driver exists. It captures a plain pointer, because a shared one would make the
        // driver own itself and never be freed.
        driver->vdi = Vdi(Vdi::Finish{}, [&m, d](const std::string& f) { return read_metafile(m, *d, f); });
        return install(m, name, driver);
    }
    return FarPtr{};
}

}  // namespace vrx::drivers
