// The overlay loader: reads one entry of an overlay file into place,
// patches its segment references, and gives the far pointer to its first
// instruction. Entries are called through ctx.machine.processor.
//
// Load failures are never reported on the screen: a null pointer tells the
// caller, who has its own message. Whatever was read before the failure
// stays in memory.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/overlays/overlays_context.h"

namespace vrx {

// Entry `number` of the file `file_name` (opened under exactly that name),
// its code at code_base + code paragraph : 0 and its data at
// data_segment : data offset. An entry whose fix-up lists would not fit the
// fix-up buffer (more than 1100 words) is refused before anything is read
// into memory, like any other corrupt entry.
machine::FarPtr load_entry_at(OverlaysContext& ctx, std::string_view file_name, uint16_t number,
                              uint16_t code_base, uint16_t data_segment);

// The same into the overlay area and the shell's data segment.
machine::FarPtr load_overlay_entry(OverlaysContext& ctx, std::string_view file_name, uint16_t number);

// Entry `number` of current_overlay_file, through the load cache; while the
// file cannot be loaded and retry_prompts is on, asks "Insert %s diskette,
// press any key" (ESC gives up). Every load, by whatever means, that reads
// over the cached entry's code or data makes the cache forget it, so a
// form page loaded into the overlay area never leaves the cache pointing at
// what it overwrote.
machine::FarPtr load_overlay(OverlaysContext& ctx, uint16_t number);

// The diskette name that load_overlay asks for: the file name after its
// first two characters, upper case ("ovsystem" gives "SYSTEM").
std::string diskette_name(std::string_view file_name);

}  // namespace vrx
