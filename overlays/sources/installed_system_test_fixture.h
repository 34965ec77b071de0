// The whole shell on a test machine whose drive C holds an installed
// system: our overlay files linked from their sources, setup.$ as a full
// installation writes it, the lists, the colour table and the drivers
// beside it, and a data directory. A test gives the keys one wait at a
// time and looks at the screen as each wait comes.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/linker/overlay_description.h"
#include "overlays/overlay_routines.h"
#include "overlays/sources/overlay_sources.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "tests/harness/test_machine.h"
#include "tests/harness/context_balance.h"

namespace vrx::test {

class InstalledSystemTest : public ::testing::Test {
protected:
    InstalledSystemTest() {
        register_overlay_routines(ctx);
        for (const overlay::OverlaySource& s : overlay::describe_overlays(VRX_OVERLAY_TEXT_DIR)) {
            EXPECT_EQ(s.error, "");
            overlay::LinkResult r = overlay::link_overlay(s.description);
            EXPECT_TRUE(r.ok()) << r.error;
            tm.write_host_file("C", s.file_name, std::string(r.bytes.begin(), r.bytes.end()));
        }
        std::vector<std::string> setup(100);
        setup[0] = "setup.$";
        setup[9] = "c:\\data";
        setup[15] = "1";
        setup[20] = "1";
        setup[40] = setup[50] = setup[60] = setup[70] = "99";
        const std::vector<std::string>& names = overlay::default_program_names();
        for (size_t n = 0; n < 8; ++n) setup[81 + n] = names[n];
        write_lines("setup.$", setup);
        write_lines("devices.$", lines_of(120, {"Device list", "", "DISPLAY", "ega.1", "PRINTER", "epson.1",
                                                "PLOTTER", "SPECIAL", "INPUT", "META_IN", "META_OUT", "MODEM",
                                                "END"}));
        write_lines("fonts.$", lines_of(20, {"roman.fnt"}));
        for (const char* file : {"qta_vdi.dd", "ega.dd", "epson.dd", "roman.fnt", "lum.ct"})
            tm.write_host_file("C", file, "stand-in\r\n");
        tm.write_host_file("C", "data/.keep", "");
        tm.on_wait([this](TestMachine& t) {
            screens.push_back(t.screen());
            message_rows.push_back(t.row_text(23));
            if (on_each_wait && on_each_wait(t)) return;
            if (script.empty()) return;  // the machine halts the test with its screen
            t.keys(script.front());
            script.pop_front();
        });
    }

    // Setup lines or list lines: count lines, the first ones given.
    static std::vector<std::string> lines_of(size_t count, std::vector<std::string> first) {
        first.resize(count);
        return first;
    }
    void write_lines(const std::string& file, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        tm.write_host_file("C", file, text);
    }
    void set_setup_line(size_t line, const std::string& text) {
        std::optional<std::string> old = tm.read_host_file("C", "setup.$");
        ASSERT_TRUE(old);
        std::vector<std::string> lines;
        for (size_t at = 0; at < old->size();) {
            size_t end = old->find("\r\n", at);
            lines.push_back(old->substr(at, end - at));
            at = end + 2;
        }
        lines.at(line) = text;
        write_lines("setup.$", lines);
    }

    // The shell until it ends; the keys of each wait in turn.
    void run(std::vector<std::string> keys) {
        script.assign(keys.begin(), keys.end());
        EXPECT_EQ(run_shell(ctx), 0);
        EXPECT_TRUE(script.empty()) << script.size() << " waits fewer than the test expected";
    }

    static std::string trimmed(std::string row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

    TestMachine tm;
    ShellContext ctx{tm.machine()};
    ContextBalance balance{tm, ctx};
    std::deque<std::string> script;
    // Called first at each wait; true when it has typed for this wait.
    std::function<bool(TestMachine&)> on_each_wait;
    std::vector<std::string> screens;       // the whole screen at each wait
    std::vector<std::string> message_rows;  // row 23 at each wait
};

}  // namespace vrx::test
