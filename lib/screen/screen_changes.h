// The screen's state that the floors above change: the row errors show
// on, the field colour, the video mode and the work screen buffer, and the
// cursor slots kept for a while. They change it only through these.
#pragma once

#include <cstdint>

#include "lib/screen/screen_context.h"

namespace vrx {

inline void set_error_row(ScreenContext& ctx, uint16_t row) { ctx.screen.scheme.error_row = row; }

// The colour the next fields are drawn in.
inline void set_field_attribute(ScreenContext& ctx, uint8_t attribute) { ctx.screen.scheme.attr_field = attribute; }

// The video mode the program set, to be set again after a program ends.
inline void remember_video_mode(ScreenContext& ctx, uint16_t mode) { ctx.screen.video_mode = mode; }

inline void set_work_screen_buffer(ScreenContext& ctx, machine::FarPtr buffer) { ctx.screen.work_screen_buffer = buffer; }

// The saved cursor positions are as they were before the scope when it
// ends: a message shown within it may save and restore its own.
class ScopedCursorSlots {
public:
    explicit ScopedCursorSlots(ScreenContext& ctx) : ctx_(ctx), saved_(ctx.screen.saved_cursor) {}
    ScopedCursorSlots(const ScopedCursorSlots&) = delete;
    ScopedCursorSlots& operator=(const ScopedCursorSlots&) = delete;
    ~ScopedCursorSlots() { ctx_.screen.saved_cursor = saved_; }

private:
    ScreenContext& ctx_;
    const CursorSlots saved_;
};

}  // namespace vrx
