// Overlay entries that hold form pages: each entry's data is its page as the
// builder lays it out, and its routine hands back the page's far pointer.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lib/linker/form_page_builder.h"
#include "lib/linker/overlay_description.h"

namespace vrx::overlay {

EntryDescription form_page_entry(uint16_t number, const FormPageBuilder& builder);

// An entry for each page, numbered from first_number in the pages' order.
std::vector<EntryDescription> form_page_entries(uint16_t first_number, std::span<const FormPageBuilder> pages);

}  // namespace vrx::overlay
