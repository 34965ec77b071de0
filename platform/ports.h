// The machine's I/O ports: the CRT status port that retrace waits read, and
// the timer and speaker ports whose writes become tone events.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace vrx::machine {

// One sound: the timer-2 divisor in force while the speaker was on
// (1,193,182 Hz / divisor is the pitch). The attention beep uses 475, the
// error buzz 14755.
struct ToneEvent {
    uint16_t divisor = 0;
    uint32_t frequency_hz() const { return divisor ? 1193182u / divisor : 0; }
};

class Ports {
public:
    static constexpr uint16_t timer_channel2 = 0x42;
    static constexpr uint16_t timer_control = 0x43;
    static constexpr uint16_t speaker = 0x61;
    static constexpr uint16_t mono_status = 0x3BA;
    static constexpr uint16_t colour_status = 0x3DA;

    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);

    // Every tone, in order, from the moment the speaker was switched on.
    const std::vector<ToneEvent>& tones() const { return tones_; }
    void clear_tones() { tones_.clear(); }
    // Called with each new tone (the terminal front-end rings its bell).
    void on_tone(std::function<void(const ToneEvent&)> listener) { listener_ = std::move(listener); }

private:
    uint8_t status_toggle_ = 0;   // bit 0 alternates: retrace, display, retrace...
    uint8_t speaker_bits_ = 0;    // port 0x61 as last written
    uint8_t timer_mode_ = 0;      // last control byte to port 0x43
    bool divisor_high_next_ = false;
    uint16_t divisor_ = 0;
    std::vector<ToneEvent> tones_;
    std::function<void(const ToneEvent&)> listener_;
};

}  // namespace vrx::machine
