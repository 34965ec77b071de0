// The device drivers the machine carries natively, as it carries the BIOS
// and DOS: a driver file the setup names (cgmout.dd, the META_OUT driver
// that writes pictures as metafiles; cgmin.dd, the META_IN driver that
// reads them back into packets) is loaded by installing its write entry,
// which goes into a device slot. Both stand on the virtual device
// interface (qta_vdi.dd), whose packets vdi_commands.h lists.
//
// The entry is a far routine (function, buffer offset, buffer segment,
// count): function 2 writes count bytes of packets, and gives the bytes
// taken in AX (0 when a packet ending in them was refused) and the status
// of the last packet in DX; function 1 (META_IN) reads up to count bytes of
// the packets of the picture last asked for into the buffer, giving how
// many in AX (0 at its end). Any other function gives 0 and
// VdiStatus::unknown_function.
#pragma once

#include <string_view>

#include "platform/memory.h"

namespace vrx::machine {
class Machine;
}

namespace vrx::drivers {

// The base driver every native driver stands on.
inline constexpr std::string_view vdi_driver_file = "qta_vdi.dd";

// The entry of the named driver file (its name without a directory, in
// any case), installed afresh; null for a file that is no driver of the
// machine's own (a stand-in on the diskettes).
machine::FarPtr install_device_driver(machine::Machine& m, std::string_view file);

}  // namespace vrx::drivers
