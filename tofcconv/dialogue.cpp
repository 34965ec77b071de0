// The converter's screen: title box, the three fields and the main loop.
#include "tofcconv/conversion.h"

#include <utility>

#include "platform/machine.h"
#include "tofcconv/edit_field.h"

namespace vrx::tofcconv {

namespace {

// Draws the title and the three fields, lets the user move between them, and repeats dialogue and
// conversion until one succeeds or Esc ends the program. Each FieldPlace ties a label to its input
// position, counted from 1, and serves both drawing and editing. The values live in
// ConversionFields: the command line fills them, the editor's results update them, and
// convert_project reads them.
struct FieldPlace {
    int row, label_column, input_column;
    size_t max_chars;
    const char* label;
};

// The input follows directly on the label: 10 + 23 characters gives column 33, and 10 + 46 gives
// column 56 for the next field.
constexpr FieldPlace project_field{12, 10, 33, 25, "VRX Project file name: "};
constexpr FieldPlace destination_field{14, 10, 56, 25, "Destination drive or directory for TOFC file: "};
// This label has 55 characters and ends on column 64, the input cell itself. Labels must therefore
// be drawn before values, or the last blank would wipe out the mode letter.
constexpr FieldPlace mode_field{16, 10, 64, 1, "Append to or Overwrite existing TOFC file? (A or O) :  "};

FieldResult edit(TextScreen& screen, const FieldPlace& place, const std::string& value) {
    return edit_field(screen, place.row, place.input_column, value, place.max_chars);
}

// Empty text means that the value stays, so deleting everything and pressing Enter does not clear
// a field that had a value.
void replace_if_typed(std::string& value, const FieldResult& result) {
    if (!result.text.empty()) value = result.text;
}

}  // namespace

void draw_title(TextScreen& screen) {
    screen.double_box(2, 6, 9, 74);
    screen.centre_text(4, "VRX Project File to VideoShow TOFC File");
    screen.centre_text(5, "Conversion Utility");
    screen.centre_text(6, "Lists a project's images as a presentation table of contents");
    screen.centre_text(7, "ALL RIGHTS RESERVED");
    for (const FieldPlace* place : {&project_field, &destination_field, &mode_field})
        screen.put_text(place->row, place->label_column, place->label, white_on_blue);
}

DialogueEnd ask_conversion_fields(TextScreen& screen, ConversionFields& fields, bool& append) {
    // Every value given on the command line stands in its field from the start.
    const std::pair<const FieldPlace*, const std::string*> values[] = {
        {&project_field, &fields.project}, {&destination_field, &fields.destination}, {&mode_field, &fields.mode}};
    for (const auto& [place, value] : values)
        if (!value->empty()) show_field(screen, place->row, place->input_column, *value, place->max_chars);
    int field = 1;
    for (;;) {
        if (field == 1) {
            FieldResult r = edit(screen, project_field, fields.project);
            if (r.end == FieldEnd::escape) return DialogueEnd::terminate;
            if (r.end == FieldEnd::up) {
                screen.beep();
                continue;
            }
            replace_if_typed(fields.project, r);
            field = 2;
        } else if (field == 2) {
            FieldResult r = edit(screen, destination_field, fields.destination);
            if (r.end == FieldEnd::escape) return DialogueEnd::terminate;
            replace_if_typed(fields.destination, r);
            // Enter and the down key both lead on to the mode.
            field = r.end == FieldEnd::up ? 1 : 3;
        } else {
            FieldResult r = edit(screen, mode_field, fields.mode);
            if (r.end == FieldEnd::escape) return DialogueEnd::terminate;
            // Stored before the up key is looked at, so a letter typed here is still in the field
            // when the user comes back.
            replace_if_typed(fields.mode, r);
            if (r.end == FieldEnd::up) {
                field = 2;
                continue;
            }
            // Makes a and o valid answers. Any other value, an empty one included, beeps and is
            // asked for again, and append is left unset.
            fields.mode = upper_case(fields.mode);
            if (fields.mode == "A" || fields.mode == "O") {
                append = fields.mode == "A";
                return DialogueEnd::convert;
            }
            screen.beep();
        }
    }
}

int tofcconv_main(machine::Machine& m, int argc, char** argv) {
    TextScreen screen(m);
    screen.set_colour(white_on_blue);
    screen.clear();
    bool done = false;
    while (!done) {
        screen.clear();
        draw_title(screen);
        // Parsed again on every pass: after a refused conversion the fields return to the command
        // line's values, and what was typed is gone.
        ConversionFields fields = parse_command_line(command_tail(argc, argv));
        bool append = false;
        if (ask_conversion_fields(screen, fields, append) == DialogueEnd::terminate) {
            screen.set_colour(white_on_blue);
            screen.show_status("Terminating Program . . .");
            screen.wait_seconds(1);  // two seconds in all with the status's own second
            screen.set_colour(white_on_black);
            screen.clear();
            return 1;
        }
        // On failure convert_project has already shown its message and waited for a key, so the
        // loop can clear the screen at once.
        done = convert_project(m, screen, fields, append);
    }
    screen.show_status("TOFC Conversion Successful ! ! !");
    screen.key_prompt();
    screen.set_colour(white_on_black);
    screen.clear();
    return 0;
}

}  // namespace vrx::tofcconv
