// Laying out a form page: the 316-byte record first, its far pointers
// patched to the texts and parameter records that follow it.
#include "lib/linker/form_page_builder.h"

#include <cstddef>
#include <algorithm>
#include <cstring>

namespace vrx::overlay {

namespace {

// A far pointer takes 4 bytes, so the pointer of field 3 lies 12 bytes behind the start of its
// array.
constexpr uint16_t offset_of_label(int i) { return uint16_t(offsetof(FormPage, field_label) + 4 * i); }
constexpr uint16_t offset_of_parameters(int i) { return uint16_t(offsetof(FormPage, field_parameters) + 4 * i); }

}  // namespace

FormPageBuilder& FormPageBuilder::links(int16_t previous, int16_t next) {
    page_.previous_link = previous;
    page_.next_link = next;
    return *this;
}

FormPageBuilder& FormPageBuilder::value_link(int k, int16_t link) {
    // An index out of range is ignored and leaves the page as it was.
    if (k >= 0 && k < form_value_links) page_.value_links[k] = link;
    return *this;
}

FormPageBuilder& FormPageBuilder::titles(std::string left, uint8_t left_colour, std::string right,
                                         uint8_t right_colour) {
    left_title_ = std::move(left);
    right_title_ = std::move(right);
    page_.left_title_colour = left_colour;
    page_.right_title_colour = right_colour;
    return *this;
}

FormPageBuilder& FormPageBuilder::fkey_mask(uint8_t mask) {
    page_.fkey_mask = mask;
    return *this;
}

FormPageBuilder& FormPageBuilder::heading(uint8_t row, uint8_t column, std::string format, uint8_t colour,
                                          int16_t line) {
    fields_.push_back(Field{row, column, colour, field_type::heading, line, std::move(format), {}, {}, {}});
    return *this;
}

FormPageBuilder& FormPageBuilder::text(uint8_t row, uint8_t column, std::string label, uint8_t colour, int16_t line,
                                       TextField field) {
    Field f{row, column, colour, field_type::text, line, std::move(label), {}, {}, {}};
    // The order of these bytes is the record's layout: width, maximum, check. write() puts the
    // default's far pointer right behind them and the one for the extra data last.
    f.parameters = {field.width, field.maximum, uint8_t(field.check)};
    f.strings = {field.default_text};
    f.extra = field.check_extra;
    fields_.push_back(std::move(f));
    return *this;
}

FormPageBuilder& FormPageBuilder::file(uint8_t row, uint8_t column, std::string label, uint8_t colour, int16_t line,
                                       std::string file_type, std::string default_text) {
    Field f{row, column, colour, field_type::file, line, std::move(label), {}, {}, {}};
    f.strings = {std::move(file_type), std::move(default_text)};
    fields_.push_back(std::move(f));
    return *this;
}

FormPageBuilder& FormPageBuilder::cycle(uint8_t row, uint8_t column, std::string label, uint8_t colour, int16_t line,
                                        uint8_t width, uint8_t default_choice, std::vector<std::string> names) {
    Field f{row, column, colour, field_type::cycle, line, std::move(label), {}, {}, {}};
    // The count comes first and is kept in one byte, so a list may hold at most 255 names. A
    // choice field has the same record without the width byte.
    f.parameters = {uint8_t(names.size()), width, default_choice};
    f.strings = std::move(names);
    fields_.push_back(std::move(f));
    return *this;
}

FormPageBuilder& FormPageBuilder::choice(uint8_t row, uint8_t column, std::string label, uint8_t colour,
                                         int16_t line, uint8_t default_choice, std::vector<std::string> names) {
    Field f{row, column, colour, field_type::choice, line, std::move(label), {}, {}, {}};
    f.parameters = {uint8_t(names.size()), default_choice};
    f.strings = std::move(names);
    fields_.push_back(std::move(f));
    return *this;
}

FormPageBuilder& FormPageBuilder::program_field(uint8_t row, uint8_t column, std::string label, uint8_t colour,
                                                int16_t line, uint8_t type, std::vector<uint8_t> parameters) {
    // With no strings, the record that write() makes is just these bytes, unchanged.
    Field f{row, column, colour, type, line, std::move(label), std::move(parameters), {}, {}};
    fields_.push_back(std::move(f));
    return *this;
}

FormPageBuilder& FormPageBuilder::table(uint8_t row, uint8_t column, uint8_t colour, int16_t line, TableDescription table) {
    // This has to come before the push_back below: the present size of fields_ is the index the
    // new field is about to get, and write() finds the description by that index.
    tables_.emplace_back(fields_.size(), std::move(table));
    fields_.push_back(Field{row, column, colour, field_type::table, line, {}, {}, {}, {}});
    return *this;
}

// The fixed record is appended first with null pointers; headings and column records follow it,
// and each pointer is patched once its target has a position. Positions are used rather than
// addresses, because the byte vector may move while it grows.
uint16_t write_table_parameters(EntryData& data, const TableDescription& table) {
    TableParameters record{};
    // Columns beyond table_columns are left out, which keeps the record's arrays from being
    // overrun.
    const size_t count = std::min<size_t>(table.columns.size(), table_columns);
    record.record_count = table.records;
    record.first_record = table.first_record;
    record.rows_shown = table.rows;
    record.column_count = uint8_t(count);
    for (size_t i = 0; i < count; ++i) {
        const TableColumn& c = table.columns[i];
        record.heading_colour[i] = c.heading_colour;
        record.cell_column[i] = c.position;
        record.column_type[i] = uint8_t(c.type);
    }
    uint8_t bytes[sizeof(TableParameters)];
    // The bytes are taken as they lie in memory, so the struct's layout is the layout in the
    // overlay.
    std::memcpy(bytes, &record, sizeof bytes);
    const uint16_t at = data.add_bytes(bytes);
    for (size_t i = 0; i < count; ++i) {
        const TableColumn& c = table.columns[i];
        // The argument is evaluated first: the heading is appended, then its position goes into
        // the pointer. An empty heading still gets a pointer to an empty string.
        data.set_far_to_data(uint16_t(at + offsetof(TableParameters, heading) + 4 * i), data.add_string(c.heading));
        // Each column's record, laid out as the field type of that letter has it.
        std::vector<std::string> strings;
        uint16_t record_at = data.position();
        switch (c.type) {
        case 's': {
            const uint8_t fixed[] = {c.text.width, c.text.maximum, uint8_t(c.text.check)};
            record_at = data.add_bytes(fixed);
            // Both pointers are reserved before any text is appended, since they must directly
            // follow the three fixed bytes. With the record at 200, the pointers stand at 203 and
            // 207 and the default text starts at 211.
            const uint16_t default_pointer = data.add_null_far(), extra_pointer = data.add_null_far();
            data.set_far_to_data(default_pointer, data.add_string(c.text.default_text));
            // Without extra data the pointer stays null and gets no fix-up.
            if (!c.text.check_extra.empty()) data.set_far_to_data(extra_pointer, data.add_bytes(c.text.check_extra));
            break;
        }
        case 'y': {
            const uint8_t fixed[] = {uint8_t(c.names.size()), c.cycle_width, c.cycle_default};
            record_at = data.add_bytes(fixed);
            strings = c.names;
            break;
        }
        case 'f': strings = {c.file_pattern, c.default_text}; break;
        case 'h': strings = {c.format}; break;
        // The column's parameter pointer stays null; its heading has already been written.
        default: continue;  // no record
        }
        std::vector<uint16_t> pointers;
        for (size_t k = 0; k < strings.size(); ++k) {
            const uint16_t p = data.add_null_far();
            // Types "f" and "h" have no fixed bytes, so their record begins at its first pointer.
            // For "y" it begins at the count byte added above, and record_at must keep that
            // position.
            if (k == 0 && c.type != 'y') record_at = p;
            pointers.push_back(p);
        }
        // The texts come after the whole run of pointers, so that the pointers stay adjacent and
        // can be indexed by name number.
        for (size_t k = 0; k < strings.size(); ++k) data.set_far_to_data(pointers[k], data.add_string(strings[k]));
        data.set_far_to_data(uint16_t(at + offsetof(TableParameters, column_parameters) + 4 * i), record_at);
    }
    return at;
}

// Works on a copy of page_, so the builder is unchanged and can write the same page again. The
// record goes out first with its pointers null; what follows is appended and patched in by
// position.
uint16_t FormPageBuilder::write(EntryData& data) const {
    FormPage record = page_;
    // Fields beyond form_page_fields are dropped here without an error; callers learn of them
    // through valid().
    record.field_count = uint8_t(std::min<size_t>(fields_.size(), form_page_fields));
    for (int i = 0; i < record.field_count; ++i) {
        const Field& f = fields_[size_t(i)];
        record.field_row[i] = f.row;
        record.field_column[i] = f.column;
        record.field_colour[i] = f.colour;
        record.field_type[i] = f.type;
        record.field_line[i] = f.line;
    }
    uint8_t bytes[sizeof(FormPage)];
    std::memcpy(bytes, &record, sizeof bytes);
    const uint16_t at = data.add_bytes(bytes);

    // An empty title leaves a null pointer, whereas a field's label below gets a pointer even when
    // it is empty.
    if (!left_title_.empty())
        data.set_far_to_data(uint16_t(at + offsetof(FormPage, left_title)), data.add_string(left_title_));
    if (!right_title_.empty())
        data.set_far_to_data(uint16_t(at + offsetof(FormPage, right_title)), data.add_string(right_title_));
    for (int i = 0; i < record.field_count; ++i) {
        const Field& f = fields_[size_t(i)];
        data.set_far_to_data(uint16_t(at + offset_of_label(i)), data.add_string(f.label));
        // A heading has no parameter record, so its pointer stays null.
        if (f.type == field_type::heading) continue;
        if (f.type == field_type::table) {
            // tables_ holds table fields alone, so its order does not match the field numbers and
            // the stored index has to be compared.
            for (const auto& [index, table] : tables_)
                if (index == size_t(i))
                    data.set_far_to_data(uint16_t(at + offset_of_parameters(i)), write_table_parameters(data, table));
            continue;
        }
        // The record: its fixed bytes, then one far pointer per string
        // (an empty default or name stays a valid empty string), then for
        // text fields the far pointer to the check's extra data.
        const uint16_t record_at = f.parameters.empty() ? data.position() : data.add_bytes(f.parameters);
        std::vector<uint16_t> pointers;
        // Reserves the pointers directly behind the fixed bytes. A cycle field with two names and
        // its record at 400 has pointers at 403 and 407, and its texts start at 411. A file field
        // has no fixed bytes, so record_at is already the position of the first pointer added
        // here.
        for (size_t k = 0; k < f.strings.size(); ++k) pointers.push_back(data.add_null_far());
        // The 0 for other types is a filler; the test of the type below keeps it from being used
        // as a position.
        const uint16_t extra_pointer = f.type == field_type::text ? data.add_null_far() : 0;
        for (size_t k = 0; k < f.strings.size(); ++k) data.set_far_to_data(pointers[k], data.add_string(f.strings[k]));
        if (f.type == field_type::text && !f.extra.empty()) data.set_far_to_data(extra_pointer, data.add_bytes(f.extra));
        data.set_far_to_data(uint16_t(at + offset_of_parameters(i)), record_at);
    }
    return at;
}

}  // namespace vrx::overlay
