// Buffered file access with retries: the operations on file blocks, the
// thin layer over DOS for drives, directories, disk space and file dates,
// and the critical-error handler that keeps DOS's own question away.
//
// Every operation that can fail leaves the outcome in ctx.files.file_status;
// those that retry ask the user through ask_file_retry. Results are 1 for
// success and 0 for failure unless said otherwise. Buffers are far memory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lib/core/context.h"
#include "lib/files/file_block.h"

namespace vrx {

void file_block_reset(Context& ctx, FileBlock& block);
machine::FarPtr file_block_new(Context& ctx);  // a reset block in far memory, or null with FS_NO_MEMORY
FileBlock* file_block_at(Context& ctx, machine::FarPtr block);  // a far block seen in place

int file_open(Context& ctx, FileBlock& block);
int file_create(Context& ctx, FileBlock& block);
// file_create of a file that takes the host mode (and owner) of the file
// `like` names: one to replace it (replaced_file) or a copy of it
// (copied_file), as Dos::create_like gives them.
int file_create_like(Context& ctx, FileBlock& block, std::string_view like, machine::Dos::ModeOf how);
int file_close(Context& ctx, FileBlock& block);
int file_reopen(Context& ctx, FileBlock& block);
// DOS commit of the open file (its data and directory entry on the disk),
// retrying with the write question.
int file_commit(Context& ctx, FileBlock& block);
int file_delete(Context& ctx, FileBlock& block);
int file_seek(Context& ctx, uint32_t position, FileBlock& block);
int32_t file_tell(Context& ctx, FileBlock& block);
int32_t file_size(Context& ctx, FileBlock& block);

int file_read(Context& ctx, uint16_t count, machine::FarPtr buffer, FileBlock& block);
int file_write(Context& ctx, uint16_t count, machine::FarPtr buffer, FileBlock& block);
int file_read_at(Context& ctx, uint32_t position, uint16_t count, machine::FarPtr buffer, FileBlock& block);
int file_write_at(Context& ctx, uint32_t position, uint16_t count, machine::FarPtr buffer, FileBlock& block);
int file_read_line(Context& ctx, uint16_t size, machine::FarPtr buffer, FileBlock& block);
int file_write_line(Context& ctx, machine::FarPtr string, FileBlock& block);

int file_find_first(Context& ctx, FileBlock& block);
int file_find_next(Context& ctx, FileBlock& block);

uint16_t file_get_date(Context& ctx, int16_t handle);
uint16_t file_get_time(Context& ctx, int16_t handle);
int file_stamp_date(Context& ctx, int16_t handle, uint16_t date);
int file_stamp_time(Context& ctx, int16_t handle, uint16_t time);
int file_set_date(Context& ctx, int month, int day, int year, FileBlock& block);
int file_set_time(Context& ctx, int hour, int minute, FileBlock& block);

char current_drive_letter(Context& ctx);
int select_drive(Context& ctx, int drive);  // 0 = A; the number of logical drives, 0 on failure
uint32_t disk_space(Context& ctx, char drive_letter, uint32_t& capacity);
int change_directory(Context& ctx, std::string_view path);
int get_directory(Context& ctx, int drive, std::string& out);  // drive 0 current, 1 = A
int make_directory(Context& ctx, std::string_view path);
int remove_directory(Context& ctx, std::string_view path);
int is_directory(Context& ctx, std::string_view path);

// Points the DOS critical-error vector at the handler: a critical error
// then sets FS_IO_ERROR (FS_DEVICE_ERROR for a device that is not a disk)
// and fails the DOS call at once.
void install_critical_error_handler(Context& ctx);

// The find record that file_find_first and file_find_next fill, in the
// shell's data segment.
machine::FarPtr find_record(Context& ctx);

}  // namespace vrx
