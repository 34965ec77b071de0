// The column variant's rewriting of a text line: runs of blanks become one
// TAB, so that columns laid out with blanks become TAB-separated columns.
#pragma once

#include <string>
#include <string_view>

namespace vrx::wordimp {

// Applied to the line as read, newline included. For example
// "Jan    10\n" becomes "\tJan\t10\n", " x\n" stays " x\n" (a single leading
// blank is kept and no TAB is put in front), "  x\n" becomes "\tx\n" and
// "\n" becomes "\t\n".
std::string column_transform(std::string_view line);

// Whether the line ends the page: it agrees with the marker at every
// position of the marker that the line still reaches. So a line that starts
// with the marker is a marker line, and so is a last line without newline
// that is a beginning of the marker; a line that is just a newline never is.
bool is_marker_line(std::string_view line, std::string_view marker);

}  // namespace vrx::wordimp
