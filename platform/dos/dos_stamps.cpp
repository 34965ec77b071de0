// Converting between host times and DOS date and time words.
#include "platform/dos/dos_stamps.h"

namespace vrx::machine::dos {

namespace {

constexpr FileStamp earliest{0x0000, (1 << 5) | 1};
constexpr FileStamp latest{(23 << 11) | (59 << 5) | 29, (127 << 9) | (12 << 5) | 31};

}  // namespace

FileStamp stamp_from_host(std::time_t host_time) {
    std::tm local{};
    if (!localtime_r(&host_time, &local)) return earliest;
    int year = local.tm_year + 1900;
    if (year < 1980) return earliest;
    if (year > 2107) return latest;
    FileStamp stamp;
    stamp.time = uint16_t((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    stamp.date = uint16_t(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    return stamp;
}

std::time_t host_from_stamp(FileStamp stamp) {
    std::tm local{};
    local.tm_year = 80 + (stamp.date >> 9);
    local.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
    local.tm_mday = stamp.date & 0x1F;
    local.tm_hour = stamp.time >> 11;
    local.tm_min = (stamp.time >> 5) & 0x3F;
    local.tm_sec = (stamp.time & 0x1F) * 2;
    local.tm_isdst = -1;  // as the local rules have it on that day
    return std::mktime(&local);
}

}  // namespace vrx::machine::dos
