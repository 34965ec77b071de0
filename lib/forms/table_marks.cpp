// The row marks of table fields: flags of records 1 to 256 that always
// form one block of consecutive records.
#include "lib/forms/forms_context.h"
#include "lib/forms/form.h"
#include "lib/forms/table_field.h"

namespace vrx {

namespace {

constexpr size_t mark_slots = 258;  // slot k for record k, 1 to 256 (and spare ends)

void set_mark(FormsContext& ctx, int record, bool marked) {
    auto& marks = ctx.forms.row_marks;
    if (record < 1 || size_t(record) >= mark_slots) return;
    if (marks.size() < mark_slots) marks.resize(mark_slots, 0);
    marks[size_t(record)] = marked ? 1 : 0;
}

}  // namespace

bool record_marked(FormsContext& ctx, int record) {
    const auto& marks = ctx.forms.row_marks;
    return record >= 1 && size_t(record) < marks.size() && marks[size_t(record)] != 0;
}

int count_marks(FormsContext& ctx) {
    int n = 0;
    for (uint16_t m : ctx.forms.row_marks) n += m != 0;
    return n;
}

int first_mark(FormsContext& ctx) {
    const auto& marks = ctx.forms.row_marks;
    for (size_t k = 1; k < marks.size(); ++k)
        if (marks[k]) return int(k);
    return 0;
}

bool toggle_mark(FormsContext& ctx, int record) {
    if (record < 1 || size_t(record) >= mark_slots) return false;
    const bool before = record_marked(ctx, record - 1), after = record_marked(ctx, record + 1);
    if (!record_marked(ctx, record)) {
        if (!before && !after && count_marks(ctx) != 0) return false;  // would start a second block
        set_mark(ctx, record, true);
        return true;
    }
    if (before && after) return false;  // would split the block
    set_mark(ctx, record, false);
    return true;
}

// Moving marks with their records, for the record operations.
void move_mark(FormsContext& ctx, int from, int to) { set_mark(ctx, to, record_marked(ctx, from)); }
void set_record_mark(FormsContext& ctx, int record, bool marked) { set_mark(ctx, record, marked); }

}  // namespace vrx
