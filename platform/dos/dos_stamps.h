// DOS file date and time words from host times (local time), and back.
//
// A time word is hours << 11 | minutes << 5 | seconds / 2, a date word
// (year - 1980) << 9 | month << 5 | day: 5 March 1987 13:07:10 is time
// 0x68E5 and date 0x0E65. A date word holds the years 1980 to 2107 only, so
// host times outside them are clamped to 1 January 1980 00:00:00 or to
// 31 December 2107 23:59:58.
#pragma once

#include <ctime>

#include "platform/dos/dos.h"

namespace vrx::machine::dos {

FileStamp stamp_from_host(std::time_t host_time);
std::time_t host_from_stamp(FileStamp stamp);

}  // namespace vrx::machine::dos
