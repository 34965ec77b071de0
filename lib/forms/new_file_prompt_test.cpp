// The questions of a Create choice, in the order a user meets them.
#include "lib/forms/new_file_prompt.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "lib/forms/file_list_test_fixture.h"

namespace vrx {
namespace {

// plan.pal is put in the data directory, so "plan" with type "=pal" meets the overwrite question
// while "new" does not.
class NewFilePrompt : public test::FileListTest {
protected:
    void SetUp() override {
        ctx.files.data_directory = "c:\\vrx\\data\\";
        std::filesystem::create_directories(tm.host_path("C", "vrx/data"));
        file("C", "vrx/data/plan.pal");
    }
};

TEST_F(NewFilePrompt, AsksTheNameLeaveToOverwriteAndTheTemplate) {
    // The questions passed in end in a blank and the "(Y or N)" part brings its own, hence two
    // blanks. Blanks at the end of a row are not kept.
    const std::string name_prompt = "Enter palette name -", overwrite = "File already exists, overwrite?  (Y or N)",
                      use_template = "Do you wish to use a template?  (Y or N)",
                      template_prompt = "Enter template name -";
    struct Case {
        std::vector<std::string> keys;
        bool taken;
        std::string name, template_name;
        std::vector<std::string> seen;  // the message row at each wait
    };
    // A template_name of "old" marks the cases that stop before the name is cleared; "" marks
    // those that pass the template question without ending up with a template.
    const Case cases[] = {
        {{"<Esc>"}, false, "", "old", {name_prompt}},
        {{"new<Enter>", "N"}, true, "new", "", {name_prompt, use_template}},
        {{"new<Enter>", "Y", "base<Enter>"}, true, "new", "base", {name_prompt, use_template, template_prompt}},
        {{"new<Enter>", "<Esc>"}, false, "new", "old", {name_prompt, use_template}},
        {{"new<Enter>", "Y", "<Esc>"}, false, "new", "", {name_prompt, use_template, template_prompt}},
        {{"plan<Enter>", "N"}, false, "plan", "old", {name_prompt, overwrite}},
        {{"plan<Enter>", "Y", "N"}, true, "plan", "", {name_prompt, overwrite, use_template}},
    };
    for (const Case& c : cases) {
        const std::string label = ::testing::PrintToString(c.keys);
        seen.clear();
        steps(c.keys);
        // Set afresh for each case, so a value left untouched can be told from one that was
        // cleared.
        std::string name, template_name = "old";
        EXPECT_EQ(ask_new_file(ctx, "Enter palette name - ", "=pal", name, template_name), c.taken) << label;
        EXPECT_EQ(name, c.name) << label;
        EXPECT_EQ(template_name, c.template_name) << label;
        EXPECT_EQ(seen, c.seen) << label;
        // Checked after refusals as well, since each way out must leave the row blank.
        EXPECT_EQ(trimmed(23), "") << label << ": the message row is left clear";
    }
}

}  // namespace
}  // namespace vrx
