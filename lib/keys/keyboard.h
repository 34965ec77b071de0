// The plain BIOS keyboard: a key code per key press, the character (1-255)
// when the BIOS gives one, else the scan code * 256 (F1 0x3B00, F10 0x4400,
// Shift-Tab 0x0F00). No macros, no help; get_key is built on these.
#pragma once

#include <cstdint>

namespace vrx {

struct KeysContext;

// Waits for a key and takes it.
uint16_t read_key(KeysContext& ctx);
// The code of the waiting key without taking it, or -1 when none waits.
int32_t peek_key(KeysContext& ctx);
// The BIOS word (scan * 256 + character) as a key code.
uint16_t key_code_of(uint16_t bios_word);

}  // namespace vrx
