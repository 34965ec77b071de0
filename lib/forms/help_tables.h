// Reading the help and autohelp tables of the current overlay file: the
// file opened through the file layer in the system directory, the search
// for a location's record, and its text lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "lib/forms/forms_context.h"
#include "lib/files/file_block.h"
#include "lib/files/file_scopes.h"

namespace vrx::help_detail {

struct HelpRecord {
    uint32_t text_position = 0;  // table position + the record's offset
    uint16_t line_count = 0;
};

// current_overlay_file, open for reading its tables, with a small far
// buffer for records and lines. Either open() and the block is open, or
// nothing is held.
class HelpFile {
public:
    explicit HelpFile(FormsContext& ctx);
    ~HelpFile();
    HelpFile(const HelpFile&) = delete;
    HelpFile& operator=(const HelpFile&) = delete;

    bool open() const { return open_; }
    FileBlock& block() { return block_; }

    // The record of location in the table at position (0: no table): the
    // record, nothing when absent, or a failed read (failed set).
    std::optional<HelpRecord> find(uint32_t table_position, uint16_t location, bool& failed);
    bool seek(uint32_t position);
    // The next text line (at most 82 characters), or nothing when the read fails.
    std::optional<std::string> read_line();

private:
    FormsContext& ctx_;
    FileBlock block_{};
    machine::FarPtr buffer_;
    bool open_ = false;
    // The outcome of the file operation that was going on when help was
    // asked for (a retry question waits on it): given back on closing.
    ScopedFileStatus kept_status_;
};

}  // namespace vrx::help_detail
