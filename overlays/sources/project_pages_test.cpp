// The Projects program on the project pages of the linked system overlay
// file: a project typed in and saved, images reordered with the row marks,
// the lines made ready for a save, and the active project.
#include <gtest/gtest.h>

#include "tests/harness/joined.h"

#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/form_fields.h"
#include "lib/keys/key_codes.h"
#include "lib/projects/projects.h"
#include "overlays/routines/projects_program.h"
#include "overlays/sources/system_overlay_test_fixture.h"

namespace vrx::test {
namespace {

// A project of the images (name, description) in turn.
std::string project_file_text(const std::vector<std::pair<std::string, std::string>>& images) {
    std::vector<std::string> all{"plan.pro", "Old title", "3"};
    for (const auto& [name, description] : images) {
        all.push_back(name);
        all.push_back(description);
    }
    all.resize(project_file::lines);
    std::string text;
    for (const std::string& line : all) text += line + "\r\n";
    return text;
}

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
                typed_on.push_back(t.row_text(2).substr(t.row_text(2).find("Project page"), 20));
                t.keys(typing.front());
                typing.erase(typing.begin());
            } else if (!menu_keys.empty()) {
                t.keys(menu_keys.front());
                menu_keys.erase(menu_keys.begin());
            } else {
                // Out of keys: the user leaves (Yes to "Cancel without updating?").
                ADD_FAILURE() << "nothing to answer:\n" << t.screen();
                t.keys(row.ends_with("(Y or N)") ? "y" : "<Esc>");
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
    std::vector<std::string> typed_on;  // the page title at each string of typing
};

TEST_F(ProjectPagesTest, ANewProjectIsTypedInAndSaved) {
    typing = {"Sales plan<Enter>north<Right>North region<Enter><Left>south<Right>South region<F10>"};
    EXPECT_EQ(edit_project_file(ctx, "plan", "", 0), key::f10);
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
    EXPECT_EQ(edit_project_file(ctx, "plan", "", 1), key::f10);
    const std::vector<std::string> lines = saved_lines("plan.pro");
    ASSERT_EQ(lines.size(), project_file::lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 9),
              (std::vector<std::string>{"b", "about b", "a", "about a", "c", "about c"}));
    EXPECT_EQ(tm.read_host_file("C", "plan.bpr"), project_text({"a", "b", "c"})) << "the old version is the backup";
}

// F10 on a project that cannot be saved says which image is wrong and why,
// and the pages start again with the cursor on that image's cell, on its
// page, wherever F10 was pressed.
TEST_F(ProjectPagesTest, ASaveThatIsRefusedPutsTheCursorOnTheImageToPutRight) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> images;
        std::string error;
        std::string page;  // where the user is put: the page of the image, whose name the typing replaces
        size_t image;
    };
    std::vector<std::pair<std::string, std::string>> seventeen(16, {"a", "of a"});
    seventeen.emplace_back("ninechars", "long");
    std::vector<std::pair<std::string, std::string>> lonely(30, {"", ""});
    lonely[0] = {"a", "of a"};
    lonely[29] = {"", "a description alone"};
    const Case cases[] = {
        {{{"a", ""}, {"two words", ""}}, "Image 2: no blank in an image name", "Project page 1 of 10", 2},
        {seventeen, "Image 17: at most 8 characters in an image name", "Project page 2 of 10", 17},
        {{{"a", ""}, {"tab\there", ""}}, "Image 2: no TAB in an image name", "Project page 1 of 10", 2},
        {{{"far.cgm", ""}}, "Image 1: no extension in an image name", "Project page 1 of 10", 1},
        {lonely, "Image 30: a description without an image name", "Project page 3 of 10", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        tm.write_host_file("C", "plan.pro", project_file_text(c.images));
        errors.clear();
        typed_on.clear();
        // F10 on page 2, then the name typed where the cursor is put.
        typing = {"<PgDn><F10>", "fixed<F10>"};
        EXPECT_EQ(edit_project_file(ctx, "plan", "", 1), key::f10);
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        EXPECT_EQ(typed_on, (std::vector<std::string>{"Project page 1 of 10", c.page}));
        const std::vector<std::string> lines = saved_lines("plan.pro");
        ASSERT_EQ(lines.size(), project_file::lines);
        // The name went into the image's own row: beside its description.
        ASSERT_EQ(std::count(lines.begin(), lines.end(), "fixed"), 1);
        const auto fixed = std::find(lines.begin(), lines.end(), "fixed");
        EXPECT_EQ(*(fixed + 1), c.images[c.image - 1].second);
        EXPECT_EQ(lines[project_file::name_index(0)], c.image == 1 ? "fixed" : "a");
    }
}

