// The BIOS clock from the host's local time, or a manual count for tests.
#include "platform/clock.h"

#include <cmath>
#include <ctime>

#include "platform/memory.h"

namespace vrx::machine {

namespace {

// Supplies the BIOS tick count, the time of day and the date from the host's local time, or from a
// count that tests set and move. Both sources use ticks_per_day, so a count wraps at midnight and
// converts to the same scale of hours. Reading the ticks also writes them to the BIOS data area,
// and in manual mode moves the count on afterwards, while time_of_day() leaves it unmoved.
struct HostNow {
    std::tm local{};
    long nanoseconds = 0;
};

HostNow host_now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    HostNow now;
    localtime_r(&ts.tv_sec, &now.local);
    now.nanoseconds = ts.tv_nsec;
    return now;
}

constexpr double ticks_per_second = double(Clock::ticks_per_day) / 86400.0;

// Host ticks since midnight, with the fraction of the tick in progress.
double host_ticks() {
    HostNow now = host_now();
    double seconds = now.local.tm_hour * 3600.0 + now.local.tm_min * 60.0 + now.local.tm_sec +
                     now.nanoseconds / 1e9;
    return seconds * ticks_per_second;
}

}  // namespace

uint32_t Clock::ticks(Memory& memory) {
    uint32_t value;
    if (manual_) {
        value = manual_ticks_ % ticks_per_day;
        manual_ticks_ += auto_step_;
    } else {
        // The modulo matters when the host reports second 60 just before midnight, which would
        // give a count past the last tick of the day.
        value = uint32_t(host_ticks()) % ticks_per_day;
    }
    memory.write32(FarPtr{layout::bda_tick_count, layout::bios_data_segment}, value);
    return value;
}

std::chrono::nanoseconds Clock::until_next_tick() const {
    if (manual_) return std::chrono::nanoseconds(0);
    const double now = host_ticks();
    // At 100.25 ticks, 0.75 of a tick is left, about 41.2 ms. The added nanosecond below makes up
    // for truncation and keeps the wait above zero.
    const double left_seconds = (std::floor(now) + 1 - now) / ticks_per_second;
    return std::chrono::nanoseconds(int64_t(left_seconds * 1e9) + 1);
}

TimeOfDay Clock::time_of_day() const {
    if (manual_) {
        // The product needs 64 bits. Tick 65543 gives 359998 hundredths, which splits into
        // 00:59:59.98.
        uint32_t centiseconds = uint32_t(uint64_t(manual_ticks_ % ticks_per_day) * 8640000 / ticks_per_day);
        return TimeOfDay{uint8_t(centiseconds / 360000), uint8_t(centiseconds / 6000 % 60),
                         uint8_t(centiseconds / 100 % 60), uint8_t(centiseconds % 100)};
    }
    HostNow now = host_now();
    return TimeOfDay{uint8_t(now.local.tm_hour), uint8_t(now.local.tm_min), uint8_t(now.local.tm_sec),
                     uint8_t(now.nanoseconds / 10000000)};
}

CalendarDate Clock::date() const {
    // The date comes from the host even while the tick count is manual.
    HostNow now = host_now();
    return CalendarDate{uint16_t(now.local.tm_year + 1900), uint8_t(now.local.tm_mon + 1),
                        uint8_t(now.local.tm_mday), uint8_t(now.local.tm_wday)};
}

void Clock::set_manual(uint32_t start_ticks, uint32_t auto_step) {
    manual_ = true;
    manual_ticks_ = start_ticks;
    auto_step_ = auto_step;
}

}  // namespace vrx::machine
