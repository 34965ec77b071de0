// An image file read through DOS, as META_IN reads it: the whole file, then
// the metafile in it.
#pragma once

#include <string>

#include "platform/drivers/cgm.h"

namespace vrx::machine {
class Machine;
}

namespace vrx::drivers {

// No picture, with "cannot be read" or the metafile's fault as the reason,
// when the file is none.
CgmRead read_image_file(machine::Machine& m, const std::string& file);

}  // namespace vrx::drivers
