// The overlay linker: lays out header, directory, tag, entry bodies and
// the help tables, checking every rule the loader and the shell rely on.
#include "lib/linker/overlay_description.h"

#include <cstring>
#include <set>

#include "lib/core/shared_data.h"
#include "platform/memory.h"
#include "platform/processor.h"
#include "lib/core/overlay_format.h"

namespace vrx::overlay {

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
    // Words are stored low byte first, as EntryData stores them.
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

template <class Record>
void put_record(std::vector<uint8_t>& out, const Record& record) {
    uint8_t bytes[sizeof(Record)];
    // Copies the record as it lies in memory, so any padding in the struct would end up in the
    // file.
    std::memcpy(bytes, &record, sizeof(Record));
    out.insert(out.end(), bytes, bytes + sizeof(Record));
}

std::string entry_label(const EntryDescription& e) { return "entry " + std::to_string(e.number); }

// Whether every byte of [begin, end) below shared_data_end lies in one of
// the declared ranges.
bool covers_only_declared(uint32_t begin, uint32_t end, const std::vector<SharedRange>& allowed) {
    for (uint32_t at = begin; at < end && at < shared::shared_data_end; ++at) {
        bool ok = false;
        // Testing byte by byte lets several declared ranges cover the data together: 10 to 20 is
        // covered by one range of 5 bytes at 10 and another at 15.
        for (const SharedRange& r : allowed) ok = ok || (at >= r.offset && at < uint32_t(r.offset) + r.size);
        if (!ok) return false;
    }
    return true;
}

std::string check_fixups(const std::vector<Fixup>& fixups, size_t part_size, std::string_view part) {
    for (const Fixup& f : fixups) {
        if (f.offset > fixup_offset_mask) return std::string(part) + " fix-up beyond 15 bits";
        // A fix-up patches a whole word, so in a part of 100 bytes the last offset allowed is 98.
        if (size_t(f.offset) + 2 > part_size) return std::string(part) + " fix-up outside the " + std::string(part);
    }
    return {};
}

// Gives the first broken rule as text, or an empty string when the entry passes. link_overlay
// relies on it before it narrows sizes to 16 bits and packs the fix-up words.
std::string check_entry(const EntryDescription& e, const std::vector<uint8_t>& code,
                        const std::vector<Fixup>& code_fixups) {
    if (e.number == 0) return "entry number 0";
    if (code.empty() || code[0] != first_code_byte) return entry_label(e) + ": code does not start with 55";
    // A paragraph is 16 bytes: code of 0x200 bytes at paragraph 0x10 ends at 0x300. The sum is
    // made in more than 16 bits so that it cannot wrap.
    if (uint32_t(e.code_paragraph) * 16 + code.size() > machine::layout::overlay_area_size)
        return entry_label(e) + ": code does not fit the overlay area";
    if (std::string error = check_fixups(code_fixups, code.size(), "code"); !error.empty())
        return entry_label(e) + ": " + error;
    if (std::string error = check_fixups(e.data.fixups(), e.data.bytes().size(), "data"); !error.empty())
        return entry_label(e) + ": " + error;
    if (code_fixups.size() + e.data.fixups().size() > max_fixups)
        return entry_label(e) + ": more fix-ups than the fix-up buffer holds";
    const uint32_t begin = e.data.data_offset(), end = begin + uint32_t(e.data.bytes().size());
    // The end is exclusive, so data that fills the segment to its last byte, with end equal to
    // 0x10000, is accepted.
    if (end > 0x10000) return entry_label(e) + ": data runs past the end of the data segment";
    if (!covers_only_declared(begin, end, e.writes_shared))
        return entry_label(e) + ": data would overwrite the shell's variables";
    return {};
}

// One table: count, records, then the texts each record points at.
std::string build_table(const std::vector<HelpSection>& sections, size_t max_line, std::vector<uint8_t>& out) {
    std::set<uint16_t> seen;
    std::vector<uint8_t> texts;
    std::vector<HelpTableRecord> records;
    // Text offsets count from the start of the table: the count word and the records come first,
    // so the first section's text begins at head.
    const size_t head = 2 + sizeof(HelpTableRecord) * sections.size();
    for (const HelpSection& s : sections) {
        if (!seen.insert(s.location).second) return "help location " + std::to_string(s.location) + " twice";
        if (s.lines.size() > 0xFFFF) return "too many lines";
        const size_t offset = head + texts.size();
        if (offset > 0xFFFF) return "help table larger than 64 KiB";
        records.push_back(HelpTableRecord{s.location, uint16_t(offset), uint16_t(s.lines.size())});
        for (const std::string& line : s.lines) {
            // The limit applies to the line itself, without the CR LF added below.
            if (line.size() > max_line) return "help line longer than " + std::to_string(max_line) + ": " + line;
            texts.insert(texts.end(), line.begin(), line.end());
            texts.push_back('\r');
            texts.push_back('\n');
        }
    }
    // Output starts only after the checks have passed, so a failed table leaves out as it was. The
    // table is appended, because out may already hold the one before it.
    put16(out, uint16_t(sections.size()));
    for (const HelpTableRecord& r : records) put_record(out, r);
    out.insert(out.end(), texts.begin(), texts.end());
    return {};
}

}  // namespace

