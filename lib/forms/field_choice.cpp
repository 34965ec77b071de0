// Choice fields: "y" cycles through names shown one at a time, "c" shows
// all names in a row and also chooses by first letter. Both store the
// number of the choice (from 1) as decimal text.
#include <vector>

#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/forms_context.h"
#include "lib/keys/get_key.h"
#include "lib/dialogs/char_classes.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/form_keys.h"
#include "lib/forms/form_page.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

// The names of a choice record: count far pointers from `at`; when the
// first is null, the program-set list `program_list` instead.
std::vector<std::string> read_names(FormsContext& ctx, machine::FarPtr at, int count, machine::FarPtr program_list) {
    // The pointers are four bytes apart. When both the record and program_list are null, the
    // result is still count empty names, so a choice from 1 to count stays a valid index.
    auto& memory = ctx.machine.memory;
    if (memory.read_far(at).is_null()) at = program_list;
    std::vector<std::string> names(static_cast<size_t>(count));
    if (at.is_null()) return names;
    for (int i = 0; i < count; ++i) {
        machine::FarPtr name = memory.read_far(at.plus(uint16_t(4 * i)));
        // A null pointer leaves its name empty but keeps its place, so the numbers of later
        // choices do not shift. step_choice and the first-letter search pass over such gaps.
        if (!name.is_null()) names[size_t(i)] = memory.read_string(name, 80);
    }
    return names;
}

// The next (step 1) or previous (step -1) choice with a name, wrapping;
// the current one when no other has a name. Choices count from 1.
int step_choice(const std::vector<std::string>& names, int current, int step) {
    // With no names the loop does not run, which also keeps the % n from dividing by zero. At i ==
    // n the search is back at current itself.
    const int n = int(names.size());
    for (int i = 1; i <= n; ++i) {
        // Adding n before the second % makes a negative remainder positive. With n = 3, current =
        // 1 and step = -1, (0 - 1) % 3 is -1, plus 3 gives 2, and the result is choice 3.
        int c = ((current - 1 + step * i) % n + n) % n + 1;
        if (!names[size_t(c - 1)].empty()) return c;
    }
    return current;
}

// Keys that end both kinds of choice field with the current choice.
bool ends_choice(uint16_t key) {
    using namespace form_key;
    // Left, right and Tab are not here because the two fields differ on them: CycleField ends on
    // them, while ChoiceField uses left and right to step.
    switch (key) {
    case key::enter: case key::up: case key::down: case key::home: case key::end: case key::page_up:
    case key::page_down: case shift_f8: case shift_f9:
        return true;
    default: return is_f2_to_f10(key);
    }
}

// Step 4 of both: store a changed choice, run the key hooks.
bool store_choice(FormsContext& ctx, const FieldPlace& field, LineArray values, int choice, bool interactive) {
    // The comparison is made on text, so an empty line that was showing the default differs from
    // its number and is stored when the user leaves. False means lines_set failed, and both run
    // methods then return Esc.
    std::string text = std::to_string(choice);
    if (text != line_text(ctx, values, field.line)) {
        if (!lines_set(ctx, values, field.line, text)) return false;
        if (interactive) ctx.forms.form_changed = 1;
    }
    return true;
}

// Turns the stored value into a choice that can be drawn. With count 4 and default 2, a stored 0
// gives 2 and a stored 9 gives 1; with no choices the result is 0, which the draw methods accept.
int initial_choice(FormsContext& ctx, const FieldPlace& field, LineArray values, int default_choice, int count) {
    int v = line_number(ctx, values, field.line);
    if (v == 0) v = default_choice;
    return v >= 1 && v <= count ? v : (count > 0 ? 1 : 0);
}

// Editor for a field that shows one name at a time in a slot of fixed width. The names and label
// are read once in the constructor; the value line is read again on each pass of run.
class CycleField {
public:
    CycleField(FormsContext& ctx, const FieldPlace& field) : ctx_(ctx), field_(field) {
        const CycleFieldParameters* p = ctx.machine.memory.ref<CycleFieldParameters>(field.parameters);
        if (p) count_ = p->count, width_ = p->width, default_ = p->default_choice;
        names_ = read_names(ctx, field.parameters.plus(sizeof(CycleFieldParameters)), count_, ctx.forms.cycle_names);
        label_ = ctx.machine.memory.read_string(field.label, 80);
    }

    // The outer loop begins again after a key hook has run, because the hook may have changed the
    // values. Esc returns at once and leaves the value line as it was.
    uint16_t run(LineArray values, bool interactive) {
        for (;;) {
            int choice = initial_choice(ctx_, field_, values, default_, count_);
            draw(choice);
            if (!interactive) return 0;
            uint16_t key;
            for (;;) {
                key = get_key(ctx_);
                if (key == ' ' || key == '+') choice = step_choice(names_, choice, 1);
                else if (key == key::backspace || key == '-') choice = step_choice(names_, choice, -1);
                else if (key == key::esc) return key;
                else if (ends_choice(key) || key == key::left || key == key::right || key == key::tab ||
                         key == form_key::shift_tab)
                    break;
                else error_buzz(ctx_);
                draw(choice);
            }
            // Storing comes before the hook so that the hook's routine receives the new choice
            // among the values.
            if (!store_choice(ctx_, field_, values, choice, interactive)) return key::esc;
            if (!run_form_key_hook(ctx_, key, values)) return key;
        }
    }

private:
    void draw(int choice) {
        const uint8_t attr = ctx_.screen.scheme.attr_field;
        uint16_t col = put_text(ctx_, label_, field_.row, field_.column, attr);
        // Choice 0 means there are no names, and draws an empty slot.
        std::string name = choice >= 1 ? names_[size_t(choice - 1)] : std::string{};
        std::string slot = name.substr(0, size_t(width_));
        // Padding to width + 2 wipes what a longer name left behind: with width 8, a name of 5
        // letters is followed by 5 blanks.
        slot.resize(size_t(width_) + 2, ' ');
        put_text(ctx_, slot, field_.row, uint16_t(col + 1), attr);
    }

