// Host file-system sizes as DOS's disk free figures (see dos_disk_free.cpp).
#pragma once

#include <cstdint>

#include "platform/dos/dos.h"

namespace vrx::machine::dos {

DiskFree disk_free_figures(uint64_t total_bytes, uint64_t free_bytes);

}  // namespace vrx::machine::dos
