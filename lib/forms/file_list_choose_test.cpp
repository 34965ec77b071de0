// Choosing from the file list: one file, marked files, another directory,
// nothing found, cancelling, and F8 in a file field of a form page.
#include "lib/forms/file_list.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "lib/forms/file_list_test_fixture.h"
#include "lib/keys/key_codes.h"
#include "lib/forms/form.h"
#include "lib/forms/form_page.h"
#include "lib/screen/screen.h"
#include "tests/harness/dialogue.h"

namespace vrx {
namespace {

using machine::FarPtr;

// Runs the file choosers with scripted keys over files made on the test machine's drives. The
// fixture sets the data directory, on which it depends whether a name comes back bare. Each test
// then queues keys with steps or a Dialogue, calls a chooser or a form page and checks the names,
// marks, screen rows or buzzes. What the list showed has to be noted during the dialogue, because
// the chooser puts the old screen back before it returns.
class ChooseTest : public test::FileListTest {
protected:
    void SetUp() override {
        ctx.files.data_directory = "c:\\vrx\\data\\";
        std::filesystem::create_directories(tm.host_path("C", "vrx/data"));
    }
    bool seen_text(std::string_view text) const {
        for (const std::string& row : seen)
            if (row.find(text) != std::string::npos) return true;
        return false;
    }
};

struct PickCase {
    const char* pattern;
    // Typed in turn: the case with F2 has one string for the list, one for the directory question
    // and one for the new list.
    std::vector<std::string> keys;
    const char* out;
};

TEST_F(ChooseTest, PickFileGivesTheNameAsTheCallerCompletesIt) {
    // plan exists with two extensions, so a wrong pattern would show in the result, and again on
    // drive A, where only the directory part tells the two apart.
    file("C", "vrx/data/plan.pal");
    file("C", "vrx/data/plan.wdf");
    file("C", "vrx/data/zoo.pal");
    file("A", "plan.pal");
    const PickCase cases[] = {
        {"pal", {"<Enter>"}, "plan"},               // the data directory's file comes back bare
        {"pal", {"<Down><Enter>"}, "zoo"},          // the highlight moves with the cursor
        {"?df", {"<Enter>"}, "plan.wdf"},           // an open extension is given
        {"pal", {"<F2>", "a:\\<Enter>", "<Enter>"}, "a:\\plan"},  // another directory stays in the name
        {"pal", {"<F10>"}, "plan"},
    };
    for (const PickCase& c : cases) {
        steps(c.keys);
        // Filled beforehand, so a name that was not replaced would be noticed.
        std::string out = "left over";
        EXPECT_EQ(pick_file(ctx, c.pattern, out), 1) << c.pattern << " " << c.keys[0];
        EXPECT_EQ(out, c.out) << c.pattern << " " << c.keys[0];
        EXPECT_EQ(ctx.file_list.count, 0) << "the list is emptied";
    }
}

TEST_F(ChooseTest, PickOneHighlightsTheEntryUnderTheCursor) {
    file("C", "vrx/data/a.pal");
    file("C", "vrx/data/b.pal");
    std::vector<uint16_t> highlighted;
    uint8_t top_attr = 0;
    std::string labels;
    const auto note = [&](int row) {
        // row is captured by value because note has returned by the time the step runs; the
        // results are captured by reference and outlive the dialogue.
        return [&, row](test::TestMachine& t) {
            highlighted = marked();
            top_attr = t.attr(row, 7);
            labels = trimmed(24);
        };
    };
    // The first entry is on row 6 and the second on row 7, so each step reads the row where the
    // highlight belongs. The checks below see what the last step noted.
    test::Dialogue dialogue(tm, {{"", "<Down>", note(6)}, {"", "<Enter>", note(7)}});
    EXPECT_EQ(choose_from_list(ctx, "pal", list_mode::pick_one), key::f10);
    // A single 2 also shows that the move took the mark off entry 1.
    EXPECT_EQ(highlighted, (std::vector<uint16_t>{2}));
    EXPECT_EQ(top_attr, ctx.screen.scheme.attr_band_mono);
    // The first two labels fill columns 1 to 20, and 52 blanks lead to F10 at column 73.
    EXPECT_EQ(labels, "F1=Help F2=Directory" + std::string(52, ' ') + "F10=Done");
    EXPECT_EQ(marked(), (std::vector<uint16_t>{2})) << "the list stays filled";
}

TEST_F(ChooseTest, MarkSeveralWithNothingMarkedSaysSoAndCancels) {
    file("C", "vrx/data/a.pal");
    std::string labels;
    const auto note = [&](test::TestMachine&) { seen.push_back(trimmed(23)); };
    // Enter must leave the list open for F10, and the final space answers the message that F10
    // brings up, whose row the last note keeps.
    test::Dialogue dialogue(tm, {
        {"", "<Enter>",
         [&](test::TestMachine& t) {
             note(t);
             labels = trimmed(24);
         }},
        {"", "<F10>", note},
        {"", " ", note},
    });
    ctx.file_list.directory_key_allowed = 0;
    EXPECT_EQ(choose_from_list(ctx, "pal", list_mode::mark_several), key::esc);
    EXPECT_TRUE(seen_text("No entries marked"));
    EXPECT_EQ(seen.size(), 3u) << "Enter is ignored when marking several";
    // Without F2, 7 characters and 32 blanks put F7 at column 40; its 23 characters and 10 blanks
    // put F10 at column 73.
    EXPECT_EQ(labels, "F1=Help" + std::string(32, ' ') + "F7=Mark one F8=Mark all" + std::string(10, ' ') + "F10=Done");
}

TEST_F(ChooseTest, PickFilesStoresTheMarkedNamesAtTheirStepUpToTheMaximum) {
    for (const char* name : {"a", "b", "c", "d"}) file("C", std::string("vrx/data/") + name + ".wdf");
    struct Case { size_t maximum; std::vector<std::string> lines; int stored; };
    for (Case c : {Case{5, {"", "a", "", "c", "", "d", ""}, 3}, Case{2, {"", "a", "", "c", "", "", ""}, 2}}) {
        std::array<machine::FarPtr, 7> storage{};
        LineArray lines(storage);
        // F7 also moves the cursor down: it marks a, Down passes over b, and the next two mark c
        // and d.
        steps({"<F7><Down><F7><F7><F10>"});
        EXPECT_EQ(pick_files(ctx, "wdf", lines, 1, 2, c.maximum), c.stored);
        std::vector<std::string> got;
        // A line that was not stored still has a null pointer and is compared as empty text.
        for (machine::FarPtr p : storage) got.push_back(p.is_null() ? "" : tm->memory.read_string(p));
        EXPECT_EQ(got, c.lines) << "maximum " << c.maximum;
        // The texts lie in the machine's heap, so the end of storage's scope would not free them.
        lines_free(ctx, lines);
    }
}

TEST_F(ChooseTest, NothingFoundOffersAnotherDirectory) {
    file("A", "plan.pal");
    // Declining the question gives 0 and must also empty out, which held x.
    steps({"N"});
    std::string out = "x";
    EXPECT_EQ(pick_file(ctx, "pal", out), 0);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(seen_text("No matching files, try another directory? (Y or N)"));
    // Forgets the first run's rows, so the next check can only find text from the second.
    seen.clear();
    steps({"Y", "a:<Enter>", "<Enter>"});
    EXPECT_EQ(pick_file(ctx, "pal", out), 1);
    // The drive was given without a backslash and stays that way in the name.
    EXPECT_EQ(out, "a:plan");
    EXPECT_TRUE(seen_text("Enter new directory -"));
}

TEST_F(ChooseTest, AWrongDirectoryAnswerKeepsThePreviousList) {
    file("C", "vrx/data/plan.pal");
    // The spaces answer the two error messages, for an unknown directory and for an empty answer.
    // The last Enter then takes plan from the list that outlived both.
    steps({"<F2>", "nowhere<Enter>", " ", "<F2>", "<Enter>", " ", "<Enter>"});
    std::string out;
    EXPECT_EQ(pick_file(ctx, "pal", out), 1);
    EXPECT_EQ(out, "plan");
    EXPECT_TRUE(seen_text("Invalid directory"));
    EXPECT_TRUE(seen_text("No directory specified"));
}

TEST_F(ChooseTest, DirectoryKeyBuzzesWhenNotAllowed) {
    file("C", "vrx/data/plan.pal");
    ctx.file_list.directory_key_allowed = 0;
    steps({"<F2>", "<Enter>"});
    std::string out;
    EXPECT_EQ(pick_file(ctx, "pal", out), 1);
    EXPECT_EQ(buzzes(), 1u);
    EXPECT_EQ(seen.size(), 2u) << "no directory question";
}

TEST_F(ChooseTest, FourHundredAndOneFilesShowFourHundredAndSaySo) {
    // The names run from f1000 to f1400, all of one length, so name order is also number order.
    for (int i = 0; i < 401; ++i) tm.write_host_file("C", "vrx/data/f" + std::to_string(1000 + i) + ".pal", "");
    std::string directory_line;
    const auto note = [&](test::TestMachine&) {
        seen.push_back(trimmed(23));
        directory_line = trimmed(2);
    };
    // The space answers the message about the full list. Only the second step sees the finished
    // list, and its note overwrites directory_line.
    test::Dialogue dialogue(tm, {{"", " ", note}, {"", "<End><Enter>", note}});
    std::string out;
    EXPECT_EQ(pick_file(ctx, "pal", out), 1);
    EXPECT_TRUE(seen_text("Unable to show all files"));
    EXPECT_NE(directory_line.find("400 Files"), std::string::npos) << directory_line;
    EXPECT_EQ(out, "f1399") << "the last of 400 in name order";
}

TEST_F(ChooseTest, EscapeRestoresTheScreenAndGivesNothing) {
    file("C", "vrx/data/plan.pal");
    // Row 1 belongs to the list's box, so this text is drawn over and can only return with the
    // saved screen.
    put_text(ctx, "before the list", 1, 1, 0x07);
    steps({"<Esc>"});
    std::string out = "x";
    EXPECT_EQ(pick_file(ctx, "pal", out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(trimmed(1), "before the list");
    EXPECT_EQ(ctx.file_list.count, 0);
}

TEST_F(ChooseTest, NoMemoryForTheScreenBufferCancels) {
    file("C", "vrx/data/plan.pal");
    steps({" "});
    // Makes the first allocation in choose_from_list fail, the one for the screen buffer; the
    // space queued above answers the message.
    tm->heap.fail_after(0);
    EXPECT_EQ(choose_from_list(ctx, "pal", list_mode::pick_one), key::esc);
    tm->heap.fail_after(-1);
    EXPECT_TRUE(seen_text("Insufficient memory"));
}

TEST_F(ChooseTest, F8InAFileFieldPicksAFileFromTheList) {
    file("C", "vrx/data/plan.pal");
    file("C", "vrx/data/zoo.pal");
    file("C", "vrx/data/other.wdf");
    // One page: file fields "Palette: " on line 2 (type =pal) and "Macros: " on line 3.
    FarPtr page = test_block(sizeof(FormPage) + 64);
    FormPage* record = tm->memory.ref<FormPage>(page);
    *record = FormPage{};
    // Labels, types and parameters share the 64 bytes behind the page record. The offsets leave
    // room for each string with its end: the first label needs 10 of its 12 bytes.
    const FarPtr texts = page.plus(sizeof(FormPage));
    const FarPtr labels[2] = {texts, texts.plus(12)}, types[2] = {texts.plus(24), texts.plus(30)};
    const FarPtr parameters[2] = {texts.plus(36), texts.plus(44)};
    const char* label_texts[2] = {"Palette: ", "Macros: "};
    const char* type_texts[2] = {"=pal", "=mac"};
    record->field_count = 2;
    for (int k = 0; k < 2; ++k) {
        tm->memory.write_string(labels[k], label_texts[k]);
        tm->memory.write_string(types[k], type_texts[k]);
        FileFieldParameters* fp = tm->memory.ref<FileFieldParameters>(parameters[k]);
        *fp = FileFieldParameters{};
        fp->file_type.set(types[k]);
        record->field_row[k] = uint8_t(5 + k);
        record->field_column[k] = 5;
        record->field_colour[k] = 15;
        record->field_type[k] = field_type::file;
        // The value lines are 2 and 3, apart from the screen rows 5 and 6 set above.
        record->field_line[k] = int16_t(2 + k);
        record->field_label[k].set(labels[k]);
        record->field_parameters[k].set(parameters[k]);
    }
    page_source = [&](Context&, std::string_view, uint16_t number) {
        // Only number 11 has a page; the call below passes 10 and 1.
        return number == 11 ? page : FarPtr{};
    };
    std::array<machine::FarPtr, 5> storage{};
    for (auto& line : storage) line = dup_string(ctx, "");
    LineArray values(storage);
    // Puts pick_file behind F8; with a null hook, edit_value would only buzz.
    install_file_pick_hooks(ctx);
    std::string field_row;
    // F8 opens the list from the first field, and Down with Enter takes zoo, the second .pal file.
    // By the third step the field is drawn again, so its row can be noted before F10 leaves the
    // page.
    test::Dialogue dialogue(tm, {
        {"", "<F8>"},
        {"", "<Down><Enter>"},
        {"", "<F10>", [&](test::TestMachine&) { field_row = trimmed(5); }},
    });
    EXPECT_EQ(run_form_pages(ctx, "ovtest", 10, 1, values), key::f10);
    EXPECT_EQ(tm->memory.read_string(values[2]), "zoo");
    EXPECT_EQ(ctx.forms.form_changed, 1);
    EXPECT_NE(field_row.find("zoo"), std::string::npos) << field_row;
    lines_free(ctx, values);
}

}  // namespace
}  // namespace vrx