    FormsContext& ctx_;
    // Held by reference, so the FieldPlace must outlive this object. The functions at the end of
    // the file use it only within one call.
    const FieldPlace& field_;
    int count_ = 0, width_ = 0, default_ = 0;
    std::vector<std::string> names_;
    std::string label_;
};

// Editor that shows the named choices side by side, with the current one in another attribute. It
// runs the same store and hook steps as CycleField, but a first letter both chooses and leaves the
// field.
class ChoiceField {
public:
    ChoiceField(FormsContext& ctx, const FieldPlace& field) : ctx_(ctx), field_(field) {
        const ChoiceFieldParameters* p = ctx.machine.memory.ref<ChoiceFieldParameters>(field.parameters);
        if (p) count_ = p->count, default_ = p->default_choice;
        names_ = read_names(ctx, field.parameters.plus(sizeof(ChoiceFieldParameters)), count_, ctx.forms.choice_names);
        label_ = ctx.machine.memory.read_string(field.label, 80);
    }

    uint16_t run(LineArray values, bool interactive) {
        for (;;) {
            int choice = initial_choice(ctx_, field_, values, default_, count_);
            draw(choice);
            if (!interactive) return 0;
            uint16_t key;
            for (;;) {
                key = get_key(ctx_);
                // The stepping keys are tested before letters, so a name that begins with '+' or
                // '-' is reached by stepping, not by its first character.
                if (key == ' ' || key == '+' || key == key::right) choice = step_choice(names_, choice, 1);
                else if (key == key::backspace || key == '-' || key == key::left) choice = step_choice(names_, choice, -1);
                else if (key == key::esc) return key;
                else if (ends_choice(key)) break;
                else if (int by_letter = first_letter_choice(key)) {
                    // A letter counts as choosing and pressing Enter: the caller gets Enter, which
                    // has no key hook.
                    choice = by_letter;
                    key = key::enter;
                    break;
                } else error_buzz(ctx_);
                draw(choice);
            }
            // The break after a letter skips the draw inside the loop, so the new choice is shown
            // here.
            draw(choice);
            if (!store_choice(ctx_, field_, values, choice, interactive)) return key::esc;
            if (!run_form_key_hook(ctx_, key, values)) return key;
        }
    }

private:
    // Returns the first match in list order, ignoring case, or 0 for none. With alto, bass and
    // baritone, 'B' gives 2, and baritone is reached by stepping. A low byte of 0 is a key that
    // carries no character.
    int first_letter_choice(uint16_t key) const {
        uint8_t low = uint8_t(key & 0xFF);
        if (low == 0) return 0;
        for (size_t i = 0; i < names_.size(); ++i)
            if (!names_[i].empty() && to_lower(uint8_t(names_[i][0])) == to_lower(low)) return int(i + 1);
        return 0;
    }

    // Every named choice followed by a blank and, unless first on its row,
    // preceded by one; a name that would pass column 78 starts the next row.
    void draw(int choice) {
        const ScreenScheme& s = ctx_.screen.scheme;
        uint16_t start = put_text(ctx_, label_, field_.row, field_.column, s.attr_field);
        std::vector<std::string> pieces;
        // Works out the last column the names would fill on a single row. From start 20, five
        // names of 10 letters give 19 + 11 + 4 * 12 = 78, which fits; a sixth gives 90 and asks
        // for two rows.
        size_t total = start - 1;
        bool first = true;
        for (const std::string& name : names_) {
            if (name.empty()) continue;
            total += name.size() + (first ? 1 : 2);
            first = false;
        }
        const uint16_t rows = total >= 79 ? 2 : 1;
        // The band is painted first, so the cells to the right of the names have its colour as
        // well.
        for (uint16_t r = 0; r < rows; ++r)
            for (uint16_t c = start; c <= 78; ++c) put_cell(ctx_, ' ', uint16_t(field_.row + r), c, s.attr_band);
        uint16_t row = field_.row, col = start;
        bool first_on_row = true;
        for (size_t i = 0; i < names_.size(); ++i) {
            const std::string& name = names_[i];
            if (name.empty()) continue;
            std::string piece = (first_on_row ? "" : " ") + name + " ";
            // The test is on the last column of the piece, trailing blank included. In the example
            // above the fifth name starts at 67 and ends at 78; the sixth would end at 90 and
            // moves to the next row without its leading blank.
            if (!first_on_row && col + piece.size() - 1 > 78) {
                ++row, col = start;
                piece = name + " ";
            }
            const uint8_t attr = int(i + 1) == choice ? s.attr_band_mono : s.attr_band;
            col = put_text(ctx_, piece, row, col, attr);
            first_on_row = false;
        }
    }

    FormsContext& ctx_;
    const FieldPlace& field_;
    int count_ = 0, default_ = 0;
    std::vector<std::string> names_;
    std::string label_;
};

}  // namespace

uint16_t cycle_field(FormsContext& ctx, const FieldPlace& field, LineArray values, bool interactive) {
    return CycleField(ctx, field).run(values, interactive);
}

uint16_t choice_field(FormsContext& ctx, const FieldPlace& field, LineArray values, bool interactive) {
    return ChoiceField(ctx, field).run(values, interactive);
}

}  // namespace vrx
