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
#include <vector>

#include "lib/screen/form_page.h"
#include "overlays/linker/entry_data.h"

namespace vrx::overlay {

struct TextFieldSpec {
    uint8_t width = 10;
    uint8_t maximum = 10;
    char check = 's';
    std::string default_text;
    std::vector<uint8_t> check_extra;  // "e": two doubles; "j": two words
};

class FormPageBuilder {
public:
    FormPageBuilder& links(int16_t previous, int16_t next);
    FormPageBuilder& value_link(int k, int16_t link);
    FormPageBuilder& titles(std::string left, uint8_t left_colour, std::string right, uint8_t right_colour);
    FormPageBuilder& fkey_mask(uint8_t mask);

    // Display-only text: a format with one %s for line (or none, -1).
    FormPageBuilder& heading(uint8_t row, uint8_t column, std::string format, uint8_t colour, int16_t line = -1);
    FormPageBuilder& text(uint8_t row, uint8_t column, std::string label, uint8_t colour, int16_t line,
                          TextFieldSpec spec);
    FormPageBuilder& file(uint8_t row, uint8_t column, std::string label, uint8_t colour, int16_t line,
                          std::string file_type, std::string default_text = {});
    FormPageBuilder& cycle(uint8_t row, uint8_t column, std::string label, uint8_t colour, int16_t line,
                           uint8_t width, uint8_t default_choice, std::vector<std::string> names);
    FormPageBuilder& choice(uint8_t row, uint8_t column, std::string label, uint8_t colour, int16_t line,
                            uint8_t default_choice, std::vector<std::string> names);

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
};

}  // namespace vrx::overlay
