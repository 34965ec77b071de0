// The line settings of a serial channel, as the setup keeps them.
#pragma once

#include <cstdint>

namespace vrx {

struct SerialSettings {
    uint8_t baud_code = 0;  // 0-7: 110, 150, 300, 600, 1200, 2400, 4800, 9600
    uint8_t parity = 0;     // 0 none, 1 odd, 2 even
    uint8_t data_bits = 8;  // 5-8
    uint8_t stop_bits = 1;  // 1 or 2
    bool operator==(const SerialSettings&) const = default;
};

}  // namespace vrx
