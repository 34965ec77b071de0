// Editing a line file on form pages: where the text comes from, line 0,
// cancelling, saving and who keeps the lines.
#include "lib/forms/line_file_edit.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "lib/files/file_access.h"
#include "platform/dos/swap_note.h"
#include "lib/keys/key_codes.h"
#include "lib/forms/form_page.h"
#include "lib/screen/library_test_fixture.h"

namespace vrx {
namespace {

using machine::FarPtr;

// Runs edit_line_file against one hand-built page and scripted keys. loads records the pages asked
// for and seen the message row at each wait, so a test can tell a cancelled question from pages
// that were opened.
class EditLineFileTest : public test::LibraryTest {
protected:
    void SetUp() override {
        install_critical_error_handler(ctx);
        // With a buffer in place edit_line_file also goes through saving and restoring the screen.
        ctx.screen.work_screen_buffer = tm->heap.allocate(4096);
        page = make_page();
        // Each request is noted as "file:number" before it is answered, so requests for pages that
        // do not exist show up as well.
        page_source = [this](Context&, std::string_view file, uint16_t number) {
            loads.push_back(std::string(file) + ":" + std::to_string(number));
            return number == 501 ? page : FarPtr{};
        };
        // In order: file name, no template, directory, type code, no backup type, overlay file and
        // form number. Tests change only the names.
        request = FileRequest{"plan", "", DIR_DATA, "=wdf", "", "ovtest", 501};
    }
    // Frees what a test kept with 0x8000; after the other modes the slots are already null.
    void TearDown() override {
        lines_free(ctx, lines);
        tm->heap.free(page);
    }

    // One page, one text field "Name: " on line 2.
    FarPtr make_page() {
        // The label and the field's parameters share the page's block: 16 bytes for the label,
        // then the parameters. Freeing the page frees all three.
        FarPtr p = tm->heap.allocate(sizeof(FormPage) + 64);
        FormPage* page_record = tm->memory.ref<FormPage>(p);
        *page_record = FormPage{};
        FarPtr label = p.plus(sizeof(FormPage));
        FarPtr parameters = label.plus(16);
        tm->memory.write_string(label, "Name: ");
        StringFieldParameters* sp = tm->memory.ref<StringFieldParameters>(parameters);
        *sp = StringFieldParameters{20, 40, 's', {}, {}};
        page_record->field_count = 1;
        page_record->field_row[0] = 5;
        page_record->field_column[0] = 4;
        page_record->field_colour[0] = 15;
        page_record->field_type[0] = field_type::text;
        // Typed text goes into lines[2], which is why it appears as the third line of the expected
        // files.
        page_record->field_line[0] = 2;
        page_record->field_label[0].set(label);
        page_record->field_parameters[0].set(parameters);
        return p;
    }
    // Tells a freed line, "<null>", from one that is allocated but empty, "".
    std::string line(size_t i) { return lines[i].is_null() ? "<null>" : tm->memory.read_string(lines[i]); }
    // Each wait: what row 23 says, then the next script.
    void script(std::vector<std::string> steps) {
        // The step counter lives in the lambda, so each call of script starts at its first step,
        // while seen goes on growing until a test clears it.
        tm.on_wait([this, steps, i = size_t(0)](test::TestMachine& t) mutable {
            std::string row = t.row_text(23);
            // For a blank row find_last_not_of gives npos, and npos + 1 is 0, so an empty string
            // is stored.
            seen.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
            ASSERT_LT(i, steps.size()) << "the program waits for more than the test gives";
            t.keys(steps[i++]);
        });
    }
    // Every line ends in CR LF, the last one too, as the saved files are compared byte for byte.
    static std::string file_of(std::vector<std::string> ls) {
        std::string s;
        for (const auto& l : ls) s += l + "\r\n";
        return s;
    }

    FarPtr page;
    FileRequest request;
    std::vector<std::string> loads, seen;
    std::array<FarPtr, 4> storage{};
    // A view of storage, which must therefore be declared first. Four lines make every expected
    // file four lines long.
    LineArray lines{storage};
};

// Mode 0 with no template name must ask nothing: the single script step is the typing on the page
// itself.
TEST_F(EditLineFileTest, EmptyTemplateStartsFromEmptyLinesAndSavesTheNameInLineZero) {
    script({"report<F10>"});
    EXPECT_EQ(edit_line_file(ctx, request, lines, 0), key::f10);
    EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), file_of({"plan.wdf", "", "report", ""}));
    EXPECT_EQ(loads, std::vector<std::string>{"ovtest:501"});
    EXPECT_EQ(line(0), "<null>");  // mode 0 frees the lines
}

TEST_F(EditLineFileTest, TemplateGivesTheTextAndLineZeroIsReplaced) {
    tm.write_host_file("C", "base.wdf", file_of({"base.wdf", "one", "two", "three"}));
    request.template_name = "base";
    script({"<F10>"});
    EXPECT_EQ(edit_line_file(ctx, request, lines, 0), key::f10);
    EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), file_of({"plan.wdf", "one", "two", "three"}));
}

// Both answers are tried. N ends before a page is loaded; Y goes on from empty lines, so "x" is
// the only text besides the name.
TEST_F(EditLineFileTest, MissingTemplateAsksWhetherToUseTheDefault) {
    request.template_name = "gone";
    script({"N"});
    EXPECT_EQ(edit_line_file(ctx, request, lines, 0), key::esc);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], "Template not found, use default? (Y or N)");
    EXPECT_TRUE(loads.empty()) << "no page shown";
    seen.clear();
    script({"Y", "x<F10>"});
    EXPECT_EQ(edit_line_file(ctx, request, lines, 0), key::f10);
    EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), file_of({"plan.wdf", "", "x", ""}));
}

