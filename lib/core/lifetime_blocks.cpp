// The blocks a context keeps for its life, gathered from its state.
#include "lib/core/lifetime_blocks.h"

#include "lib/core/context.h"

namespace vrx {

// Gathers the far pointers in one vector: four fixed blocks, the macro strings, the menu blocks,
// then the file cache's first count entries.
std::vector<machine::FarPtr> lifetime_blocks(const Context& ctx) {
    std::vector<machine::FarPtr> kept{ctx.screen.work_screen_buffer, ctx.help.help_screen_buffer,
                                      ctx.overlay.fixup_buffer, ctx.screen.text_scratch};
    for (const MacroEntry& entry : ctx.keys.macro_table) kept.push_back(entry.string);
    for (const ResidentMenu& menu : ctx.overlay.resident_menu_table) kept.push_back(menu.block);
    for (uint16_t i = 0; i < ctx.file_cache.count; ++i) kept.push_back(ctx.file_cache.entries[i].data());
    // Slots not filled are pushed as null above; this one pass drops them from every source.
    std::erase_if(kept, [](machine::FarPtr block) { return block.is_null(); });
    return kept;
}

}  // namespace vrx
