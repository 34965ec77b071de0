// Projects: selecting a project's images into the file list, the image
// definition question, and the project save that refuses a line too long.
#include "lib/projects/projects.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/dialogs/alloc_or_warn.h"
#include "lib/keys/key_codes.h"
#include "lib/screen/library_test_fixture.h"
#include "lib/files/file_access.h"
#include "lib/forms/file_list.h"
#include "lib/screen/sounds.h"

namespace vrx {
namespace {

// A project file's text: the header, the given names and descriptions,
// then empty pairs up to `lines` lines in all.
std::string project_text(const std::vector<std::string>& names, size_t lines = project_file::lines) {
    // Three header lines put the first name at index 3, which is name_index(0).
    std::vector<std::string> all{"plan", "A project", ""};
    for (const std::string& name : names) {
        all.push_back(name);
        // An empty name still gets its description line; without it every later pair would shift
        // by one line.
        all.push_back(name.empty() ? "" : "about " + name);
    }
    // This pads a short project and also cuts: 140 images fill 3 + 280 = 283 lines exactly, while
    // a smaller count gives a file that must be refused.
    all.resize(lines);
    std::string text;
    for (const std::string& line : all) text += line + "\r\n";
    return text;
}

// The user at the message row: a question is answered with the next
// letter of answers, a prompt with its typed text, an error bar is noted
// and dismissed.
class ProjectsTest : public test::LibraryTest {
protected:
    // The file list the selections fill is the context's until it is cleared.
    void TearDown() override { clear_file_list(ctx); }
    void SetUp() override {
        install_critical_error_handler(ctx);
        tm->clock.set_manual(0, 5);  // the two-second notices pass in a few reads
        // The branches are tried in order: error bar, Y/N question, prompt. What was shown is
        // recorded before the key is sent, so tests can check both the wording and the number of
        // questions.
        tm.on_wait([this](test::TestMachine& t) {
            const std::string row = t.row_text(23);
            // On a blank row find_last_not_of gives npos, and adding 1 wraps it to 0, so the text
            // is empty.
            const std::string text = row.substr(0, row.find_last_not_of(' ') + 1);
            // An error bar is told from a prompt by its leading blank and the attribute 0x70 in
            // the first column.
            if (row.starts_with(" ") && t.attr(23, 1) == 0x70) {
                errors.push_back(text.substr(1));
                t.keys(" ");
            } else if (text.ends_with("(Y or N)") && !answers.empty()) {
                questions.push_back(text);
                t.keys(answers.substr(0, 1));
                // Each question uses up one letter. A question more than the test expected finds
                // answers empty and ends in the failure branch.
                answers.erase(0, 1);
            } else if (auto typed = typing.find(text); typed != typing.end()) {
                t.keys(typed->second);
                // A prompt is answered once, so one that comes back unexpectedly is reported and
                // not answered for ever.
                typing.erase(typed);
            } else {
                ADD_FAILURE() << "nothing to answer:\n" << t.screen();
                // Esc lets the waiting prompt end, so the test fails with the screen shown instead
                // of hanging.
                t.keys("<Esc>");
            }
        });
    }

    // Entries are numbered from 1 to count. A star marks the selected ones, so one comparison
    // covers order, extension and mark.
    std::vector<std::string> names_in_list() {
        std::vector<std::string> out;
        for (uint16_t n = 1; n <= ctx.file_list.count; ++n) {
            const FileEntry* e = file_list_entry(ctx, n);
            out.push_back(std::string(e->name) + "." + e->ext + (e->marked ? "*" : ""));
        }
        return out;
    }