// A description read from a project file with a control character in it
// (TAB, ESC, DEL) refuses the save on that description, where the cursor
// is put to type it again.
TEST_F(ProjectPagesTest, ADescriptionWithAControlCharacterIsPutRightBeforeASave) {
    for (const char* description : {"North\tregion", "North\x1b[2Jregion", "North\x7f"}) {
        SCOPED_TRACE(description);
        tm.write_host_file("C", "plan.pro", project_file_text({{"a", "of a"}, {"north", description}}));
        errors.clear();
        typing = {"<F10>", "North region<F10>"};
        EXPECT_EQ(edit_project_file(ctx, "plan", "", 1), key::f10);
        EXPECT_EQ(errors, std::vector<std::string>{"Image 2: no control character in a description"});
        const std::vector<std::string> lines = saved_lines("plan.pro");
        ASSERT_EQ(lines.size(), project_file::lines);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 7),
                  (std::vector<std::string>{"a", "of a", "north", "North region"}));
    }
}

// A description typed without its name is not dropped at the save: the
// save is refused on that row, and the name typed there keeps both.
TEST_F(ProjectPagesTest, ADescriptionWithoutANameIsKeptOnceTheNameIsTyped) {
    typing = {"<Enter><Right>North region<F10>", "north<F10>"};
    EXPECT_EQ(edit_project_file(ctx, "plan", "", 0), key::f10);
    EXPECT_EQ(errors, std::vector<std::string>{"Image 1: a description without an image name"});
    const std::vector<std::string> lines = saved_lines("plan.pro");
    ASSERT_EQ(lines.size(), project_file::lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 5),
              (std::vector<std::string>{"1", "north", "North region"}));
}

// On the project pages Tab and Shift-Tab move between the columns: no TAB
// reaches a name or a description. Words, afterwards, still types TABs.
TEST_F(ProjectPagesTest, TabMovesBetweenTheColumns) {
    const auto extras_before = ctx.forms.typeable_extras;
    typing = {"<Enter>north<Tab>North region<Tab>south<Tab>South<S-Tab>sud<F10>"};
    EXPECT_EQ(edit_project_file(ctx, "plan", "", 0), key::f10);
    const std::vector<std::string> lines = saved_lines("plan.pro");
    ASSERT_EQ(lines.size(), project_file::lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 7),
              (std::vector<std::string>{"north", "North region", "sud", "South"}));
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(ctx.forms.typeable_extras, extras_before);
}

// 140 images: F3 would push the last one off the end, so it is refused.
TEST_F(ProjectPagesTest, F3OnAFullProjectIsRefusedAndKeepsEveryImage) {
    std::vector<std::pair<std::string, std::string>> images;
    for (size_t k = 1; k <= project_file::images; ++k) images.emplace_back("i" + std::to_string(k), "");
    tm.write_host_file("C", "plan.pro", project_file_text(images));
    typing = {"<Enter><F3>", "<F10>"};
    EXPECT_EQ(edit_project_file(ctx, "plan", "", 1), key::f10);
    EXPECT_EQ(errors, std::vector<std::string>{"No room to insert: the last row is not empty"});
    const std::vector<std::string> lines = saved_lines("plan.pro");
    ASSERT_EQ(lines.size(), project_file::lines);
    EXPECT_EQ(lines[project_file::name_index(0)], "i1");
    EXPECT_EQ(lines[project_file::name_index(project_file::images - 1)], "i140");
}

TEST_F(ProjectPagesTest, CancellingAChangedProjectAsksAndKeepsTheFile) {
    tm.write_host_file("C", "plan.pro", project_text({"a"}));
    answers = 'Y';  // one letter: g++ at -O3 misreads the copy of a one-letter literal
    typing = {"New title<Enter><Esc>"};
    EXPECT_EQ(edit_project_file(ctx, "plan", "", 1), key::esc);
    EXPECT_EQ(questions, std::vector<std::string>{"Cancel without updating? (Y or N)"});
    EXPECT_EQ(tm.read_host_file("C", "plan.pro"), project_text({"a"}));
}

// Before a save the images close up over empty names, so that the shell
// (which stops at the first empty name) and the converter (which skips
// empty ones) see the same images, and line 3 counts them.
TEST_F(ProjectPagesTest, ImagesCloseUpOverEmptyNamesBeforeASave) {
    struct Case { std::vector<std::string> names; ProjectProblem problem; std::vector<std::string> kept; };
    const Case cases[] = {
        {{"a", "", "b", "", "", "c"}, {}, {"a", "b", "c"}},
        {{"", "", "z"}, {}, {"z"}},
        {{"a", "toolongname"}, {"Image 2: at most 8 characters in an image name", 2, 0}, {}},
        {{"c:\\pic"}, {"Image 1: no drive or directory in an image name", 1, 0}, {}},
        {{"a", "b*"}, {"Image 2: no \"*\" in an image name", 2, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem.text);
        std::array<machine::FarPtr, project_file::lines> storage{};
        LineArray lines{storage};
        ASSERT_EQ(lines_fill_empty(ctx, lines), 0);
        for (size_t k = 0; k < c.names.size(); ++k) {
            lines_set(ctx, lines, project_file::name_index(k), c.names[k]);
            lines_set(ctx, lines, project_file::description_index(k), c.names[k].empty() ? "" : "of " + c.names[k]);
        }
        EXPECT_EQ(prepare_project_lines(ctx, lines), c.problem);
        if (c.problem.text.empty()) {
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
