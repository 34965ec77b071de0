// Speaker tones through the timer and speaker ports.
//
// A unit of tone length was a busy loop of 767 iterations, a delay that
// depended on the processor's speed. Here a unit costs nothing: the port
// writes make the tone event (the terminal front-end rings its bell) and
// the program does not stand still for it.
#include "lib/screen/sounds.h"

#include "lib/screen/screen_context.h"
#include "lib/keys/get_key.h"

namespace vrx {

namespace {

constexpr uint16_t timer_control = 0x43, timer_channel2 = 0x42, speaker = 0x61;
constexpr uint8_t channel2_square_wave = 0xB6;  // channel 2, low then high byte, mode 3
constexpr uint8_t speaker_on_bits = 0x03;       // timer gate and speaker data

void wait_units(uint16_t units) { (void)units; }

}  // namespace

void sound_tone(ScreenContext& ctx, uint16_t divisor, uint16_t on_units, uint16_t off_units) {
    auto& ports = ctx.machine.ports;
    ports.out(timer_control, channel2_square_wave);
    ports.out(timer_channel2, uint8_t(divisor));
    ports.out(timer_channel2, uint8_t(divisor >> 8));
    uint8_t before = ports.in(speaker);
    ports.out(speaker, uint8_t(before | speaker_on_bits));
    wait_units(on_units);
    ports.out(speaker, before);
    wait_units(off_units);
}

void attention_beep(ScreenContext& ctx) {
    if (ctx.screen.sound_enabled > 0) sound_tone(ctx, attention_divisor, 50, 1);
    flush_keys(ctx);
}

void error_buzz(ScreenContext& ctx) {
    if (ctx.screen.sound_enabled > 0) sound_tone(ctx, error_divisor, 125, 1);
    flush_keys(ctx);
}

}  // namespace vrx
