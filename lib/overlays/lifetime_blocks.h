// The far heap blocks a context keeps for its life: what is still in the
// heap, rightly, when a program ends, beside which every other block is one
// that was not given back. This is the one list of them. It reads the
// state of the floors that keep such blocks, the highest the overlays';
// it is written whole in the header, so that a test of any floor can
// check its balance without linking the floors above its own.
#pragma once

#include <vector>

#include "lib/overlays/overlays_context.h"
#include "platform/memory.h"

namespace vrx {

// Each block the context holds now (null ones left out):
// - the work screen buffer and the help screen buffer (start-up takes them);
// - the loader's fix-up buffer (start-up);
// - the text scratch block put_text hands strings through (the screen
//   table's filling takes it);
// - the macro table's strings (the active macro file, kept until another
//   is activated);
// - the resident menus' blocks (menus kept in memory);
// - the file cache's files and its reserved block (kept across programs
//   until they are evicted or unloaded).
inline std::vector<machine::FarPtr> lifetime_blocks(const OverlaysContext& ctx) {
    std::vector<machine::FarPtr> kept{ctx.screen.work_screen_buffer, ctx.help.help_screen_buffer,
                                      ctx.overlay.fixup_buffer, ctx.screen.text_scratch};
    for (const MacroEntry& entry : ctx.keys.macro_table) kept.push_back(entry.string);
    for (const ResidentMenu& menu : ctx.overlay.resident_menu_table) kept.push_back(menu.block);
    for (uint16_t i = 0; i < ctx.file_cache.count; ++i) kept.push_back(ctx.file_cache.entries[i].data());
    std::erase_if(kept, [](machine::FarPtr block) { return block.is_null(); });
    return kept;
}

}  // namespace vrx
