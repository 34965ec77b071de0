// Projects and image definitions. A project file (extension pro) is a
// plain text file of exactly 283 lines, numbered from 1 here:
//   1 to 3     header lines of the Projects program (read past elsewhere)
//   4, 6 ...   282: the base names of the project's images, in order
//   5, 7 ...   283: the description of the image named on the line before
// so at most 140 images; pairs after the last image are two empty lines.
// The images are looked for in the directory that holds the project.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/core/far_memory.h"
#include "lib/files/line_file.h"

namespace vrx {

struct ProjectsContext;

namespace project_file {
inline constexpr size_t lines = 283;
inline constexpr size_t images = 140;
inline constexpr size_t header_lines = 3;
inline constexpr size_t line_limit = 134;        // a longer line would be read back as two
inline constexpr size_t name_limit = 8;
inline constexpr size_t description_limit = 40;
inline constexpr std::string_view type_code = "=pro";
inline constexpr std::string_view backup_type_code = "=bpr";
// Line indexes (from 0) of image k's name and description, k from 0.
constexpr size_t name_index(size_t k) { return header_lines + 2 * k; }
constexpr size_t description_index(size_t k) { return header_lines + 2 * k + 1; }
}  // namespace project_file

// Asks for a project and fills the file list with its images of the given
// extension (at most 3 characters, no dot), in project order and marked,
// up to the first empty name. Missing images are told (ask nonzero: the
// user may stop the selection). 0 when the list was built, 1 for Esc at
// the prompt, -1 on any failure or when the user stopped.
int select_project_files(ProjectsContext& ctx, std::string_view extension, uint16_t ask);

// Asks for the name of a new image definition, with the overwrite
// questions for an existing definition or image of that name and the
// choice of a template; fills request (all but form_number) unless the
// result is 27. Otherwise the result is 13, or the key that confirmed the
// template name.
uint16_t ask_definition_name(ProjectsContext& ctx, std::string_view type, FileRequest& request);

// Whether the image of a definition (stem: its directory and base name;
// the image is stem.cgm) may be written: true when there is none, or when
// the user answers Yes to the overwrite question "Image of same name
// exists, overwrite?".
bool image_may_be_written(ProjectsContext& ctx, std::string_view stem);

// Whether the lines can be written as a project: none longer than 134
// characters (it would shift every later line when read back).
bool project_lines_fit(ProjectsContext& ctx, LineArray lines);
// write_line_file for a project, refused (-1, nothing written) when a line
// does not fit.
int write_project_file(ProjectsContext& ctx, std::string_view name, uint16_t selector, LineArray lines);

}  // namespace vrx
