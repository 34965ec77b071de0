// Form pages, the page chain and the field editors, driven by keys.
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/form.h"

#include <gtest/gtest.h>

#include "lib/forms/form_fields.h"
#include "lib/forms/form_keys.h"
#include "lib/forms/form_test_pages.h"
#include "lib/screen/library_test_fixture.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

using machine::FarPtr;
using overlay::FormPageBuilder;
using overlay::TextField;

// Gives each test ten empty value lines and a page source. Tests queue keys, run a page, a chain
// or a single editor, then check the returned key, the lines and the screen.
class FormTest : public test::LibraryTest {
protected:
    void SetUp() override {
        // Each line gets a string of its own, because lines_free releases them all in TearDown.
        for (size_t i = 0; i < storage.size(); ++i) storage[i] = dup_string(ctx, "");
    }
    void TearDown() override { lines_free(ctx, values); }
    std::string value(size_t i) { return tm->memory.read_string(values[i]); }
    void set(size_t i, std::string_view text) { lines_set(ctx, values, i, text); }
    // After the queued keys, each wait of the program is answered by the next script.
    void then(std::vector<std::string> scripts) {
        // The lambda keeps its own position in the scripts. Once they run out, every further wait
        // gets Esc, so a run that takes more keys than expected still ends.
        tm.on_wait([scripts, i = size_t(0)](test::TestMachine& t) mutable {
            t.keys(i < scripts.size() ? scripts[i++] : "<Esc>");
        });
    }
    // The keys of a script one at a time, each when the program waits, so
    // that the buzz's discarding of typed-ahead keys loses none.
    void one_by_one(std::string_view script) {
        std::vector<std::string> keys;
        for (size_t i = 0; i < script.size(); ++i) {
            // A key name in angle brackets stays one item, and anything else is a single
            // character: "<PgUp>a" becomes "<PgUp>" and "a". Each "<" needs its closing ">".
            size_t end = script[i] == '<' ? script.find('>', i) : i;
            keys.emplace_back(script.substr(i, end - i + 1));
            i = end;
        }
        then(keys);
    }
    // A page of text fields on lines first, first + 1, ...
    static FormPageBuilder text_page(std::string title, int16_t previous, int16_t next, int fields, int16_t first) {
        // Field k sits in row 5 + k and edits line first + k, showing 10 characters of at most 20.
        FormPageBuilder b;
        b.links(previous, next).titles(std::move(title), 15, "", 15);
        for (int k = 0; k < fields; ++k)
            b.text(uint8_t(5 + k), 5, "Field " + std::to_string(k) + ": ", 15, int16_t(first + k),
                   TextField{10, 20, 's', "", {}});
        return b;
    }

    // Constructing this installs it as the page source, so run_form_pages finds the pages by the
    // numbers given to add.
    test::TestPages pages{ctx, page_source};
    std::array<FarPtr, 10> storage{};
    LineArray values{storage};
};

TEST_F(FormTest, ValueLinkAddsTenWhenThePreviousLinkIsNegative) {
    // The first page's previous link and the page a value of 2 goes on to.
    using Case = test::TestCase<int16_t, uint16_t>;
    for (const Case& c : {Case{-1, 113}, Case{0, 103}, Case{-2, 113}}) {
        FormPageBuilder first = text_page("First", c.input, -1, 1, 2);
        first.value_link(0, 9).value_link(1, 3);
        pages.add(101, first);
        pages.add(103, text_page("Page three", 0, 0, 1, 2));
        pages.add(113, text_page("Page thirteen", 0, 0, 1, 2));
        set(1, "2 tables");
        uint16_t seen = 0;
        tm.keys("<Enter>");
        tm.on_wait([&](test::TestMachine& t) {
            seen = ctx.menu.help_location;
            t.keys("<F10>");
        });
        EXPECT_EQ(run_form_pages(ctx, "ovtest", 100, 1, values), key::f10);
        EXPECT_TRUE(test::gives(c, seen));
    }
}

TEST_F(FormTest, EnterPastTheLastFieldOfTheLastPageStaysAtTheLastField) {
    pages.add(11, text_page("Only page", 0, 0, 2, 2));
    tm.keys("<Enter><Enter>x<F10>");
    EXPECT_EQ(run_form_pages(ctx, "ovtest", 10, 1, values), key::f10);
    EXPECT_EQ(value(2), "");
    EXPECT_EQ(value(3), "x");
}

