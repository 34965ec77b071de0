// The Words program's form pages in its own overlay file: page 101 the
// chart's general lines (header, subheader, footnotes, tab positions and
// the palette entries of each part), pages 102 to 105 its 64 body
// entries, sixteen to a page, as one table of five-line records.
#pragma once

#include <vector>

#include "lib/linker/form_page_builder.h"
#include "lib/linker/overlay_description.h"

namespace vrx::overlay {

inline constexpr uint16_t words_page_base = 100;  // the chart's form number 101, less one
inline constexpr int words_body_pages = 4;
inline constexpr int words_entries_per_page = 16;

std::vector<FormPageBuilder> words_pages();
std::vector<EntryDescription> words_page_entries();

}  // namespace vrx::overlay
