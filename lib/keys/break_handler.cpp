// Installing the INT 23h routine that sets break_request.
#include "lib/keys/break_handler.h"

#include "lib/keys/keys_context.h"
#include "lib/keys/get_key.h"

namespace vrx {

void install_break_handler(KeysContext& ctx) {
    machine::FarPtr handler = ctx.machine.processor.install("ctrl_break", [&ctx](machine::NativeCall&) {
        set_break_request(ctx, 1);
        return machine::RoutineResult{};  // returning lets the program go on
    });
    ctx.machine.dos.set_vector(0x23, handler);
}

}  // namespace vrx
