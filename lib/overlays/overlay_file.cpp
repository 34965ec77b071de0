// Reading the fixed parts of an overlay file through plain DOS calls.
#include "lib/overlays/overlay_file.h"
#include "lib/overlays/overlays_context.h"

#include <cstring>

namespace vrx::overlay {

// Reads an overlay file's header, directory and tag through one DOS handle, whose file position
// all the reads share. When the open fails the object still exists, and every read or seek on it
// reports failure. find_entry goes on from the current position, so the caller must have the file
// at the directory, while tag_matches seeks for itself.
OverlayFile::OverlayFile(OverlaysContext& ctx, std::string_view name) : ctx_(ctx) {
    machine::DosResult<uint16_t> opened = ctx.machine.dos.open(name, 0);
    if (opened.ok()) {
        handle_ = opened.value;
        open_ = true;
    }
}

OverlayFile::~OverlayFile() { close(); }

void OverlayFile::close() {
    if (!open_) return;
    // Cleared before the DOS call, so that if the call throws, the destructor does not close the
    // handle again.
    open_ = false;
    ctx_.machine.dos.close(handle_);
}

bool OverlayFile::read_exact(std::span<uint8_t> bytes) {
    if (!open_) return false;
    machine::DosResult<uint16_t> got = ctx_.machine.dos.read(handle_, bytes);
    // At the end of the file DOS succeeds with fewer bytes, so the count is compared too.
    return got.ok() && got.value == bytes.size();
}

std::optional<uint16_t> OverlayFile::read_into(machine::FarPtr at, uint16_t count) {
    if (!open_) return std::nullopt;
    machine::DosResult<uint16_t> got = ctx_.machine.dos.read(handle_, at, count);
    if (!got.ok()) return std::nullopt;
    // May be less than count; the caller has to compare.
    return got.value;
}

bool OverlayFile::seek(uint32_t position) {
    return open_ && ctx_.machine.dos.seek(handle_, int32_t(position), 0).ok();
}

namespace {

// Record must be trivially copyable and laid out as in the file; it stays untouched when the read
// fails.
template <class Record>
bool read_record(OverlayFile& file, Record& record) {
    uint8_t bytes[sizeof(Record)];
    if (!file.read_exact(bytes)) return false;
    std::memcpy(&record, bytes, sizeof(Record));
    return true;
}

}  // namespace

std::optional<OverlayHeader> OverlayFile::read_header() {
    OverlayHeader header;
    if (!read_record(*this, header)) return std::nullopt;
    return header;
}

std::optional<OverlayDirectoryEntry> OverlayFile::find_entry(uint16_t count, uint16_t number) {
    for (uint32_t i = 0; i < count; ++i) {
        OverlayDirectoryEntry entry;
        if (!read_record(*this, entry)) return std::nullopt;
        if (entry.number == number) return entry;
    }
    return std::nullopt;
}

bool OverlayFile::tag_matches(uint16_t count, uint16_t first, uint16_t second) {
    OverlayTag tag;
    return seek(tag_position(count)) && read_record(*this, tag) && tag.first == first && tag.second == second;
}

}  // namespace vrx::overlay