    std::map<std::string, std::string> typing;  // prompt text -> keys
    std::string answers;
    std::vector<std::string> questions, errors;
};

TEST_F(ProjectsTest, AnEmptyFirstNameLineGivesAnEmptyList) {
    // The second pair names a file that exists, so a count of 0 shows that the first empty name
    // ends the project and is not just skipped.
    tm.write_host_file("C", "plan.pro", project_text({"", "later"}));
    tm.write_host_file("C", "later.cgm", "x");
    typing["Enter project file name -"] = "plan<Enter>";
    EXPECT_EQ(select_project_files(ctx, "cgm", 1), 0);
    EXPECT_EQ(ctx.file_list.count, 0);
    // The status line names the project even when no image was selected.
    EXPECT_EQ(ctx.status.current_file_name, "plan");
}

TEST_F(ProjectsTest, AllHundredFortyImagesInProjectOrderAllMarked) {
    std::vector<std::string> names, expected;
    for (int i = 139; i >= 0; --i) {  // in an order no sort would give
        names.push_back("img" + std::to_string(i));
        expected.push_back("img" + std::to_string(i) + ".cgm*");
        // Each file's size equals its number, so the size of the first entry, 139, shows that the
        // details were taken from the right file. img0 has no bytes and still counts as found.
        tm.write_host_file("C", "img" + std::to_string(i) + ".cgm", std::string(size_t(i), 'x'));
    }
    tm.write_host_file("C", "plan.pro", project_text(names));
    typing["Enter project file name -"] = "plan<Enter>";
    ASSERT_EQ(select_project_files(ctx, "cgm", 1), 0);
    EXPECT_EQ(names_in_list(), expected);
    EXPECT_EQ(int32_t(file_list_entry(ctx, 1)->size), 139);
    EXPECT_EQ(questions, std::vector<std::string>{});
}

// The images are looked for beside the project: a.cgm lies beside it,
// b.cgm only in the data directory, so b is missing.
TEST_F(ProjectsTest, ImagesAreLookedForInTheProjectsDirectory) {
    struct Case { uint16_t ask; std::string answers; int result; std::vector<std::string> list; };
    // Without questions the run goes on past b to c. With N it stops at b and returns -1, but a,
    // entered before, stays in the list.
    const Case cases[] = {
        {0, "", 0, {"a.cgm*", "c.cgm*"}},
        {1, "Y", 0, {"a.cgm*", "c.cgm*"}},
        {1, "N", -1, {"a.cgm*"}},
    };
    // The data directory differs from the project's, which makes the lookup put the project's
    // directory before each name.
    ctx.files.data_directory = "c:\\data\\";
    tm.write_host_file("C", "data/b.cgm", "in the data directory");
    // This a.cgm has 21 bytes and the one beside the project 18, so the size checked below tells
    // which of the two was found.
    tm.write_host_file("C", "data/a.cgm", "in the data directory");
    tm.write_host_file("C", "other/a.cgm", "beside the project");
    tm.write_host_file("C", "other/c.cgm", "beside the project");
    tm.write_host_file("C", "other/plan.pro", project_text({"a", "b", "c"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        questions.clear();
        answers = c.answers;
        typing["Enter project file name -"] = "c:\\other\\plan<Enter>";
        // The tones of earlier cases are still in the record; only those from this index on belong
        // to the current one.
        const size_t tones_before = tm.tones().size();
        EXPECT_EQ(select_project_files(ctx, "cgm", c.ask), c.result);
        // The missing image is told once: a question after the beep, or a
        // notice after the error buzz.
        std::vector<uint16_t> tones;
        for (size_t i = tones_before; i < tm.tones().size(); ++i) tones.push_back(tm.tones()[i].divisor);
        EXPECT_NE(std::find(tones.begin(), tones.end(), c.ask ? attention_divisor : error_divisor), tones.end());
        EXPECT_EQ(names_in_list(), c.list);
        EXPECT_EQ(ctx.file_list.list_directory, "c:\\other\\");
        EXPECT_EQ(int32_t(file_list_entry(ctx, 1)->size), 18);  // "beside the project"
        const std::vector<std::string> asked{"File b.cgm not found, continue?  (Y or N)"};
        EXPECT_EQ(questions, c.ask ? asked : std::vector<std::string>{});
    }
}

TEST_F(ProjectsTest, AProjectInTheDataDirectoryFindsItsImagesThere) {
    // Project and images share the data directory here, so the lookup takes the branch that passes
    // the bare name.
    ctx.files.data_directory = "c:\\data\\";
    tm.write_host_file("C", "data/a.cgm", "x");
    tm.write_host_file("C", "data/plan.pro", project_text({"a"}));
    typing["Enter project file name -"] = "plan<Enter>";
    ASSERT_EQ(select_project_files(ctx, "cgm", 1), 0);
    EXPECT_EQ(names_in_list(), std::vector<std::string>{"a.cgm*"});
}

// The file-name prompt empties the list whenever it ends; what the
// refused project leaves as it was is the list's directory.
TEST_F(ProjectsTest, AShortProjectIsRefusedAndTheListDirectoryStays) {
    ctx.files.data_directory = "c:\\data\\";
    // 282 lines, one short of a whole project.
    tm.write_host_file("C", "data/plan.pro", project_text({"a"}, project_file::lines - 1));
    tm.write_host_file("C", "data/a.cgm", "x");
    tm.write_host_file("C", "other/keep.pal", "x");
    // This gives the list a known directory, which the refused project must not replace.
    ASSERT_EQ(build_file_list(ctx, "c:\\other\\*.pal"), 1);
    typing["Enter project file name -"] = "plan<Enter>";
    EXPECT_EQ(select_project_files(ctx, "cgm", 1), -1);
    EXPECT_EQ(errors, std::vector<std::string>{"Incorrect file size"});
    EXPECT_EQ(ctx.file_list.count, 0);
    EXPECT_EQ(ctx.file_list.list_directory, "c:\\other\\");
    // The "Preparing file list ..." notice must be gone from the message row after a failure too.
    EXPECT_EQ(tm.row_text(23), std::string(80, ' '));
}

TEST_F(ProjectsTest, EscAtThePromptEndsWithOne) {
    tm.write_host_file("C", "other/keep.pal", "x");
    ASSERT_EQ(build_file_list(ctx, "c:\\other\\*.pal"), 1);
    typing["Enter project file name -"] = "<Esc>";
    EXPECT_EQ(select_project_files(ctx, "cgm", 1), 1);
    EXPECT_EQ(ctx.file_list.list_directory, "c:\\other\\");
    // Esc returns before the status line is touched, so no file name is shown.
    EXPECT_EQ(ctx.status.current_file_name, "");
}

// plan exists as a word definition and as an image: only the definition
// question is asked; the template question follows.
TEST_F(ProjectsTest, AnExistingDefinitionAsksOnceThenForATemplate) {
    struct Case { std::string answers, template_keys; uint16_t result; std::string template_name; };
    const Case cases[] = {
        {"YY", "base<Enter>", key::enter, "base"},
        {"YY", "base<F10>", key::f10, "base"},
        {"YN", "", key::enter, ""},
    };
    tm.write_host_file("C", "plan.wdf", "x");
    tm.write_host_file("C", "plan.cgm", "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers + c.template_keys);
        questions.clear();
        answers = c.answers;
        typing["Enter image definition name -"] = "plan<Enter>";
        if (!c.template_keys.empty()) typing["Enter template name -"] = c.template_keys;
        FileRequest request;
        request.form_number = 7;
        EXPECT_EQ(ask_definition_name(ctx, "=wdf", request), c.result);
        EXPECT_EQ(questions, (std::vector<std::string>{"Definition of same name exists, overwrite?  (Y or N)",
                                                       "Do you wish to use a template?  (Y or N)"}));
        EXPECT_EQ(request.file_name, "plan");
        EXPECT_EQ(request.template_name, c.template_name);
        EXPECT_EQ(request.selector, DIR_DATA);
        EXPECT_EQ(request.type_code, "=wdf");
        EXPECT_EQ(request.backup_type_code, "=bwd");
        EXPECT_EQ(request.overlay_file, "ovsystem");
        EXPECT_EQ(request.form_number, 7);  // the caller's
        EXPECT_EQ(ctx.file_list.count, 0);
    }
}

TEST_F(ProjectsTest, DecliningAnOverwriteCancelsWithoutFillingTheRequest) {
    struct Case { std::string file, question; };
    const Case cases[] = {
        {"plan.gdf", "Definition of same name exists, overwrite?  (Y or N)"},
        {"plan.cgm", "Image of same name exists, overwrite?  (Y or N)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        tm.write_host_file("C", c.file, "x");
        questions.clear();
        answers = "N";
        typing["Enter image definition name -"] = "plan<Enter>";
        FileRequest request;
        EXPECT_EQ(ask_definition_name(ctx, "=adf", request), key::esc);
        EXPECT_EQ(questions, std::vector<std::string>{c.question});
        EXPECT_EQ(request.file_name, "");
        EXPECT_EQ(ctx.file_list.count, 0);
        std::remove(tm.host_path("C", c.file).c_str());
    }
}

// A typed extension gives way to the word definition's own, so the
// questions are about the file the save writes and the image of its name,
// in the directory the save writes to; the request names that file.
TEST_F(ProjectsTest, ATypedExtensionIsAskedAboutAsTheFileTheSaveWrites) {
    struct Case { std::string file, typed, question, written; };
    const Case cases[] = {
        {"data/alpha.wdf", "alpha.x", "Definition of same name exists, overwrite?  (Y or N)", "alpha.wdf"},
        {"data/alpha.cgm", "alpha.x", "Image of same name exists, overwrite?  (Y or N)", "alpha.wdf"},
        {"data/alpha.cgm", "ALPHA.", "Image of same name exists, overwrite?  (Y or N)", "ALPHA.wdf"},
        {"other/alpha.cgm", "c:\\other\\alpha.x", "Image of same name exists, overwrite?  (Y or N)",
         "c:\\other\\alpha.wdf"},
    };
    ctx.files.data_directory = "c:\\data\\";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.typed);
        tm.write_host_file("C", c.file, "x");
        for (const std::string answer : {"N", "YN"}) {
            questions.clear();
            answers = answer;
            typing["Enter image definition name -"] = c.typed + "<Enter>";
            FileRequest request;
            const uint16_t result = ask_definition_name(ctx, "=wdf", request);
            ASSERT_FALSE(questions.empty());
            EXPECT_EQ(questions[0], c.question);
            EXPECT_EQ(result, answer == "N" ? key::esc : key::enter);
            EXPECT_EQ(request.file_name, answer == "N" ? "" : c.written);
        }
        std::remove(tm.host_path("C", c.file).c_str());
    }
}

// A file under the typed extension is not the one the save writes.
TEST_F(ProjectsTest, AFileUnderTheTypedExtensionIsNotAskedAbout) {
    tm.write_host_file("C", "alpha.x", "x");
    answers = "N";
    typing["Enter image definition name -"] = "alpha.x<Enter>";
    FileRequest request;
    EXPECT_EQ(ask_definition_name(ctx, "=wdf", request), key::enter);
    EXPECT_EQ(questions, std::vector<std::string>{"Do you wish to use a template?  (Y or N)"});
    EXPECT_EQ(request.file_name, "alpha.wdf");
}

// A name the parser would cut short is no name to save under: it is
// refused as the name check refuses a bad name, before any question.
TEST_F(ProjectsTest, ANameWithAWildCardOrASecondWordIsRefused) {
    tm.write_host_file("C", "ab.wdf", "x");
    for (const std::string typed : {"ab*cd", "ab?", "ab cd"}) {
        SCOPED_TRACE(typed);
        questions.clear();
        answers = "YN";
        typing["Enter image definition name -"] = typed + "<Enter>";
        typing["Invalid file name"] = "x";  // the message waits for a key
        FileRequest request;
        EXPECT_EQ(ask_definition_name(ctx, "=wdf", request), key::esc);
        EXPECT_TRUE(typing.empty());
        EXPECT_EQ(questions, std::vector<std::string>{});
        EXPECT_EQ(request.file_name, "");
    }
}

// Blanks around a name are no part of it.
TEST_F(ProjectsTest, BlanksAroundANameAreLeftOut) {
    answers = "N";
    typing["Enter image definition name -"] = " fresh  <Enter>";
    FileRequest request;
    EXPECT_EQ(ask_definition_name(ctx, "=wdf", request), key::enter);
    EXPECT_EQ(request.file_name, "fresh");
}

TEST_F(ProjectsTest, ANewNameWithoutATemplateAsksOnlyTheTemplateQuestion) {
    answers = "N";
    typing["Enter image definition name -"] = "fresh<Enter>";
    FileRequest request;
    EXPECT_EQ(ask_definition_name(ctx, "=ldf", request), key::enter);
    EXPECT_EQ(questions, std::vector<std::string>{"Do you wish to use a template?  (Y or N)"});
    EXPECT_EQ(request.backup_type_code, "=bld");
}

TEST_F(ProjectsTest, ALineLongerThan134CharactersIsNeverWritten) {
    std::array<machine::FarPtr, project_file::lines> storage{};
    LineArray lines{storage};
    // The array starts as null pointers, and project_lines_fit refuses a null line, so every slot
    // needs an empty line first.
    ASSERT_EQ(lines_fill_empty(ctx, lines), 0);
    // Exactly at the limit, which is still accepted; the 135 characters set further down are the
    // first length refused.
    lines_set(ctx, lines, project_file::description_index(0), std::string(134, 'd'));
    EXPECT_EQ(write_project_file(ctx, "plan", DIR_DATA, lines), 0);
    ASSERT_TRUE(tm.read_host_file("C", "plan.pro").has_value());
    lines_set(ctx, lines, project_file::description_index(0), std::string(135, 'd'));
    // The old content would be lost if the save opened or replaced the file before checking the
    // lines.
    tm.write_host_file("C", "long.pro", "old");
    EXPECT_EQ(write_project_file(ctx, "long", DIR_DATA, lines), -1);
    EXPECT_EQ(tm.read_host_file("C", "long.pro"), std::optional<std::string>("old"));
    lines_free(ctx, lines);
}

}  // namespace
}  // namespace vrx