// An entry comes either as finished code with its own fix-ups or, when routine is set, as a
// routine with operands to encode. In both cases the former contents of fixups are replaced.
std::vector<uint8_t> entry_code(const EntryDescription& entry, std::vector<Fixup>& fixups) {
    if (entry.routine.empty()) {
        fixups = entry.code_fixups;
        return entry.code;
    }
    std::vector<uint16_t> values;
    fixups.clear();
    for (size_t i = 0; i < entry.operands.size(); ++i) {
        const Operand& op = entry.operands[i];
        values.push_back(op.value);
        // Plain operands keep their value and need no patch. Operand i is matched to its place in
        // the code by index, so operands must be listed in the routine's order.
        if (op.kind != Operand::Kind::plain)
            fixups.push_back(Fixup{op.kind == Operand::Kind::data_segment,
                                   machine::Processor::offset_of_operand(entry.routine, i)});
    }
    return machine::Processor::encode_entry(entry.routine, values);
}

// The bodies are built before the directory is written, because a directory record needs the
// position and sizes of its body. At the end the parts are joined in file order: header,
// directory, tag, bodies, tables.
LinkResult link_overlay(const OverlayDescription& d) {
    LinkResult result;
    if (d.entries.size() > 0xFFFF) return LinkResult{{}, "too many entries"};
    std::set<uint16_t> numbers;
    std::vector<OverlayDirectoryEntry> directory;
    std::vector<uint8_t> bodies;
    // The positions stored below count from the start of the file, so this must agree with what is
    // put in front of the bodies at the end.
    const uint32_t body_start = tag_position(uint16_t(d.entries.size())) + sizeof(OverlayTag);
    for (const EntryDescription& e : d.entries) {
        std::vector<Fixup> code_fixups;
        std::vector<uint8_t> code = entry_code(e, code_fixups);
        if (std::string error = check_entry(e, code, code_fixups); !error.empty()) return LinkResult{{}, error};
        if (!numbers.insert(e.number).second) return LinkResult{{}, entry_label(e) + " twice"};
        // Has to be made before the body is appended, while bodies.size() is still where it will
        // start. With body_start 100 and a first body of 40 bytes, the second entry gets position
        // 140.
        directory.push_back(OverlayDirectoryEntry{
            e.number, uint32_t(body_start + bodies.size()), e.code_paragraph, uint16_t(code.size()),
            e.data.data_offset(), uint16_t(e.data.bytes().size()), uint16_t(code_fixups.size()),
            uint16_t(e.data.fixups().size())});
        // A body is code fix-ups, data fix-ups, code, data, with nothing between them; the counts
        // and sizes in the directory tell them apart. With two code fix-ups and one data fix-up,
        // the code starts 6 bytes into the body.
        for (const Fixup& f : code_fixups) put16(bodies, f.word());
        for (const Fixup& f : e.data.fixups()) put16(bodies, f.word());
        bodies.insert(bodies.end(), code.begin(), code.end());
        bodies.insert(bodies.end(), e.data.bytes().begin(), e.data.bytes().end());
    }

    OverlayHeader header;
    header.count = uint16_t(d.entries.size());
    std::vector<uint8_t> tables;
    const uint32_t tables_start = body_start + uint32_t(bodies.size());
    if (!d.help.empty()) {
        header.help_position = tables_start;
        if (std::string error = build_table(d.help, max_help_line, tables); !error.empty())
            return LinkResult{{}, error};
    }
    if (!d.autohelp.empty()) {
        // The size is read before build_table appends, so it is the length of the help table, or 0
        // when there is none.
        header.autohelp_position = tables_start + uint32_t(tables.size());
        if (std::string error = build_table(d.autohelp, max_autohelp_line, tables); !error.empty())
            return LinkResult{{}, "autohelp: " + error};
    }

    std::vector<uint8_t>& out = result.bytes;
    put_record(out, header);
    for (const OverlayDirectoryEntry& entry : directory) put_record(out, entry);
    put_record(out, OverlayTag{tag_first, tag_second, {}});
    out.insert(out.end(), bodies.begin(), bodies.end());
    out.insert(out.end(), tables.begin(), tables.end());
    return result;
}

}  // namespace vrx::overlay
