// The Projects program on the project pages of the linked system overlay
// file: a project typed in and saved, images reordered with the row marks,
// the lines made ready for a save, and the active project.
#include <gtest/gtest.h>

#include "tests/harness/joined.h"

#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/form_fields.h"
#include "lib/projects/projects.h"
#include "overlays/routines/projects_program.h"
#include "overlays/sources/system_overlay_test_fixture.h"

namespace vrx::test {
namespace {

std::string project_text(const std::vector<std::string>& names) {
    std::vector<std::string> all{"plan.pro", "Old title", "3"};
    for (const std::string& name : names) {
        all.push_back(name);
        all.push_back(vrx::test::joined("about ", name));
    }
    all.resize(project_file::lines);
    std::string text;
    for (const std::string& line : all) text += line + "\r\n";
    return text;
}

class ProjectPagesTest : public SystemOverlayTest {
protected:
    // The user: questions answered from answers, error bars noted and
    // dismissed,
    // each string of typing in turn whenever a project page waits (a
    // refused key or an error throws away what was typed ahead), and
    // menu_keys in turn whenever the menu waits.
    void SetUp() override {
        tm.on_wait([this](TestMachine& t) {
            std::string row = t.row_text(23);
            row = row.substr(0, row.find_last_not_of(' ') + 1);
            if (t.attr(23, 1) == 0x70 && row.starts_with(" ")) {
                errors.push_back(row.substr(1));
                t.keys(" ");
            } else if (row.ends_with("(Y or N)") && !answers.empty()) {
                questions.push_back(row);
                t.keys(answers.substr(0, 1));
                answers.erase(0, 1);
            } else if (!typing.empty() && t.row_text(2).find("Project page") != std::string::npos) {
                t.keys(typing.front());
                typing.erase(typing.begin());
            } else if (!menu_keys.empty()) {
                t.keys(menu_keys.front());
                menu_keys.erase(menu_keys.begin());
            } else {
                ADD_FAILURE() << "nothing to answer:\n" << t.screen();
                t.keys("<Esc>");
            }
        });
    }
    std::vector<std::string> saved_lines(std::string_view file) {
        std::optional<std::string> text = tm.read_host_file("C", file);
        std::vector<std::string> lines;
        for (size_t at = 0; text && at < text->size();) {
            size_t end = text->find("\r\n", at);
            if (end == std::string::npos) break;
            lines.push_back(text->substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    std::string answers;
    std::vector<std::string> typing, menu_keys;
    std::vector<std::string> questions, errors;
};

TEST_F(ProjectPagesTest, ANewProjectIsTypedInAndSaved) {
    typing = {"Sales plan<Enter>north<Right>North region<Enter><Left>south<Right>South region<F10>"};
    EXPECT_EQ(edit_project_file(ctx, "plan", "", 0), 0x4400);
    const std::vector<std::string> lines = saved_lines("plan.pro");
    ASSERT_EQ(lines.size(), project_file::lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8),
              (std::vector<std::string>{"plan.pro", "Sales plan", "2", "north", "North region", "south",
                                        "South region", ""}));
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ProjectPagesTest, AMarkedImageMovesBeforeTheCursor) {
    tm.write_host_file("C", "plan.pro", project_text({"a", "b", "c"}));
    // Title, then image a; b is marked (the cursor steps to c), back up to
    // a, and the mark moves before it.
    typing = {"<Enter><Down><F7><Up><Up><F6><F10>"};
    EXPECT_EQ(edit_project_file(ctx, "plan", "", 1), 0x4400);
    const std::vector<std::string> lines = saved_lines("plan.pro");
    ASSERT_EQ(lines.size(), project_file::lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 9),
              (std::vector<std::string>{"b", "about b", "a", "about a", "c", "about c"}));
    EXPECT_EQ(tm.read_host_file("C", "plan.bpr"), project_text({"a", "b", "c"})) << "the old version is the backup";
}

TEST_F(ProjectPagesTest, ANameThatIsNoImageNameIsRefusedAndTheUserStaysOnThePages) {
    typing = {"<Enter>far.cgm<F10>", "<Enter>near<F10>"};  // the pages start again at the title
    EXPECT_EQ(edit_project_file(ctx, "plan", "", 0), 0x4400);
    EXPECT_EQ(errors, std::vector<std::string>{"Image 1: a name of at most 8 letters, no extension"});
    EXPECT_EQ(saved_lines("plan.pro").at(3), "near");
}

TEST_F(ProjectPagesTest, CancellingAChangedProjectAsksAndKeepsTheFile) {
    tm.write_host_file("C", "plan.pro", project_text({"a"}));
    answers = 'Y';  // one letter: g++ at -O3 misreads the copy of a one-letter literal
    typing = {"New title<Enter><Esc>"};
    EXPECT_EQ(edit_project_file(ctx, "plan", "", 1), 27);
    EXPECT_EQ(questions, std::vector<std::string>{"Cancel without updating? (Y or N)"});
    EXPECT_EQ(tm.read_host_file("C", "plan.pro"), project_text({"a"}));
}

// Before a save the images close up over empty names, so that the shell
// (which stops at the first empty name) and the converter (which skips
// empty ones) see the same images, and line 3 counts them.
TEST_F(ProjectPagesTest, ImagesCloseUpOverEmptyNamesBeforeASave) {
    struct Case { std::vector<std::string> names; std::string problem; std::vector<std::string> kept; };
    const Case cases[] = {
        {{"a", "", "b", "", "", "c"}, "", {"a", "b", "c"}},
        {{"", "", "z"}, "", {"z"}},
        {{"a", "toolongname"}, "Image 2: a name of at most 8 letters, no extension", {}},
        {{"c:\\pic"}, "Image 1: a name of at most 8 letters, no extension", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        std::array<machine::FarPtr, project_file::lines> storage{};
        LineArray lines{storage};
        ASSERT_EQ(lines_fill_empty(ctx, lines), 0);
        for (size_t k = 0; k < c.names.size(); ++k) {
            lines_set(ctx, lines, project_file::name_index(k), c.names[k]);
            lines_set(ctx, lines, project_file::description_index(k), c.names[k].empty() ? "" : "of " + c.names[k]);
        }
        EXPECT_EQ(prepare_project_lines(ctx, lines), c.problem);
        if (c.problem.empty()) {
            EXPECT_EQ(line_text(ctx, lines, 2), std::to_string(c.kept.size()));
            for (size_t k = 0; k < c.kept.size(); ++k) {
                EXPECT_EQ(line_text(ctx, lines, project_file::name_index(k)), c.kept[k]);
                EXPECT_EQ(line_text(ctx, lines, project_file::description_index(k)), "of " + c.kept[k]);
            }
            EXPECT_EQ(line_text(ctx, lines, project_file::name_index(c.kept.size())), "");
        }
        lines_free(ctx, lines);
    }
}

TEST_F(ProjectPagesTest, TheActiveProjectIsSetShownAndCleared) {
    tm.write_host_file("C", "plan.pro", project_text({"a"}));
    tm.write_host_file("C", "short.pro", "plan.pro\r\n");
    // Activate plan, then short (refused), deactivate twice, leave.
    menu_keys = {"aplan<Enter>", "ashort<Enter>", "d", "d", "<Esc>"};
    projects_program(ctx);
    EXPECT_EQ(errors, (std::vector<std::string>{"Incorrect file size", "Unable to update active project",
                                                "No project file active"}));
    EXPECT_EQ(ctx.status.active_project_name, "");

    ASSERT_EQ(activate_project(ctx, "plan"), 1);
    EXPECT_EQ(ctx.status.active_project_name, "c:\\plan.pro");
    EXPECT_TRUE(row_contains(tm, 25, "Project: plan "));
}

}  // namespace
}  // namespace vrx::test
