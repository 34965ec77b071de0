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

#include "lib/files/files_context.h"
#include "lib/files/file_block.h"

namespace vrx {

void file_block_reset(FilesContext& ctx, FileBlock& block);
machine::FarPtr file_block_new(FilesContext& ctx);  // a reset block in far memory, or null with FS_NO_MEMORY
FileBlock* file_block_at(FilesContext& ctx, machine::FarPtr block);  // a far block seen in place

int file_open(FilesContext& ctx, FileBlock& block);
int file_create(FilesContext& ctx, FileBlock& block);
// file_create of a file that takes the host mode (and owner) of the file
// `like` names: one to replace it (replaced_file) or a copy of it
// (copied_file), as Dos::create_like gives them.
int file_create_like(FilesContext& ctx, FileBlock& block, std::string_view like, machine::Dos::ModeOf how);
int file_close(FilesContext& ctx, FileBlock& block);
int file_reopen(FilesContext& ctx, FileBlock& block);
// DOS commit of the open file (its data and directory entry on the disk),
// retrying with the write question.
int file_commit(FilesContext& ctx, FileBlock& block);
int file_delete(FilesContext& ctx, FileBlock& block);
int file_seek(FilesContext& ctx, uint32_t position, FileBlock& block);
int32_t file_tell(FilesContext& ctx, FileBlock& block);
int32_t file_size(FilesContext& ctx, FileBlock& block);

int file_read(FilesContext& ctx, uint16_t count, machine::FarPtr buffer, FileBlock& block);
int file_write(FilesContext& ctx, uint16_t count, machine::FarPtr buffer, FileBlock& block);
int file_read_at(FilesContext& ctx, uint32_t position, uint16_t count, machine::FarPtr buffer, FileBlock& block);
int file_write_at(FilesContext& ctx, uint32_t position, uint16_t count, machine::FarPtr buffer, FileBlock& block);
int file_read_line(FilesContext& ctx, uint16_t size, machine::FarPtr buffer, FileBlock& block);
int file_write_line(FilesContext& ctx, machine::FarPtr string, FileBlock& block);

int file_find_first(FilesContext& ctx, FileBlock& block);
int file_find_next(FilesContext& ctx, FileBlock& block);

uint16_t file_get_date(FilesContext& ctx, int16_t handle);
uint16_t file_get_time(FilesContext& ctx, int16_t handle);
int file_stamp_date(FilesContext& ctx, int16_t handle, uint16_t date);
int file_stamp_time(FilesContext& ctx, int16_t handle, uint16_t time);
int file_set_date(FilesContext& ctx, int month, int day, int year, FileBlock& block);
int file_set_time(FilesContext& ctx, int hour, int minute, FileBlock& block);

char current_drive_letter(FilesContext& ctx);
int select_drive(FilesContext& ctx, int drive);  // 0 = A; the number of logical drives, 0 on failure
uint32_t disk_space(FilesContext& ctx, char drive_letter, uint32_t& capacity);
int change_directory(FilesContext& ctx, std::string_view path);
int get_directory(FilesContext& ctx, int drive, std::string& out);  // drive 0 current, 1 = A
int make_directory(FilesContext& ctx, std::string_view path);
int remove_directory(FilesContext& ctx, std::string_view path);
int is_directory(FilesContext& ctx, std::string_view path);

// Points the DOS critical-error vector at the handler: a critical error
// then sets FS_IO_ERROR (FS_DEVICE_ERROR for a device that is not a disk)
// and fails the DOS call at once.
void install_critical_error_handler(FilesContext& ctx);

// The find record that file_find_first and file_find_next fill, in the
// shell's data segment.
machine::FarPtr find_record(FilesContext& ctx);

}  // namespace vrx
