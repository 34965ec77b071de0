// The status line: four labels, each value in its field, blanks behind a
// short value so that it wipes out a longer one shown before.
//
//   col 1      7          17       26         36       45         55     62
//   File:      plan       Project: (none)     Palette: (none)     Macro: (unnamed)
#include "lib/files/status_line.h"

#include <array>
#include <utility>

#include "lib/files/files_context.h"
#include "lib/files/file_block.h"
#include "lib/files/file_names.h"
#include "lib/screen/screen.h"
#include "lib/files/file_scopes.h"

namespace vrx {

namespace {

struct NameParts {
    std::string base, extension;
};

// The base name and extension of any name or path, lower case; empty for a
// name that does not parse. file_status is left as it was.
NameParts name_parts(FilesContext& ctx, std::string_view name) {
    NameParts parts;
    if (name.empty()) return parts;
    const ScopedFileStatus kept(ctx);
    FileBlock block;
    if (parse_file_name(ctx, name, DIR_NONE, "", block)) {
        parts.base = name_base(block);
        parts.extension = name_extension(block);
    }
    return parts;
}

std::string shown(std::string value) { return value.empty() ? "(none)" : value; }

struct Field {
    std::string_view label;
    uint16_t label_column, value_column, width;
};

constexpr std::array<Field, 4> fields = {{
    {"File:", 1, 7, 8},
    {"Project:", 17, 26, 8},
    {"Palette:", 36, 45, 8},
    {"Macro:", 55, 62, 9},
}};

}  // namespace

void set_active_project(FilesContext& ctx, std::string path) { ctx.status.active_project_name = std::move(path); }

void show_status_line(FilesContext& ctx, std::string_view name) {
    StatusState& status = ctx.status;
    NameParts file = name_parts(ctx, name);
    status.current_file_name = file.base;
    if (!file.base.empty() && !file.extension.starts_with('$')) status.last_file_name = file.base;

    const std::string& macro_file = ctx.keys.active_macro_file;
    const std::array<std::string, 4> values = {
        shown(file.base),
        shown(name_parts(ctx, status.active_project_name).base),
        shown(ctx.shown_palette_file ? name_parts(ctx, *ctx.shown_palette_file).base : std::string()),
        shown(macro_file == "(unnamed)" ? macro_file : name_parts(ctx, macro_file).base),
    };

    const ScreenScheme& s = ctx.screen.scheme;
    const uint8_t value_attr = uint8_t(s.attr_normal & ~0x08);
    for (const Field& f : fields) put_text(ctx, f.label, s.status_row, f.label_column, s.attr_normal);
    for (size_t i = 0; i < fields.size(); ++i) {
        std::string value = values[i];
        if (value.size() < fields[i].width) value.resize(fields[i].width, ' ');
        put_text(ctx, value, s.status_row, fields[i].value_column, value_attr);
    }
}

}  // namespace vrx
