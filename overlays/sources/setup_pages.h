// The setup form pages of the system overlay file: page 501 (whose entry
// also carries the program names) and the pages after it, one line of
// setup.$ per field.
#pragma once

#include <vector>

#include "lib/linker/form_page_builder.h"
#include "lib/linker/overlay_description.h"

namespace vrx::overlay {

inline constexpr uint16_t setup_page_base = 500;  // the setup's form number 501, less one

// The pages in order, from 501.
std::vector<FormPageBuilder> setup_pages();

// Writes page 501 into entry 501's data (behind the program names) and
// points the entry's routine at it.
void add_first_setup_page(EntryDescription& entry);

// Entries 502 and on, each a page in data of its own.
std::vector<EntryDescription> setup_page_entries();

// Entry 11: the configuration step's routine.
EntryDescription configuration_step_entry();

}  // namespace vrx::overlay
