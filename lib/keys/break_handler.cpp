// Installing the INT 23h routine that sets break_request.
#include "lib/keys/break_handler.h"

#include "lib/core/context.h"

namespace vrx {

void install_break_handler(Context& ctx) {
    machine::FarPtr handler = ctx.machine.processor.install("ctrl_break", [&ctx](machine::NativeCall&) {
        ctx.keys.break_request = 1;
        return machine::RoutineResult{};  // returning lets the program go on
    });
    ctx.machine.dos.set_vector(0x23, handler);
}

}  // namespace vrx
