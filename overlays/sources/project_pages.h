// The project form pages of the system overlay file: pages 521 to 530,
// the project's title and its 140 images, fourteen to a page, each an
// image name (F8 picks images from the file list) and a description.
#pragma once

#include <vector>

#include "lib/linker/form_page_builder.h"
#include "lib/linker/overlay_description.h"

namespace vrx::overlay {

inline constexpr uint16_t project_page_base = 520;  // the project's form number 521, less one
inline constexpr int project_page_count = 10;
inline constexpr int project_images_per_page = 14;

std::vector<FormPageBuilder> project_pages();
std::vector<EntryDescription> project_page_entries();

}  // namespace vrx::overlay
