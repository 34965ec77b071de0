// The function-key label line of form pages.
#include <array>
#include <string_view>

#include "lib/dialogs/dialogs_context.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/screen/screen.h"

namespace vrx {

namespace {
// F2 to F9, for mask bits 7 down to 0, at columns 9, 17, ... 65.
constexpr std::array<std::string_view, 8> labels = {"F2=Edit", "F3=Ins",  "F4=Del",  "F5=Copy",
                                                    "F6=Move", "F7=Mark", "F8=File", "F9=View"};
}  // namespace

void draw_fkey_line(DialogsContext& ctx, uint8_t mask) {
    const ScreenScheme& s = ctx.screen.scheme;
    clear_row(ctx, s.fkey_row);
    put_text(ctx, "F1=Help", s.fkey_row, 1, s.attr_normal);
    for (int i = 0; i < 8; ++i)
        if (mask & (0x80 >> i)) put_text(ctx, labels[i], s.fkey_row, uint16_t(9 + 8 * i), s.attr_normal);
    put_text(ctx, "F10=Done", s.fkey_row, 73, s.attr_normal);
}

}  // namespace vrx
