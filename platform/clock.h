// The BIOS clock: the tick count at 18.2 Hz and the time of day, from the
// host clock, or driven by hand in tests.
#pragma once

#include <chrono>
#include <cstdint>

namespace vrx::machine {

class Memory;

struct TimeOfDay {
    uint8_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

struct CalendarDate {
    uint16_t year = 1980;
    uint8_t month = 1, day = 1, weekday = 0;
};

class Clock {
public:
    static constexpr uint32_t ticks_per_day = 0x1800B0;  // 1,573,040

    // Ticks since midnight, host local time (or the manual count), also
    // stored at 0040:006C so that a program reading the BIOS data area sees
    // the same value.
    uint32_t ticks(Memory& memory);
    // How long until the host count moves on (zero for the manual count,
    // which moves only when it is read or advanced).
    std::chrono::nanoseconds until_next_tick() const;
    TimeOfDay time_of_day() const;
    CalendarDate date() const;

    // Tests drive the clock by hand: every read returns the manual count and
    // then adds auto_step to it, so a time-out loop ends after a known number
    // of reads instead of after real minutes.
    void set_manual(uint32_t start_ticks, uint32_t auto_step = 0);
    void advance(uint32_t ticks) { manual_ticks_ += ticks; }
    void set_host() { manual_ = false; }
    bool is_manual() const { return manual_; }

private:
    bool manual_ = false;
    uint32_t manual_ticks_ = 0;
    uint32_t auto_step_ = 0;
};

}  // namespace vrx::machine
