// The page definition of a form as it lies in an overlay entry's data, and
// the parameter records of the built-in field types. All little-endian,
// packed without gaps; far pointers are offset word, then segment word.
#pragma once

#include <cstdint>

#include "platform/memory.h"

namespace vrx {

#pragma pack(push, 1)
struct PackedFarPtr {
    uint16_t offset = 0;
    uint16_t segment = 0;
    machine::FarPtr get() const { return {offset, segment}; }
    void set(machine::FarPtr p) { offset = p.offset, segment = p.segment; }
};

inline constexpr int form_page_fields = 20;
inline constexpr int form_value_links = 10;

// Links: 0 none, -1 chosen by value (line 1), -2 the key ends the form,
// n > 0 page base + n.
struct FormPage {
    int16_t previous_link = 0;
    int16_t next_link = 0;
    int16_t value_links[form_value_links] = {};  // entry k when line 1 holds k + 1
    PackedFarPtr left_title;
    uint8_t left_title_colour = 0;               // low 4 bits used
    PackedFarPtr right_title;
    uint8_t right_title_colour = 0;
    uint8_t fkey_mask = 0;                       // bit 7 F2 ... bit 0 F9
    uint8_t field_count = 0;                     // at most 20
    uint8_t field_row[form_page_fields] = {};
    uint8_t field_column[form_page_fields] = {};
    PackedFarPtr field_label[form_page_fields];  // display-only: a format with one %s
    uint8_t field_colour[form_page_fields] = {};
    uint8_t field_type[form_page_fields] = {};
    int16_t field_line[form_page_fields] = {};   // -1: no value
    PackedFarPtr field_parameters[form_page_fields];
};

// Type "s": a text field.
struct StringFieldParameters {
    uint8_t visible_width = 0;
    uint8_t maximum_length = 0;
    uint8_t check_letter = 's';
    PackedFarPtr default_text;
    PackedFarPtr check_extra;
};

// Type "f": a file name field.
struct FileFieldParameters {
    PackedFarPtr file_type;     // for F8
    PackedFarPtr default_text;
};

// Types "c" and "y" start with these; the names follow inline as far
// pointers (count of them), the first null meaning the program-set list.
struct ChoiceFieldParameters {  // "c"
    uint8_t count = 0;
    uint8_t default_choice = 0;
};
struct CycleFieldParameters {   // "y"
    uint8_t count = 0;
    uint8_t width = 0;
    uint8_t default_choice = 0;
};

// Type "t": a table of records, each record c consecutive lines, column i
// editing line i of its record. A field shows a window of the table.
inline constexpr int table_columns = 10;
struct TableParameters {
    uint8_t record_count = 0;
    uint8_t first_record = 1;                          // shown by this field, 1-based
    uint8_t rows_shown = 0;
    uint8_t column_count = 0;                          // = lines per record
    PackedFarPtr heading[table_columns];
    uint8_t heading_colour[table_columns] = {};        // low 4 bits
    uint8_t cell_column[table_columns] = {};           // 0 in the first: positions computed
    uint8_t column_type[table_columns] = {};
    PackedFarPtr column_parameters[table_columns];
};

// Type "h" columns: a format with one %s for the line.
struct HeadingColumnParameters {
    PackedFarPtr format;
};
#pragma pack(pop)

static_assert(sizeof(PackedFarPtr) == 4);
static_assert(sizeof(FormPage) == 316);
static_assert(sizeof(StringFieldParameters) == 11);
static_assert(sizeof(FileFieldParameters) == 8);
static_assert(sizeof(ChoiceFieldParameters) == 2);
static_assert(sizeof(CycleFieldParameters) == 3);
static_assert(sizeof(TableParameters) == 114);
static_assert(sizeof(HeadingColumnParameters) == 4);

// Field type bytes.
namespace field_type {
inline constexpr uint8_t choice = 'c', file = 'f', heading = 'h', text = 's', table = 't', cycle = 'y';
}  // namespace field_type

// Column type bytes of tables: "s", "y", "f" and "h" as the field types,
// "b" a line that is neither shown nor reached.
namespace table_column_type {
inline constexpr uint8_t text = 's', cycle = 'y', file = 'f', heading = 'h', blind = 'b';
}  // namespace table_column_type

// Link codes.
inline constexpr int16_t link_none = 0, link_by_value = -1, link_ends_form = -2;

}  // namespace vrx
