// The DOS date and time of open files.
#include "lib/files/file_access.h"
#include "lib/files/files_context.h"

namespace vrx {

uint16_t file_get_date(FilesContext& ctx, int16_t handle) {
    auto stamp = ctx.machine.dos.get_file_stamp(uint16_t(handle));
    // No real date packs to 0, since day and month count from 1, so 0 means failure.
    return stamp.ok() ? stamp.value.date : 0;
}

uint16_t file_get_time(FilesContext& ctx, int16_t handle) {
    auto stamp = ctx.machine.dos.get_file_stamp(uint16_t(handle));
    // Here 0 is also midnight, so the result alone does not tell a failure.
    return stamp.ok() ? stamp.value.time : 0;
}

// DOS sets date and time together, so the present pair is read first and the time written back
// unchanged.
int file_stamp_date(FilesContext& ctx, int16_t handle, uint16_t date) {
    auto stamp = ctx.machine.dos.get_file_stamp(uint16_t(handle));
    if (!stamp.ok()) return 0;
    stamp.value.date = date;
    return ctx.machine.dos.set_file_stamp(uint16_t(handle), stamp.value).ok() ? 1 : 0;
}

int file_stamp_time(FilesContext& ctx, int16_t handle, uint16_t time) {
    auto stamp = ctx.machine.dos.get_file_stamp(uint16_t(handle));
    if (!stamp.ok()) return 0;
    stamp.value.time = time;
    return ctx.machine.dos.set_file_stamp(uint16_t(handle), stamp.value).ok() ? 1 : 0;
}

int file_set_date(FilesContext& ctx, int month, int day, int year, FileBlock& block) {
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
    // The latest date, 31 December 2099, gives 119 << 9 | 12 << 5 | 31 = 0xEF9F, which still fits
    // 16 bits.
    return file_stamp_date(ctx, block.handle, uint16_t(((year - 1980) << 9) + (month << 5) + day));
}

int file_set_time(FilesContext& ctx, int hour, int minute, FileBlock& block) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return 0;
    // The low five bits, the seconds, stay 0: 13:07 becomes 0x68E0.
    return file_stamp_time(ctx, block.handle, uint16_t((hour << 11) + (minute << 5)));
}

}  // namespace vrx
