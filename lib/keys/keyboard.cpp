// The BIOS keyboard services as key codes.
#include "lib/keys/keyboard.h"

#include "lib/keys/keys_context.h"

namespace vrx {

uint16_t key_code_of(uint16_t bios_word) {
    return (bios_word & 0xFF) ? uint16_t(bios_word & 0xFF) : uint16_t(bios_word & 0xFF00);
}

uint16_t read_key(KeysContext& ctx) {
    // The status check lets input that has arrived reach the buffer; the
    // read then waits through the front-end instead of polling.
    ctx.machine.bios.key_status();
    return key_code_of(ctx.machine.bios.key_read());
}

int32_t peek_key(KeysContext& ctx) {
    std::optional<uint16_t> word = ctx.machine.bios.key_status();
    return word ? int32_t(key_code_of(*word)) : -1;
}

}  // namespace vrx
