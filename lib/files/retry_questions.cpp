// ask_file_retry and report_name_error.
#include "lib/files/retry_questions.h"

#include <array>
#include <string>
#include <string_view>

#include "lib/files/files_context.h"
#include "lib/files/file_names.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/dialogs/help_location.h"

namespace vrx {

namespace {

// The question for each operation code; "%s" takes the file's name.
constexpr std::array<std::string_view, 5> operation_questions = {
    "Unable to read from file \"%s\", retry?",   // RETRY_READ
    "Unable to write to file \"%s\", retry?",    // RETRY_WRITE
    "File \"%s\" not found, retry?",             // RETRY_OPEN
    "Unable to create file \"%s\", retry?",      // RETRY_CREATE
    "Unable to close file \"%s\", retry?",       // RETRY_CLOSE
};

// The pattern must contain "%s": without it find gives npos and replace throws std::out_of_range.
// The name goes in as it stands, so a "%s" inside the name is not filled in again.
std::string fill_in(std::string_view pattern, std::string_view name) {
    std::string text(pattern);
    size_t at = text.find("%s");
    return text.replace(at, 2, name);
}

}  // namespace

uint16_t ask_file_retry(FilesContext& ctx, const FileBlock& block, uint16_t operation) {
    FileState& files = ctx.files;
    if (files.file_status == FS_OK || files.retry_prompts == 0) return 0;
    // Cleared before the question, so a Yes to an earlier full disk is not taken for an answer to
    // this one. The early return above leaves the flag as it was.
    files.new_disk_requested = 0;
    ScopedHelpLocation help(ctx);
    std::string question;
    // Tested before the operation, so a full disk gets this question whichever operation met it.
    if (files.file_status == FS_DISK_FULL) {
        help.set(help_code::disk_full);
        question = "Insufficient room on disk, insert new disk to continue?";
    } else if (operation < operation_questions.size() &&
               !(operation == RETRY_OPEN && files.file_status == FS_IO_ERROR)) {
        // The help codes follow read_failed in the order of the operation codes, as the questions
        // do; a new operation must keep both in step.
        help.set(uint16_t(help_code::read_failed + operation));
        const bool standing_in = !files.stand_in_path.empty() && block.path() == files.stand_in_path;
        question = fill_in(operation_questions[operation], standing_in ? files.stand_in_for : display_name(block));
    } else {
        // Also an open or a search that met a disk fault: the file may be
        // there, the drive is what failed.
        help.set(help_code::diskette_problem);
        question = "Diskette problem, retry?";
    }
    if (ask_retry(ctx, question) == 1) {
        // Yes to any other question clears the status, which makes the result 1; No leaves the
        // status in place for the caller.
        if (files.file_status == FS_DISK_FULL)
            files.new_disk_requested = 1;
        else
            files.file_status = FS_OK;
    }
    return files.file_status == FS_OK ? 1 : 0;
}

// Takes the working path as it is now: a block whose path changes later no longer matches and is
// asked about under its own name.
void set_stand_in(FilesContext& ctx, const FileBlock& working, const FileBlock& shown) {
    ctx.files.stand_in_path = working.path();
    ctx.files.stand_in_for = display_name(shown);
}

void clear_stand_in(FilesContext& ctx) {
    ctx.files.stand_in_path.clear();
    ctx.files.stand_in_for.clear();
}

void report_name_error(FilesContext& ctx) {
    if (ctx.files.file_status == FS_BAD_PATH) {
        set_help_location(ctx, help_code::invalid_path);
        show_message(ctx, "Invalid file path");
    } else {
        set_help_location(ctx, help_code::invalid_name);
        show_message(ctx, "Invalid file name");
    }
}

}  // namespace vrx
