// The Words program's tests on its overlay file, with word chart files as
// the program reads them. Header only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "lib/words/word_chart.h"
#include "overlays/sources/program_overlay_test_fixture.h"

namespace vrx::test {

inline std::string chart_file(const std::vector<std::pair<size_t, std::string>>& set) {
    return line_file_text(word_file::lines, set);
}

class WordsProgramTest : public ProgramOverlayTest {
protected:
    WordsProgramTest() : ProgramOverlayTest("ovwords", overlay::describe_ovwords(VRX_OVERLAY_TEXT_DIR, 1)) {}
};

}  // namespace vrx::test
