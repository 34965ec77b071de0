// Attribute bytes to terminal styles.
#include "platform/frontend/cell_style.h"

namespace vrx::machine {

CellStyle style_of(uint8_t attribute, bool monochrome, bool blink_enabled) {
    CellStyle s;
    const bool bit7 = attribute & 0x80;
    if (!monochrome) {
        s.foreground = attribute & 0x0F;
        s.background = (attribute >> 4) & (blink_enabled ? 0x07 : 0x0F);
        s.blink = blink_enabled && bit7;
        return s;
    }
    // The monochrome adapter: foreground and background bits other than
    // intensity and blink pick one of four looks.
    switch (attribute & 0x77) {
    case 0x00: s.invisible = true; return s;  // 0x00, 0x08, 0x80, 0x88
    case 0x70: s.reverse = true; break;
    default:
        s.underline = (attribute & 0x07) == 0x01;
        s.bold = attribute & 0x08;
        break;
    }
    s.blink = blink_enabled && bit7;
    return s;
}

}  // namespace vrx::machine
