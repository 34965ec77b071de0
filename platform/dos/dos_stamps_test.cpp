// DOS date and time words from host times, clamped to what the words hold.
#include "platform/dos/dos_stamps.h"

#include <gtest/gtest.h>

namespace vrx::machine::dos {
namespace {

// Reads its fields in the host's time zone, as stamp_from_host does, so the expected words do not
// depend on the zone; month runs from 1, and -1 leaves daylight saving to mktime.
std::time_t local(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST(DosStamps, WordsFromLocalTime) {
    FileStamp s = stamp_from_host(local(1987, 3, 5, 13, 7, 10));
    // 13 << 11 is 0x6800, 7 << 5 is 0xE0 and 10 / 2 is 5, which together make 0x68E5.
    EXPECT_EQ(s.time, 0x68E5);
    EXPECT_EQ(s.date, 0x0E65);
    FileStamp odd = stamp_from_host(local(2000, 12, 31, 23, 59, 59));
    EXPECT_EQ(odd.time, (23 << 11) | (59 << 5) | 29);  // seconds count in twos
    EXPECT_EQ(odd.date, (20 << 9) | (12 << 5) | 31);
}

TEST(DosStamps, DatesOutsideTheWordsAreClamped) {
    // The rows sit on both sides of each limit. Clamping replaces the time too: noon in 1970 gives
    // time 0. Here date precedes time, the reverse of FileStamp.
    struct Case { std::time_t host; uint16_t date, time; } cases[] = {
        {local(1970, 1, 1, 12, 0, 0), (0 << 9) | (1 << 5) | 1, 0},
        {local(1979, 12, 31, 23, 59, 58), (0 << 9) | (1 << 5) | 1, 0},
        {local(1980, 1, 1, 0, 0, 0), (0 << 9) | (1 << 5) | 1, 0},
        {local(2107, 12, 31, 23, 59, 58), (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
        {local(2108, 1, 1, 0, 0, 0), (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
        {local(2200, 6, 1, 8, 0, 0), (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
    };
    for (const Case& c : cases) {
        FileStamp s = stamp_from_host(c.host);
        EXPECT_EQ(s.date, c.date) << c.host;
        EXPECT_EQ(s.time, c.time) << c.host;
    }
}

// The trip is exact because 10 seconds is even; an odd second loses one, 59 coming back as 58.
TEST(DosStamps, WordsBackToTheSameHostTime) {
    FileStamp s{0x68E5, 0x0E65};
    EXPECT_EQ(host_from_stamp(s), local(1987, 3, 5, 13, 7, 10));
    FileStamp back = stamp_from_host(host_from_stamp(s));
    EXPECT_EQ(back.date, s.date);
    EXPECT_EQ(back.time, s.time);
}

}  // namespace
}  // namespace vrx::machine::dos