// The values show the path: a is replaced by c on the return to page 21, and b stays from page 22.
// The last PgDn asks for page 20 + 5, and the failed load turns the result into Esc.
TEST_F(FormTest, PageLinksMoveBetweenPagesAndAMissingPageEndsTheForm) {
    pages.add(21, text_page("One", 0, 2, 1, 2));
    pages.add(22, text_page("Two", 1, 5, 1, 3));
    // Back on page one at its last field, then on past page two to page
    // 25, which does not exist.
    tm.keys("a<PgDn>b<PgUp>c<PgDn><PgDn>");
    // With no scripts given, any wait after the queued keys is answered by Esc.
    then({});
    EXPECT_EQ(run_form_pages(ctx, "ovtest", 20, 1, values), key::esc);
    EXPECT_EQ(value(2), "c");
    EXPECT_EQ(value(3), "b");
}

TEST_F(FormTest, LinkZeroStaysOnThePageAndBuzzesWhenAsked) {
    pages.add(41, text_page("One", 0, 0, 2, 2));
    ctx.forms.page_end_buzz = 1;
    size_t before = tone_count();
    one_by_one("<PgUp>a<PgDn>b<F10>");  // PgUp: first field again; PgDn: the last
    EXPECT_EQ(run_form_pages(ctx, "ovtest", 40, 1, values), key::f10);
    // One buzz for PgUp and one for PgDn; F10 ends the form before any link is looked at.
    EXPECT_EQ(tone_count(), before + 2);
    EXPECT_EQ(value(2), "a");
    EXPECT_EQ(value(3), "b");
}

// Link -2 returns the key that left the page unchanged. Down works like PgDn here because the page
// has only one field to move through.
TEST_F(FormTest, LinkMinusTwoEndsTheFormWithItsKey) {
    pages.add(31, text_page("One", -2, -2, 1, 2));
    tm.keys("<PgUp>");
    EXPECT_EQ(run_form_pages(ctx, "ovtest", 30, 1, values), key::page_up);
    tm.keys("<Down>");
    EXPECT_EQ(run_form_pages(ctx, "ovtest", 30, 1, values), key::down);
}

TEST_F(FormTest, PageOfDisplayOnlyFieldsEndsAtOnce) {
    FormPageBuilder b;
    b.heading(3, 3, "Name: %s", 14, 2).heading(4, 3, "Just a heading", 14);
    set(2, "plan");
    FarPtr page = pages.add(1, b);
    for (const char* key : {"<Enter>", "<Up>", "<Down>"}) {
        tm.keys(key);
        uint16_t got = run_form_page(ctx, page, values, 0);
        EXPECT_NE(got, 0) << key;
    }
    EXPECT_TRUE(test::row_contains(tm, 3, "Name: plan"));
    EXPECT_TRUE(test::row_contains(tm, 4, "Just a heading"));
}

TEST_F(FormTest, UpFromTheSecondFieldEditsTheFirst) {
    FarPtr page = pages.add(1, text_page("One", 0, 0, 3, 2));
    one_by_one("<Down>b<Up>a<F10>");
    EXPECT_EQ(run_form_page(ctx, page, values, 0), key::f10);
    EXPECT_EQ(value(2), "a");
    EXPECT_EQ(value(3), "b");
    EXPECT_EQ(value(4), "");
}

// Entered from its end, a page whose only editable field is its first
// (headings after it) starts on that field, whether it draws or not.
TEST_F(FormTest, EnteredFromItsEndAPageStartsOnItsOnlyField) {
    FormPageBuilder b;
    b.titles("One", 15, "", 15).text(5, 5, "Name: ", 15, 2, TextField{10, 20, 's', "", {}});
    b.heading(6, 5, "Notes follow", 14).heading(7, 5, "Value: %s", 14, 3);
    set(3, "kept");
    FarPtr page = pages.add(1, b);
    for (uint16_t entry : {uint16_t(1), uint16_t(3)}) {
        set(2, "");
        one_by_one("x<F10>");
        EXPECT_EQ(run_form_page(ctx, page, values, entry), key::f10) << "entry " << entry;
        EXPECT_EQ(value(2), "x") << "entry " << entry;
        EXPECT_EQ(value(3), "kept") << "entry " << entry;
    }
}

