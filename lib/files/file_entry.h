// One entry of the file list: a directory entry as the find gave it, in
// a far heap block of its own, read and written whole.
#pragma once

#include <cstdint>

namespace vrx {

// Layout, 22 bytes: name[9] ext[4] time date size marked. A file PLAN.PAL
// of 1,234 bytes saved on 5 March 1987 at 13:07:10 is
//   70 6C 61 6E 00 .. ..   "plan" (lower case), zero-filled to 9 bytes
//   70 61 6C 00            "pal"
//   E5 68                  time 0x68E5: 13 << 11 | 7 << 5 | 10 / 2
//   65 0E                  date 0x0E65: (1987 - 1980) << 9 | 3 << 5 | 5
//   D2 04 00 00            size 1234 (-1 for a directory)
//   00                     not marked
#pragma pack(push, 1)
struct FileEntry {
    char name[9];
    char ext[4];
    uint16_t time;
    uint16_t date;
    int32_t size;
    uint8_t marked;  // 1 marked (in a pick-one list: highlighted), else 0
};
#pragma pack(pop)
static_assert(sizeof(FileEntry) == 22);

}  // namespace vrx
