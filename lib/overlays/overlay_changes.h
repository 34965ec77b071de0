// The overlay state that the programs and the floors above change: the
// overlay file that runs, its tag, the loader's fix-up buffer, whether
// menus stay resident and the program chosen last. They change it only
// through these.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "lib/overlays/overlays_context.h"

namespace vrx {

// The overlay file the loader reads the running program from.
inline void set_overlay_file(OverlaysContext& ctx, std::string name) {
    ctx.overlay.current_overlay_file = std::move(name);
}

// The tag every overlay file the program loads must carry.
inline void set_overlay_tag(OverlaysContext& ctx, decltype(OverlayState::overlay_tag) tag) {
    ctx.overlay.overlay_tag = tag;
}

inline void set_fixup_buffer(OverlaysContext& ctx, machine::FarPtr buffer) { ctx.overlay.fixup_buffer = buffer; }

// 1: menus once loaded stay in memory.
inline void set_keep_menus_resident(OverlaysContext& ctx, uint16_t keep) { ctx.overlay.keep_menus_resident = keep; }

// The program the user chose last from select_option's menu; 0 none.
inline void set_option_choice(OverlaysContext& ctx, int16_t choice) { ctx.overlay.option_choice = choice; }

}  // namespace vrx
