// The palette form pages of the system overlay file: pages 511 and 512,
// the palette's description and its sixteen entries, each a colour number
// and notes.
#pragma once

#include <vector>

#include "lib/linker/form_page_builder.h"
#include "lib/linker/overlay_description.h"

namespace vrx::overlay {

inline constexpr uint16_t palette_page_base = 510;  // the palette's form number 511, less one

// The pages in order, from 511.
std::vector<FormPageBuilder> palette_pages();

// Entries 511 and on, each a page in data of its own.
std::vector<EntryDescription> palette_page_entries();

}  // namespace vrx::overlay
