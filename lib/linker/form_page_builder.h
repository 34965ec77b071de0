// The typed builder of form pages: lays out a page definition (FormPage)
// and the parameter records of its fields in an entry's data, with a
// fix-up for every far pointer, so the loader makes them point into the
// data wherever it lands.
//
//   FormPageBuilder page;
//   page.links(0, 2).titles("Setup", 15, "Page 1", 14);
//   page.text(5, 4, "Data directory: ", 15, 9, {.width = 40, .maximum = 63});
//   uint16_t at = page.write(entry.data);   // position of the FormPage record
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/forms/form_page.h"
#include "lib/linker/entry_data.h"

namespace vrx::overlay {

struct TextField {
    uint8_t width = 10;
    uint8_t maximum = 10;
    char check = 's';
    std::string default_text;
    std::vector<uint8_t> check_extra;  // "e": two doubles; "j": two words
};

// One column of a table field; the members that its type uses.
struct TableColumn {
    char type = 's';              // "s", "y", "f", "h", "b"
    std::string heading;
    uint8_t heading_colour = 15;
    uint8_t position = 0;         // screen column of the cells; 0 in the first column: computed
    TextField text{};         // "s"
    uint8_t cycle_width = 0, cycle_default = 0;  // "y"
    std::vector<std::string> names;              // "y"
    std::string file_pattern, default_text;      // "f"
    std::string format;                          // "h": one %s for the line
};

struct TableDescription {
    uint8_t records = 0;
    uint8_t first_record = 1;     // the first record this field shows
    uint8_t rows = 0;             // rows shown
    std::vector<TableColumn> columns;  // = lines per record, at most 10
};

// Appends a table parameter record and what its far pointers point at;
// gives the record's position.
uint16_t write_table_parameters(EntryData& data, const TableDescription& table);

class FormPageBuilder {
public:
    FormPageBuilder& links(int16_t previous, int16_t next);
    FormPageBuilder& value_link(int k, int16_t link);
    FormPageBuilder& titles(std::string left, uint8_t left_colour, std::string right, uint8_t right_colour);
    FormPageBuilder& fkey_mask(uint8_t mask);

    // Display-only text: a format with one %s for line (or none, -1).
    FormPageBuilder& heading(uint8_t row, uint8_t column, std::string format, uint8_t colour, int16_t line = -1);
    FormPageBuilder& text(uint8_t row, uint8_t column, std::string label, uint8_t colour, int16_t line,
                          TextField field);
    FormPageBuilder& file(uint8_t row, uint8_t column, std::string label, uint8_t colour, int16_t line,
                          std::string file_type, std::string default_text = {});
    FormPageBuilder& cycle(uint8_t row, uint8_t column, std::string label, uint8_t colour, int16_t line,
                           uint8_t width, uint8_t default_choice, std::vector<std::string> names);
    FormPageBuilder& choice(uint8_t row, uint8_t column, std::string label, uint8_t colour, int16_t line,
                            uint8_t default_choice, std::vector<std::string> names);

    // A field of a program's own type (0 to 3): the editor that the program
    // sets in form_field_editors gets the page and reads these parameter
    // bytes itself.
    FormPageBuilder& program_field(uint8_t row, uint8_t column, std::string label, uint8_t colour, int16_t line,
                                   uint8_t type, std::vector<uint8_t> parameters);

    // A table field: its headings on row, its records from line on.
    FormPageBuilder& table(uint8_t row, uint8_t column, uint8_t colour, int16_t line, TableDescription table);

    int field_count() const { return int(fields_.size()); }
    // False when the page has more than 20 fields.
    bool valid() const { return fields_.size() <= form_page_fields; }

    // Appends the record, then its texts and parameter records; gives the
    // record's position in data.
    uint16_t write(EntryData& data) const;

private:
    struct Field {
        uint8_t row = 0, column = 0, colour = 0, type = 0;
        int16_t line = -1;
        std::string label;
        std::vector<uint8_t> parameters;  // the fixed part of the record
        std::vector<std::string> strings; // far pointers behind the fixed part, in order
        std::vector<uint8_t> extra;       // "s": check extra data, pointed at by the last far pointer
    };

    FormPage page_{};
    std::string left_title_, right_title_;
    std::vector<Field> fields_;
    std::vector<std::pair<size_t, TableDescription>> tables_;  // by field index
};

}  // namespace vrx::overlay
