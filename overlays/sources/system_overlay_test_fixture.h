// A test machine with our system overlay file on C:, its routines
// registered and the setup installed, as the shell's start-up leaves them.
#pragma once

#include <gtest/gtest.h>

#include "lib/files/file_access.h"
#include "overlays/overlay_routines.h"
#include "overlays/sources/overlay_sources.h"
#include "shell/overlay_test_support.h"
#include "shell/setup.h"

namespace vrx::test {

class SystemOverlayTest : public OverlayTest {
protected:
    SystemOverlayTest() {
        register_overlay_routines(ctx);
        install_critical_error_handler(ctx);
        install_setup(ctx);
        ctx.shell.work_screen_buffer = tm->heap.allocate(4096);
        overlay::OverlaySource s = overlay::describe_ovsystem(VRX_OVERLAY_TEXT_DIR);
        EXPECT_EQ(s.error, "");
        write_overlay("ovsystem", s.description);
    }
};

}  // namespace vrx::test
