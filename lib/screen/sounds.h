// The library's two sounds, and the speaker tone they are made of. Both
// sounds discard the keys typed ahead (and the rest of a playing macro).
#pragma once

#include <cstdint>

namespace vrx {

struct ScreenContext;

inline constexpr uint16_t attention_divisor = 475;   // about 2.5 kHz
inline constexpr uint16_t error_divisor = 14755;     // about 81 Hz

// Timer channel 2 in square-wave mode at the divisor, the speaker on for
// on_units, then off for off_units.
void sound_tone(ScreenContext& ctx, uint16_t divisor, uint16_t on_units, uint16_t off_units);
// Before questions and prompts that wait for the user.
void attention_beep(ScreenContext& ctx);
// The answer to a refused key.
void error_buzz(ScreenContext& ctx);

}  // namespace vrx
