// The column transform and the end-of-page marker test.
#include "wordimp/column_transform.h"

namespace vrx::wordimp {

std::string column_transform(std::string_view line) {
    std::string out;
    out.reserve(line.size() + 1);
    // Set right after a TAB was put out: blanks that follow it are dropped.
    bool after_tab = false;
    if (line.empty() || line[0] != ' ') {
        out += '\t';
        after_tab = true;
    }
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == ' ' && !after_tab && i + 1 < line.size() && line[i + 1] == ' ') {
            out += '\t';
            ++i;
            after_tab = true;
        } else if (c != ' ' || !after_tab) {
            out += c;
            after_tab = false;
        }
    }
    return out;
}

bool is_marker_line(std::string_view line, std::string_view marker) {
    for (size_t i = 0; i < marker.size() && i < line.size(); ++i)
        if (line[i] != marker[i]) return false;
    return true;
}

}  // namespace vrx::wordimp
