// The tests of a program on its linked overlay file: a test machine with
// our system overlay file and the program's overlay file on C:, a user who
// types each step's keys once the screen shows its text, and line files
// as the program reads them. Header only.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lib/overlays/overlay_loader.h"
#include "overlays/sources/system_overlay_test_fixture.h"

namespace vrx::test {

// One wait of the user: what the screen shows then, and the keys typed.
struct ProgramStep {
    std::string shows;
    std::string keys;
};

// A line file of `count` lines, ended by CR LF, empty but for those set.
inline std::string line_file_text(size_t count, const std::vector<std::pair<size_t, std::string>>& set) {
    std::vector<std::string> lines(count);
    for (const auto& [index, text] : set) lines[index] = text;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

inline std::vector<std::string> file_lines(const std::optional<std::string>& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; text && at < text->size();) {
        const size_t end = text->find("\r\n", at);
        if (end == std::string::npos) break;
        lines.push_back(text->substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

class ProgramOverlayTest : public SystemOverlayTest {
protected:
    // The program's overlay file under its name, made current.
    ProgramOverlayTest(const std::string& file, const overlay::OverlaySource& source) {
        EXPECT_EQ(source.error, "");
        write_overlay(file, source.description);
        ctx.overlay.current_overlay_file = file;
        tm.on_wait([this](TestMachine& t) {
            const std::string screen = t.screen();
            if (steps.empty() || screen.find(steps.front().shows) == std::string::npos) {
                ADD_FAILURE() << "waiting for \"" << (steps.empty() ? "" : steps.front().shows) << "\":\n" << screen;
                steps.clear();
                t.keys("<Esc>");
                return;
            }
            t.keys(steps.front().keys);
            steps.erase(steps.begin());
        });
    }
    // The entry's result, or -1 when the call failed.
    int run_entry(const std::string& file, uint16_t number) {
        machine::FarPtr entry = load_overlay_entry(ctx, file, number);
        if (entry.is_null()) return -1;
        machine::CallResult r = tm->processor.call(entry);
        EXPECT_TRUE(r.ok) << r.error;
        return r.ok ? int16_t(r.value.ax) : -1;
    }
    std::vector<ProgramStep> steps;
};

}  // namespace vrx::test
