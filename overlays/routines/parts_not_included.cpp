// The System program's part that this system does not include
// (Communications): a boxed screen that says what the part is and returns on a key.
#include <algorithm>
#include <array>
#include <string_view>

#include "lib/utilities/utilities_context.h"
#include "lib/screen/full_screen.h"
#include "lib/keys/get_key.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/screen/screen.h"
#include "overlays/routines/overlay_screens.h"

namespace vrx {

namespace {

struct PartText {
    std::string_view title;
    std::string_view purpose;
};

constexpr std::array<PartText, 1> parts{{
    {"Communications", "Sends images and projects to a service bureau."},
}};

constexpr std::string_view not_included = "This part is not included in this system.";
constexpr std::string_view press_a_key = "Press any key to return to the System menu";
constexpr uint16_t top = 8, bottom = 15, margin = 2;  // blanks between the text and each side

}  // namespace

void show_part_not_included(Context& ctx, uint16_t part) {
    if (part < 1 || part > parts.size()) return;
    const PartText& text = parts[part - 1];
    machine::FarPtr saved = alloc_or_warn(ctx, 4096);
    if (saved.is_null()) return;
    save_full_screen(ctx, saved);

    // The box is as wide as its longest line needs, centred on the screen.
    const size_t widest = std::max({text.title.size(), text.purpose.size(), not_included.size(), press_a_key.size()});
    const uint16_t width = uint16_t(widest + 2 * margin + 2);
    const uint16_t left = uint16_t((80 - width) / 2 + 1), right = uint16_t(left + width - 1);
    const uint16_t column = uint16_t(left + 1 + margin);
    const uint8_t attr = ctx.screen.scheme.attr_panel;
    draw_box(ctx, top, left, bottom, right, attr);
    put_text(ctx, text.title, top + 1, column, attr);
    put_text(ctx, text.purpose, top + 3, column, attr);
    put_text(ctx, not_included, top + 4, column, attr);
    put_text(ctx, press_a_key, top + 6, column, attr);
    get_key(ctx);

    restore_full_screen(ctx, saved);
    ctx.machine.heap.free(saved);
}

}  // namespace vrx