// Left and F5 buzz once each and do not move the pointer, so x still goes to the first field.
TEST_F(FormTest, RefusedKeysBuzzAndStayOnTheField) {
    FarPtr page = pages.add(1, text_page("One", 0, 0, 2, 2));
    size_t before = tone_count();
    one_by_one("<Left><F5>x<F10>");
    EXPECT_EQ(run_form_page(ctx, page, values, 0), key::f10);
    EXPECT_EQ(tone_count(), before + 2);
    EXPECT_EQ(value(2), "x");
}

// The label fills columns 1 to 6, leaving 7 to 16 for a field 10 wide. Ten characters just fit;
// the eleventh pushes the first out of view, but the buffer keeps all eleven.
TEST_F(FormTest, TheEleventhCharacterScrollsTheField) {
    std::string buffer;
    std::string shown;
    tm.keys("abcdefghij");
    tm.on_wait([&](test::TestMachine& t) {
        // The first wait comes after the ten queued keys, the second after k, and an empty shown
        // tells them apart.
        if (shown.empty()) {
            shown = cells_text(5, 7, 16);
            t.keys("k");
        } else {
            EXPECT_EQ(cells_text(5, 7, 16), "bcdefghijk") << "one column to the left";
            t.keys("<Enter>");
        }
    });
    EXPECT_EQ(edit_text_field(ctx, 5, 1, "Name: ", buffer, 10, 20, true), key::enter);
    EXPECT_EQ(shown, "abcdefghij");
    EXPECT_EQ(buffer, "abcdefghijk");
}

TEST_F(FormTest, TypingReplacesAndBackspaceWithNothingTypedRestores) {
    // The keys typed on "old": the text left, and the buzzes on the way.
    const test::TestCase<const char*, std::tuple<std::string, size_t>> cases[] = {
        {"n<Enter>", {"n", 0}},
        {"ab<Bs><Enter>", {"a", 0}},
        {"<Bs><Enter>", {"old", 1}},
        {"x<Bs><Bs>y<Enter>", {"y", 1}},
        {"<Del>z<Enter>", {"z", 0}},
        {"<Del><Enter>", {"", 0}},
    };
    for (const auto& c : cases) {
        std::string buffer = "old";
        size_t before = tone_count();
        one_by_one(c.input);
        EXPECT_EQ(edit_text_field(ctx, 5, 1, "Name: ", buffer, 10, 20, true), key::enter) << c.input;
        EXPECT_TRUE(test::gives(c, std::tuple{buffer, tone_count() - before}));
    }
    std::string buffer = "old";
    tm.keys("new<Esc>");
    EXPECT_EQ(edit_text_field(ctx, 5, 1, "Name: ", buffer, 10, 20, true), key::esc);
    EXPECT_EQ(buffer, "old");
}

// Character 2 is shown as the letter 64 places higher, B, with the two halves of the band colour
// swapped: 0x17 becomes 0x71. The label takes columns 1 to 3, so the control character stands in
// column 5.
TEST_F(FormTest, ControlCharactersShowAsLettersInTheReversedBand) {
    ctx.screen.scheme.attr_band = 0x17;
    std::string buffer = std::string("a") + char(2) + "c";
    edit_text_field(ctx, 5, 1, "T: ", buffer, 10, 20, false);
    EXPECT_EQ(cells_text(5, 4, 6), "aBc");
    EXPECT_EQ(tm.attr(5, 5), 0x71);
}

// A length of 133 is one past the limit. The editor is called directly with a place built from the
// page's first field, and it returns Esc after showing its message in row 23.
TEST_F(FormTest, FieldLengthAbove132RefusesToOpen) {
    FormPageBuilder b;
    b.text(5, 5, "Long: ", 15, 2, TextField{10, 133, 's', "", {}});
    bool shown = false;
    tm.on_wait([&](test::TestMachine& t) {
        // Keeps the result once the message has been seen, since a later wait may find the row
        // changed.
        shown = shown || t.row_text(23).find("Field length too large.") != std::string::npos;
        t.keys("<Enter>");
    });
    FarPtr page = pages.add(1, b);
    const FormPage* p = tm->memory.ref<FormPage>(page);
    FieldPlace f{5, 5, p->field_label[0].get(), 2, p->field_parameters[0].get()};
    EXPECT_EQ(string_field(ctx, f, values, true), key::esc);
    EXPECT_TRUE(shown);
}

