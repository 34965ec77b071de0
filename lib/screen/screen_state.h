// The text screen's shell-wide state: the screen scheme that all drawing
// code uses, the current video mode, the cursor save slots and the sound
// switch.
#pragma once

#include <cstdint>

#include "platform/memory.h"

namespace vrx {

// Attributes and rows every drawing routine takes its looks from, so that
// colour and layout are decided in one place. The values are the ones the
// shell starts with.
struct ScreenScheme {
    uint8_t attr_band = 0x07;       // colour backdrop band, banner shadows, backdrop line colour
    uint8_t attr_band_mono = 0x70;  // backdrop band when the display is not colour
    uint8_t attr_field = 0x0F;      // the field being edited (set by the form runner)
    uint8_t attr_panel = 0x0F;      // boxes, help text, banner letters
    uint8_t attr_normal = 0x0F;     // ordinary text, menu items, messages
    uint8_t attr_highlight = 0x70;  // the current menu item
    uint8_t attr_prompt = 0x0F;     // the prompt in front of a menu bar
    uint8_t attr_error = 0x70;      // error messages
    uint8_t attr_autohelp = 0x70;   // the autohelp line
    uint16_t message_row = 23;      // messages, questions, retry prompts
    uint16_t menu_row = 24;         // menu bars, prompts, help key labels
    uint16_t status_row = 25;       // status line and the recording indicator
    uint16_t fkey_row = 24;         // function-key labels of form pages
    uint16_t error_row = 23;        // error messages
};

// What save_cursor keeps: position (1-based) and shape lines.
struct CursorSlots {
    uint8_t row = 1, column = 1;
    uint8_t start_line = 6, end_line = 7;
};

struct ScreenState {
    ScreenScheme scheme;
    uint16_t video_mode = 3;  // 7 selects the monochrome segment and cursor shapes
    CursorSlots saved_cursor;
    int16_t sound_enabled = 1;  // 0: the beeps are silent (they still discard typed-ahead keys)
    // A far block through which put_text hands host strings to the table
    // entry (which takes a far string); taken when the table is filled.
    machine::FarPtr text_scratch;
    // The 4096-byte buffer that dialogs save the screen into while they
    // draw over it; taken at start-up.
    machine::FarPtr work_screen_buffer;
};

}  // namespace vrx
