// The state of numbered messages: the programs' own message tables.
#pragma once

#include <array>
#include <cstdint>

#include "platform/memory.h"

namespace vrx {

struct MessageState {
    // Far pointers to arrays of far text pointers that a program supplies
    // for message numbers 0x100-0x1FF, 0x200-0x2FF and from 0x300; null
    // until a program sets them.
    std::array<machine::FarPtr, 3> program_message_tables{};
};

}  // namespace vrx