// Mode 1 insists on the file, so a missing one gives a question rather than empty lines, and N
// opens no page.
TEST_F(EditLineFileTest, ModeOneOnAMissingFileAsksAndGivesUp) {
    script({"N"});
    EXPECT_EQ(edit_line_file(ctx, request, lines, 1), key::esc);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("not found"), std::string::npos) << seen[0];
    EXPECT_TRUE(loads.empty());
}

// The same file is edited with and without the keep flag, then a name that does not exist is
// tried.
TEST_F(EditLineFileTest, ModeTwoTakesTheFileWhenItExistsAndKeepsTheLinesWith0x8000) {
    tm.write_host_file("C", "plan.wdf", file_of({"old name", "a", "b", "c"}));
    script({"<F10>"});
    EXPECT_EQ(edit_line_file(ctx, request, lines, 0x8002), key::f10);
    EXPECT_EQ(line(0), "plan.wdf");
    EXPECT_EQ(line(3), "c");  // still allocated with the caller
    // The kept lines belong to the test now and are freed before the array is used again.
    lines_free(ctx, lines);
    tm.write_host_file("C", "plan.wdf", file_of({"x", "a", "b", "c"}));
    script({"<F10>"});
    EXPECT_EQ(edit_line_file(ctx, request, lines, 2), key::f10);
    EXPECT_EQ(line(3), "<null>");
    request.file_name = "fresh.x";  // a name with a dot is kept as typed
    script({"<F10>"});
    EXPECT_EQ(edit_line_file(ctx, request, lines, 0x8002), key::f10);
    EXPECT_EQ(line(0), "fresh.x");
    // Empty rather than "<null>": a missing file in mode 2 gives allocated empty lines, and the
    // flag keeps them.
    EXPECT_EQ(line(3), "");
}

// A save stopped between its renames left the name empty: mode 2 edits the
// whole new version rather than starting from empty lines over it.
TEST_F(EditLineFileTest, ModeTwoEditsTheVersionAStoppedSaveLeftBesideTheName) {
    // The two versions differ in every line but the name, so the result shows which one was
    // loaded.
    const std::string old = file_of({"plan.wdf", "o1", "o2", "o3"}), now = file_of({"plan.wdf", "n1", "n2", "n3"});
    tm.write_host_file("C", "plan.!wd", old);
    tm.write_host_file("C", "plan.%wd", now);
    machine::SwapNote note;  // the note the stopped save left
    note.destination = "PLAN.WDF";
    note.old_side = "PLAN.!WD";
    note.new_side = "PLAN.%WD";
    // The sizes are taken from the very texts written above, so the note agrees with the files
    // beside it.
    note.old_size = uint32_t(old.size());
    note.new_size = uint32_t(now.size());
    tm.write_host_file("C", "COPYSWAP.$$$", machine::swap_note_text(note));
    script({"<F10>"});
    // choose_source settles the stopped save before it looks for plan.wdf; in the other order the
    // file would seem missing and the lines would start empty.
    EXPECT_EQ(edit_line_file(ctx, request, lines, 0x8002), key::f10);
    EXPECT_EQ(line(3), "n3");
    EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), file_of({"plan.wdf", "n1", "n2", "n3"}));
    // Neither side file may remain once the edit has been saved.
    EXPECT_FALSE(tm.read_host_file("C", "plan.!wd"));
    EXPECT_FALSE(tm.read_host_file("C", "plan.%wd"));
}

TEST_F(EditLineFileTest, EscWithoutAChangeCancelsAtOnceAndAfterOneAsks) {
    tm.write_host_file("C", "plan.wdf", file_of({"plan.wdf", "a", "b", "c"}));
    script({"<Esc>"});
    EXPECT_EQ(edit_line_file(ctx, request, lines, 2), key::esc);
    EXPECT_EQ(seen.size(), 1u) << "no question";
    seen.clear();
    // ESC, then N, returns to the pages with the change still counted, so the second ESC asks
    // again. The waits are typing, ESC, question, ESC, question, which puts the first question at
    // seen[2].
    script({"new<Enter>", "<Esc>", "N", "<Esc>", "Y"});
    EXPECT_EQ(edit_line_file(ctx, request, lines, 2), key::esc);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[2], "Cancel without updating? (Y or N)");
    EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), file_of({"plan.wdf", "a", "b", "c"}));
}

TEST_F(EditLineFileTest, FailedSaveKeepsTheUserOnThePagesWithTheEdits) {
    request.file_name = "c:plan";
    tm.write_host_file("C", "plan.wdf", file_of({"plan.wdf", "a", "b", "c"}));
    // The temporary name is taken by a directory: the create fails.
    std::filesystem::create_directory(tm.host_path("C", "plan.%wd"));
    // The closing ESC and Y matter: the question appears only if the edit still counts as unsaved
    // after the failed save.
    script({"edited<F10>", "N", " ", "<Esc>", "Y"});
    EXPECT_EQ(edit_line_file(ctx, request, lines, 2), key::esc);
    // Searched for in all the rows, so the test does not fix at which wait the message stands.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const std::string& row) {
        return row.find("File \"plan.wdf\" not saved") != std::string::npos;
    }));
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Cancel without updating? (Y or N)"), seen.end());
    EXPECT_EQ(tm.read_host_file("C", "plan.wdf"), file_of({"plan.wdf", "a", "b", "c"}));
}

}  // namespace
}  // namespace vrx