// The check refuses 300 and accepts 42. After the refusal the field shows the stored 7 again,
// filled up to its five cells in columns 12 to 16.
TEST_F(FormTest, RejectedTextBuzzesAndTheStoredValueComesBack) {
    FormPageBuilder b;
    b.text(5, 5, "Count: ", 15, 2, TextField{5, 5, '1', "", {}});
    FarPtr page = pages.add(1, b);
    set(2, "7");
    size_t before = tone_count();
    std::string after_reject;
    tm.keys("300");
    bool rejected = false;
    tm.on_wait([&](test::TestMachine& t) {
        if (!rejected) {
            rejected = true;
            // Enter is sent on its own and 42 only at the next wait, because the buzz would
            // discard keys already queued behind it.
            t.keys("<Enter>");
            return;
        }
        after_reject = cells_text(5, 12, 16);
        t.keys("42<F10>");
    });
    EXPECT_EQ(run_form_page(ctx, page, values, 0), key::f10);
    EXPECT_EQ(tone_count(), before + 1);
    EXPECT_EQ(after_reject, "7____");
    EXPECT_EQ(value(2), "42");
    // Set by storing 42, a changed value entered interactively.
    EXPECT_EQ(ctx.forms.form_changed, 1);
}

TEST_F(FormTest, DefaultTextShowsForAnEmptyLineAndChecksRewrite) {
    FormPageBuilder b;
    b.text(5, 5, "Answer: ", 15, 2, TextField{5, 5, 'y', "No", {}});
    FarPtr page = pages.add(1, b);
    tm.keys("yes<F10>");
    EXPECT_EQ(run_form_page(ctx, page, values, 0), key::f10);
    EXPECT_EQ(value(2), "Yes");
}

TEST_F(FormTest, EditLineInsertModeAtTheMaximumBuzzesAndOvertypeReplaces) {
    // (insert mode, keys typed on "abc", three characters at most): the
    // text left, and the buzzes on the way.
    const test::TestCase<std::tuple<uint16_t, const char*>, std::tuple<std::string, size_t>> cases[] = {
        {{1, "z<Enter>"}, {"abc", 1}},
        {{0, "z<Enter>"}, {"zbc", 0}},
        {{0, "<End>z<Enter>"}, {"abc", 1}},
        {{1, "<Right><Del>z<Enter>"}, {"azc", 0}},
        {{1, "<End><Bs><Left>y<Enter>"}, {"ayb", 0}},
        {{1, "<Left><Enter>"}, {"abc", 1}},
        {{1, "q<Bs><Esc>"}, {"abc", 2}},
    };
    for (const auto& c : cases) {
        ctx.forms.insert_mode = std::get<0>(c.input);
        std::string buffer = "abc";
        size_t before = tone_count();
        one_by_one(std::get<1>(c.input));
        edit_line(ctx, "Edit: ", buffer, ' ', 23, 1, 80, 3, 0x0F, 0x70);
        EXPECT_TRUE(test::gives(c, std::tuple{buffer, tone_count() - before}));
    }
}

// ESC shows the text as it was on entry from its start, however far the
// area had scrolled; the rest of the area is filled.
TEST_F(FormTest, EditLineEscShowsTheEntryTextAfterScrolling) {
    // The area is columns 1 to 16 and the prompt takes 6 of them, so 10 characters of text are
    // visible.
    struct Case { const char* entry; const char* keys; const char* shown; };
    const Case cases[] = {
        {"plan", "<End>abcdefghijklmnop<Esc>", "Edit: plan______"},
        {"abcdefghijklmnop", "<End><Esc>", "Edit: abcdefghij"},
        {"abcdefghijklmnop", "<End><Bs><Bs><Bs><Bs><Bs><Bs><Bs><Bs><Bs><Bs><Bs><Bs><Esc>", "Edit: abcdefghij"},
        {"", "abcdefghijklmno<Esc>", "Edit: __________"},
    };
    for (const Case& c : cases) {
        ctx.forms.insert_mode = 1;
        std::string buffer = c.entry;
        tm.keys(c.keys);
        // Esc returns 0 and restores the buffer; the Ins test below gets 1 for Enter.
        EXPECT_EQ(edit_line(ctx, "Edit: ", buffer, '_', 23, 1, 16, 30, 0x0F, 0x70), 0) << c.keys;
        EXPECT_EQ(buffer, c.entry) << c.keys;
        EXPECT_TRUE(test::row_is(tm, 23, c.shown)) << c.keys;
    }
}

// Ins switches the shared mode from 1 to 0, and it stays so after edit_line returns.
TEST_F(FormTest, InsKeepsTheModeBetweenCalls) {
    std::string buffer = "abc";
    tm.keys("<Ins><Enter>");
    EXPECT_EQ(edit_line(ctx, "", buffer, ' ', 23, 1, 80, 10, 0x0F, 0x70), 1);
    EXPECT_EQ(ctx.forms.insert_mode, 0);
}

