// A table as users keep it in text: comma-separated (CSV, fields in double
// quotes where they hold commas, quotes or line ends; "" a quote inside)
// or tab-separated, told by the first line: a TAB outside quotes there
// makes the table tab-separated.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrx::graphimp {

struct TableRecord {
    size_t line = 0;                  // the text's line where the record starts, from 1
    std::vector<std::string> fields;  // blanks around a field not in quotes taken off
};

struct TableText {
    std::vector<TableRecord> records;  // empty lines left out
    // The line where a quoted field starts that the text never closes.
    std::optional<size_t> open_quote_line;
};

// The records of the text, which ends at its end or at a Ctrl-Z. A line
// ends at CR LF, LF or CR; inside quotes a line end is a blank, as every
// other control character of a field is, so that each field stays one
// line of a definition.
TableText read_table_text(std::string_view text);

}  // namespace vrx::graphimp
