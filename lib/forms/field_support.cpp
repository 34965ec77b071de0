// What the field editors share: typeable keys, the display of control
// characters, page colours, value lines as numbers, and the far calls
// that hand the values to a program's routine.
#include <vector>

#include "lib/forms/forms_context.h"
#include "lib/dialogs/char_classes.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/form_keys.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/forms/validators.h"

namespace vrx {

// A low byte of 0 marks a key without a character. Codes outside the printable class pass only
// when typeable_extras lists them.
bool typeable(FormsContext& ctx, uint16_t key) {
    uint8_t low = uint8_t(key & 0xFF);
    if (low == 0) return false;
    if (in_class(low, char_class_bit::printable)) return true;
    for (uint8_t extra : ctx.forms.typeable_extras)
        if (extra == low) return true;
    return false;
}

uint16_t put_field_text(FormsContext& ctx, std::string_view text, uint16_t row, uint16_t column, uint8_t attribute,
                        uint8_t control_attribute) {
    for (char c : text) {
        uint8_t code = uint8_t(c);
        // A control code is shown as the character 64 places higher in its own attribute, so code
        // 1 appears as 'A' and differs from a typed 'A' by colour alone.
        if (code < 32)
            put_cell(ctx, uint16_t(code + 64), row, column, control_attribute);
        else
            put_cell(ctx, code, row, column, attribute);
        ++column;
    }
    return column;
}

uint8_t control_attribute(FormsContext& ctx) { return inverted_attribute(ctx.screen.scheme.attr_band); }

uint8_t page_colour(FormsContext& ctx, uint8_t colour) {
    // Background bits come from the band and the four foreground bits from colour; the top bit is
    // dropped. Band 0x1F with colour 0x4E gives 0x1E.
    return uint8_t((ctx.screen.scheme.attr_band & 0x70) | (colour & 0x0F));
}

std::string line_text(FormsContext& ctx, LineArray values, size_t line) {
    // A line past the end and a null line both read as empty text, so callers need no test of
    // their own.
    if (line >= values.size() || values[line].is_null()) return {};
    return ctx.machine.memory.read_string(values[line]);
}

int32_t line_number(FormsContext& ctx, LineArray values, size_t line) {
    return decimal_value(line_text(ctx, values, line));
}

machine::CallResult call_with_values(FormsContext& ctx, machine::FarPtr routine, LineArray values,
                                     std::initializer_list<uint16_t> before, std::initializer_list<uint16_t> after) {
    auto& m = ctx.machine;
    // One far pointer per value and four bytes more: three values take 16 bytes. If the block
    // cannot be had, the routine is not called and the values stay as they are.
    machine::FarPtr array = m.heap.allocate(uint32_t(values.size() * 4 + 4));
    if (array.is_null()) {
        machine::CallResult failed;
        failed.error = "no memory for the values";
        return failed;
    }
    for (size_t i = 0; i < values.size(); ++i) m.memory.write_far(array.plus(uint16_t(4 * i)), values[i]);
    std::vector<uint16_t> args(before);
    args.push_back(array.offset);
    args.push_back(array.segment);
    args.insert(args.end(), after);
    machine::CallResult result = m.processor.call(routine, args);
    // The routine may have put other pointers in the array, so they are copied back before the
    // block is freed.
    for (size_t i = 0; i < values.size(); ++i) values[i] = m.memory.read_far(array.plus(uint16_t(4 * i)));
    m.heap.free(array);
    return result;
}

// True means the key has been dealt with, even when no hook is set and only the buzzer sounds; the
// editors then start another pass. False leaves the key to the caller.
bool run_form_key_hook(FormsContext& ctx, uint16_t key, LineArray values) {
    int slot = key == form_key::f9 ? 0 : key == form_key::shift_f8 ? 1 : key == form_key::shift_f9 ? 2 : -1;
    if (slot < 0) return false;
    machine::FarPtr hook = ctx.forms.form_key_hooks[size_t(slot)];
    if (hook.is_null()) {
        error_buzz(ctx);
        return true;
    }
    save_cursor(ctx, 0);
    // Shift-F8's routine gets the array alone. The other two get a further word that tells them
    // apart, 1 for F9 and 2 for Shift-F9.
    if (slot == 1)
        call_with_values(ctx, hook, values, {}, {});
    else
        call_with_values(ctx, hook, values, {}, {uint16_t(slot == 0 ? 1 : 2)});
    restore_cursor(ctx);
    return true;
}

}  // namespace vrx
