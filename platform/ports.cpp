// Port reads and writes: the CRT status port and the speaker.
//
// The speaker sounds while both low bits of port 0x61 are set (timer gate
// and speaker data); its pitch is timer channel 2's divisor, written as a
// low byte then a high byte to port 0x42 after a control byte to port 0x43.
// Switching the speaker on records one tone.
#include "platform/ports.h"

namespace vrx::machine {

uint8_t Ports::in(uint16_t port) {
    switch (port) {
    case mono_status:
    case colour_status:
        // Bit 0 (display enable off: retrace) and bit 3 (vertical retrace)
        // alternate on every read, so any retrace wait ends at the next read.
        status_toggle_ ^= 0x09;
        return status_toggle_;
    case speaker:
        return speaker_bits_;
    default:
        return 0xFF;  // nothing on the bus
    }
}

void Ports::out(uint16_t port, uint8_t value) {
    switch (port) {
    case timer_control:
        timer_mode_ = value;
        if ((value >> 6) == 2) divisor_high_next_ = false;  // channel 2 reprogrammed: low byte next
        break;
    case timer_channel2:
        if (divisor_high_next_)
            divisor_ = uint16_t((divisor_ & 0x00FF) | (value << 8));
        else
            divisor_ = uint16_t((divisor_ & 0xFF00) | value);
        divisor_high_next_ = !divisor_high_next_;
        break;
    case speaker: {
        bool was_on = (speaker_bits_ & 0x03) == 0x03;
        bool now_on = (value & 0x03) == 0x03;
        speaker_bits_ = value;
        if (now_on && !was_on) {
            tones_.push_back(ToneEvent{divisor_});
            if (listener_) listener_(tones_.back());
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace vrx::machine
