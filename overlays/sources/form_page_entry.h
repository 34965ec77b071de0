// An overlay entry that holds one form page: its data is the page as the
// builder lays it out, and its routine hands back the page's far pointer.
#pragma once

#include <cstdint>

#include "lib/linker/form_page_builder.h"
#include "lib/linker/overlay_description.h"

namespace vrx::overlay {

EntryDescription form_page_entry(uint16_t number, const FormPageBuilder& builder);

}  // namespace vrx::overlay
