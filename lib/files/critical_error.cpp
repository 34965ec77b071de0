// The critical-error handler: a disk or device fault becomes a file status
// and a failed DOS call, never DOS's own Abort, Retry, Ignore question.
#include "lib/files/file_access.h"
#include "lib/files/files_context.h"

namespace vrx {

void install_critical_error_handler(FilesContext& ctx) {
    machine::FarPtr handler = ctx.machine.processor.install(
        "critical_error_handler", [&ctx](machine::NativeCall& call) {
            uint16_t ax = call.args.empty() ? 0 : call.args[0];
            // AH bit 7: the error is not on a disk (or is in its allocation table).
            ctx.files.file_status = (ax & 0x8000) ? FS_DEVICE_ERROR : FS_IO_ERROR;
            return machine::RoutineResult{3, 0};  // fail the call
        });
    ctx.machine.dos.set_vector(0x24, handler);
}

}  // namespace vrx
