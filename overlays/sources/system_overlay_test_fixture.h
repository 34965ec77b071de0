// A test machine with our system overlay file on C:, its routines
// registered and the setup installed, as the shell's start-up leaves them.
#pragma once

#include <gtest/gtest.h>

#include "lib/files/file_access.h"
#include "overlays/overlay_routines.h"
#include "overlays/sources/overlay_sources.h"
#include "lib/overlays/overlay_test_support.h"
#include "lib/overlays/resident_menus.h"
#include "lib/forms/setup_file.h"

namespace vrx::test {

class SystemOverlayTest : public OverlayTest {
protected:
    SystemOverlayTest() {
        // Pages come from the overlay file itself, as in the shell.
        page_source = [](Context& c, std::string_view file, uint16_t number) {
            return load_menu_definition(c, file, number);
        };
        register_overlay_routines(ctx);
        install_critical_error_handler(ctx);
        ctx.screen.work_screen_buffer = tm->heap.allocate(4096);
        overlay::OverlaySource s = overlay::describe_ovsystem(VRX_OVERLAY_TEXT_DIR);
        EXPECT_EQ(s.error, "");
        write_overlay("ovsystem", s.description);
    }
};

}  // namespace vrx::test
