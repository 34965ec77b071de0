// The installed system as a user meets it: the System menu's parts after
// the form pages have been up, and what the Setup choice changes at once.
#include <gtest/gtest.h>

#include "overlays/sources/installed_system_test_fixture.h"

namespace vrx::test {
namespace {

// Communications, Output and Projects each show their screen again after
// the setup pages or the palette pages have been loaded over them.
TEST_F(InstalledSystemTest, SystemPartsShowAfterTheFormPages) {
    struct Part { const char* key; const char* title; };
    struct Pages { const char* name; std::vector<std::string> there_and_back; };
    const Pages pages[] = {
        {"setup", {"s", "<Esc>"}},
        {"palette", {"u", "p", "c", "warm<Enter>", "n", "<Esc>", "<Esc>", "<Esc>"}},
    };
    for (const Part part : {Part{"c", "Communications"}, Part{"o", "Output"}, Part{"p", "Projects"}}) {
        for (const Pages& p : pages) {
            SCOPED_TRACE(testing::Message() << part.title << " after the " << p.name << " pages");
            screens.clear();
            std::vector<std::string> keys{"<Enter>", part.key, "x"};
            keys.insert(keys.end(), p.there_and_back.begin(), p.there_and_back.end());
            const size_t again = keys.size() + 1;  // the wait on the part's screen the second time
            for (const char* k : {part.key, "x", "<Esc>", "<Esc>", "y"}) keys.push_back(k);
            run(keys);
            ASSERT_GT(screens.size(), again);
            EXPECT_NE(screens[2].find(part.title), std::string::npos) << screens[2];
            EXPECT_NE(screens[again].find("Press any key to return to the System menu"), std::string::npos)
                << screens[again];
            EXPECT_NE(screens[again].find(part.title), std::string::npos) << screens[again];
        }
    }
}

}  // namespace
}  // namespace vrx::test
