// The help tables of an overlay file, read through the file layer.
#include "lib/forms/help_tables.h"
#include "lib/forms/forms_context.h"

#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/core/overlay_format.h"

namespace vrx::help_detail {

namespace {

constexpr uint16_t buffer_size = overlay::max_help_line + 2;  // a line, its terminator, one spare

}  // namespace

HelpFile::HelpFile(FormsContext& ctx) : ctx_(ctx), kept_status_(ctx) {
    buffer_ = ctx.machine.heap.allocate(buffer_size);
    if (buffer_.is_null()) return;
    // A missing help file shows nothing, unasked: F1 then seems to do
    // nothing, rather than raising a retry question over the screen.
    const ScopedRetryPrompts unasked(ctx, 0);
    if (parse_file_name(ctx, ctx.overlay.current_overlay_file, DIR_SYSTEM, "", block_))
        open_ = file_open(ctx, block_) == 1;
}

HelpFile::~HelpFile() {
    if (open_) file_close(ctx_, block_);
    if (!buffer_.is_null()) ctx_.machine.heap.free(buffer_);
}

bool HelpFile::seek(uint32_t position) { return open_ && file_seek(ctx_, position, block_) == 1; }

std::optional<HelpRecord> HelpFile::find(uint32_t table_position, uint16_t location, bool& failed) {
    failed = false;
    if (!open_ || table_position == 0) return std::nullopt;
    machine::Memory& m = ctx_.machine.memory;
    if (!seek(table_position) || !file_read(ctx_, 2, buffer_, block_)) {
        failed = true;
        return std::nullopt;
    }
    const uint16_t count = m.read16(buffer_);
    for (uint16_t i = 0; i < count; ++i) {
        if (!file_read(ctx_, sizeof(overlay::HelpTableRecord), buffer_, block_)) {
            failed = true;
            return std::nullopt;
        }
        if (m.read16(buffer_) == location)
            return HelpRecord{table_position + m.read16(buffer_.plus(2)), m.read16(buffer_.plus(4))};
    }
    return std::nullopt;
}

std::optional<std::string> HelpFile::read_line() {
    if (!open_ || !file_read_line(ctx_, overlay::max_help_line + 1, buffer_, block_)) return std::nullopt;
    return ctx_.machine.memory.read_string(buffer_, overlay::max_help_line);
}

}  // namespace vrx::help_detail
