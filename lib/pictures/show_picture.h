// A picture on the screen until a key: in the terminal's own graphics
// where the front-end has them, else drawn in the text screen's cells
// (lib/drawing/picture_raster.h). Afterwards the text screen and the
// cursor are as they were.
#pragma once

#include <cstdint>

#include "platform/drivers/picture.h"

namespace vrx {

struct DialogsContext;

// Gives the key that ended it (a key code, as get_key gives it); 0, with
// nothing shown, when there is no memory for the screen's save (4000
// bytes). When the drawing module cannot be loaded it says so
// (drawing_missing) and gives Esc, so that a run of pictures stops.
uint16_t show_picture(DialogsContext& ctx, const drivers::Picture& picture);

}  // namespace vrx