// The edit line opens with the cursor at the start, so Right passes the p and x goes in after it.
// The first Enter closes the edit line, leaving row 23 blank, and the second ends the field.
TEST_F(FormTest, F2EditsOnTheEditLineInsideTheText) {
    std::string buffer = "plan";
    tm.keys("<F2><Right>x<Enter><Enter>");
    EXPECT_EQ(edit_text_field(ctx, 5, 1, "Name: ", buffer, 10, 20, true), key::enter);
    EXPECT_EQ(buffer, "pxlan");
    EXPECT_TRUE(test::row_is(tm, 23, ""));
}

// G fits both Green and Grey and takes the earlier one. It stores the name's number, counted from
// 1, and ends the field with Enter's key although Enter was not pressed.
TEST_F(FormTest, ChoiceByFirstLetterTakesTheEarlierName) {
    FormPageBuilder b;
    b.choice(5, 5, "Colour: ", 15, 2, 1, {"Red", "Green", "Grey"});
    FarPtr page = pages.add(1, b);
    const FormPage* p = tm->memory.ref<FormPage>(page);
    FieldPlace f{5, 5, p->field_label[0].get(), 2, p->field_parameters[0].get()};
    tm.keys("G");
    EXPECT_EQ(choice_field(ctx, f, values, true), key::enter);
    EXPECT_EQ(value(2), "2");
    EXPECT_TRUE(test::row_contains(tm, 5, "Colour: Red  Green  Grey"));
    // The label starts in column 5 and takes 8 cells, so Red is in 13 to 15 and Green starts in 18
    // after two spaces.
    EXPECT_EQ(tm.attr(5, 18), ctx.screen.scheme.attr_band_mono);  // Green is the current piece
    size_t before = tone_count();
    // The field opens on the stored choice, Green. No name starts with x, so it buzzes, and Right
    // then moves on to Grey, number 3.
    one_by_one("x<Right><Enter>");
    EXPECT_EQ(choice_field(ctx, f, values, true), key::enter);
    EXPECT_EQ(tone_count(), before + 1);
    EXPECT_EQ(value(2), "3");
}

// An empty name keeps its number, so COM1 is 3. Space goes on from 3 to 1, and minus goes back
// from 1 to 3.
TEST_F(FormTest, CycleFieldWrapsAndPassesOverEmptyNames) {
    FormPageBuilder b;
    b.cycle(5, 5, "Port: ", 15, 2, 6, 2, {"LPT1", "", "COM1"});
    FarPtr page = pages.add(1, b);
    const FormPage* p = tm->memory.ref<FormPage>(page);
    FieldPlace f{5, 5, p->field_label[0].get(), 2, p->field_parameters[0].get()};
    set(2, "3");
    tm.keys("<Space><Enter>");
    EXPECT_EQ(cycle_field(ctx, f, values, true), key::enter);
    EXPECT_EQ(value(2), "1");
    tm.keys("-<Enter>");
    EXPECT_EQ(cycle_field(ctx, f, values, true), key::enter);
    EXPECT_EQ(value(2), "3");
    EXPECT_TRUE(test::row_contains(tm, 5, "Port:  COM1"));
    // Plus moves the choice on, but Esc leaves the stored 3 in place.
    tm.keys("+<Esc>");
    EXPECT_EQ(cycle_field(ctx, f, values, true), key::esc);
    EXPECT_EQ(value(2), "3");
}

// The hook receives three words, the last of them 1 for F9. Shift-F9 has its own entry in
// form_key_hooks, which is null here, so that key only buzzes.
TEST_F(FormTest, F9CallsItsHookWithTheValues) {
    FarPtr page = pages.add(1, text_page("Hooks", 0, 0, 1, 2));
    std::vector<uint16_t> seen;
    ctx.forms.form_key_hooks[0] = tm->processor.install("test_f9_hook", [&](machine::NativeCall& call) {
        seen.assign(call.args.begin(), call.args.end());
        return machine::RoutineResult{};
    });
    size_t before = tone_count();
    one_by_one("<F9><S-F9><F10>");
    EXPECT_EQ(run_form_page(ctx, page, values, 0), key::f10);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], 1);
    EXPECT_EQ(tone_count(), before + 1);  // Shift-F9 has no hook
}

}  // namespace
}  // namespace vrx
