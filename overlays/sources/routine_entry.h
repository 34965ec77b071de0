// An overlay entry whose code is an escape to one of our native routines,
// its data starting where the shared data ends.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "lib/linker/overlay_description.h"

namespace vrx::overlay {

EntryDescription routine_entry(uint16_t number, std::string_view routine, std::vector<Operand> operands = {});

}  // namespace vrx::overlay
