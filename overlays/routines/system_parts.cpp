// The System program's Communications and Output: each a boxed screen
// that says what the part is and returns on a key.
#include <array>
#include <string_view>

#include "lib/core/context.h"
#include "lib/screen/full_screen.h"
#include "lib/keys/get_key.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/screen/screen.h"
#include "overlays/routines/overlay_screens.h"

namespace vrx {

namespace {

// Shows a box with the title and purpose of one part, picked from a fixed table by a number that
// starts at 1, and waits for a key. The screen beneath is saved before the box is drawn and put
// back afterwards, and without memory for that copy nothing is drawn.
struct PartText {
    std::string_view title;
    std::string_view purpose;
};

constexpr std::array<PartText, 2> parts{{
    {"Communications", "Sends images and projects to a service bureau."},
    {"Output", "Sends images to printers, plotters and other devices."},
}};

}  // namespace

void show_system_part(Context& ctx, uint16_t part) {
    // part is unsigned, so 0 has to be refused before part - 1 is used as an index.
    if (part < 1 || part > parts.size()) return;
    const PartText& text = parts[part - 1];
    machine::FarPtr saved = alloc_or_warn(ctx, 4096);
    if (saved.is_null()) return;
    save_full_screen(ctx, saved);

    const uint8_t attr = ctx.screen.scheme.attr_panel;
    draw_box(ctx, 8, 13, 15, 68, attr);
    put_text(ctx, text.title, 9, 16, attr);
    put_text(ctx, text.purpose, 11, 16, attr);
    put_text(ctx, "This part is not included in this system.", 12, 16, attr);
    put_text(ctx, "Press any key to return to the System menu", 14, 16, attr);
    // Any key will do, so its value is dropped.
    get_key(ctx);

    restore_full_screen(ctx, saved);
    ctx.machine.heap.free(saved);
}

}  // namespace vrx
