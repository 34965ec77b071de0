// Saving a project: the same safe save as every line file, refused before
// anything is written when a line would not be read back as one.
#include "lib/projects/projects.h"
#include "lib/projects/projects_context.h"

#include "lib/files/file_names.h"
#include "lib/forms/form_fields.h"

namespace vrx {

bool project_lines_fit(ProjectsContext& ctx, LineArray lines) {
    if (lines.size() != project_file::lines) return false;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].is_null() || line_text(ctx, lines, i).size() > project_file::line_limit) return false;
    return true;
}

int write_project_file(ProjectsContext& ctx, std::string_view name, uint16_t selector, LineArray lines) {
    if (!project_lines_fit(ctx, lines)) return -1;
    return write_line_file(ctx, name, selector, project_file::type_code, project_file::backup_type_code, lines);
}

}  // namespace vrx
