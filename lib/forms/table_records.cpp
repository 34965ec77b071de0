// The record operations of table fields: inserting and deleting records
// (the table keeps its number of records) and copying or moving the
// marked block. Each allocates what it needs before it changes anything,
// so a lack of memory leaves the table as it was.
#include <vector>

#include "lib/forms/forms_context.h"
#include "lib/forms/form.h"
#include "lib/forms/table_field.h"

namespace vrx {

namespace {

using machine::FarPtr;

// The check counts in lines, not records: with b 2, five records of two lines need 2 + 5 * 2 = 12
// entries in values. It must hold before record_lines is used, since subspan does no bounds check
// of its own.
bool table_in_range(LineArray values, size_t b, int total, int c) {
    return c >= 1 && total >= 1 && b + size_t(total) * size_t(c) <= values.size();
}

// The lines of record k (1-based).
LineArray record_lines(LineArray values, size_t b, int k, int c) {
    // The result is a view into the table, so writing to it changes the table. With b 2 and c 2,
    // record 3 starts at 2 + 2 * 2 = 6.
    return values.subspan(b + size_t(k - 1) * size_t(c), size_t(c));
}

// n * c empty strings, or none at all when memory runs out.
std::vector<FarPtr> empty_lines(FormsContext& ctx, int count) {
    std::vector<FarPtr> lines;
    for (int i = 0; i < count; ++i) {
        FarPtr p = dup_string(ctx, "");
        if (p.is_null()) {
            // The strings made so far are given back, so a failure halfway leaks nothing. Callers
            // ask for at least one line, which lets them read an empty result as failure.
            for (FarPtr q : lines) ctx.machine.heap.free(q);
            return {};
        }
        lines.push_back(p);
    }
    return lines;
}

void put_record(LineArray values, size_t b, int k, int c, const FarPtr* lines) {
    // Only the pointers are copied, so the strings pass to record k. Whatever its slots held
    // before must already be freed or held elsewhere, or those strings are lost.
    LineArray target = record_lines(values, b, k, c);
    for (int i = 0; i < c; ++i) target[size_t(i)] = lines[i];
}

}  // namespace

bool record_holds_text(FormsContext& ctx, LineArray values, size_t b, int record, int c) {
    // The record number stands in for the total, so only the lines up to this record have to fit
    // in values.
    if (record < 1 || !table_in_range(values, b, record, c)) return false;
    for (machine::FarPtr line : record_lines(values, b, record, c))
        if (!line.is_null() && ctx.machine.memory.read8(line) != 0) return true;
    return false;
}

int insert_records(FormsContext& ctx, int n, LineArray values, size_t b, int position, int total, int c) {
    if (n < 1 || total < n || position < 1 || position > total || !table_in_range(values, b, total, c)) return -1;
    const int filled = std::min(n, total - position + 1);
    // All new strings are made before the first line is freed; a failure here returns with table
    // and marks untouched.
    std::vector<FarPtr> empties = empty_lines(ctx, filled * c);
    if (empties.empty()) return -1;
    // Read before the shift below overwrites marks. The new records take it, so inserting at a
    // marked record widens the block instead of splitting it.
    const bool mark = record_marked(ctx, position);
    for (int k = total - n + 1; k <= total; ++k) lines_free(ctx, record_lines(values, b, k, c));
    // Runs from the bottom up so that no record is overwritten before it has moved: for n 1,
    // position 2 and total 5 it goes 4 to 5, 3 to 4, 2 to 3.
    for (int k = total - n; k >= position; --k) {
        LineArray from = record_lines(values, b, k, c);
        put_record(values, b, k + n, c, from.data());
        move_mark(ctx, k, k + n);
    }
    for (int k = 0; k < filled; ++k) {
        put_record(values, b, position + k, c, empties.data() + k * c);
        set_record_mark(ctx, position + k, mark);
    }
    return 0;
}

int delete_records(FormsContext& ctx, int n, LineArray values, size_t b, int position, int total, int c) {
    if (n < 1 || total < n || position < 1 || position + n - 1 > total || !table_in_range(values, b, total, c))
        return -1;
    std::vector<FarPtr> empties = empty_lines(ctx, n * c);
    if (empties.empty()) return -1;
    for (int k = position; k < position + n; ++k) lines_free(ctx, record_lines(values, b, k, c));
    // Runs from the top down, the reverse of inserting, because records move towards lower
    // numbers: deleting record 2 of 5 moves 3 to 2, 4 to 3, 5 to 4.
    for (int k = position + n; k <= total; ++k) {
        LineArray from = record_lines(values, b, k, c);
        put_record(values, b, k - n, c, from.data());
        move_mark(ctx, k, k - n);
    }
    // The last n slots still hold pointers that were freed or moved up. Replacing them keeps two
    // records from owning the same string, and clearing their marks removes the copies left behind
    // by move_mark.
    for (int k = 0; k < n; ++k) {
        put_record(values, b, total - n + 1 + k, c, empties.data() + k * c);
        set_record_mark(ctx, total - n + 1 + k, false);
    }
    return 0;
}

int copy_records(FormsContext& ctx, bool move, LineArray values, size_t b, int position, int total, int c) {
    const int first = first_mark(ctx);
    int count = count_marks(ctx);
    // The first mark and the count describe the whole block only because marks are always
    // consecutive.
    if (count == 0 || position < 1 || position > total || first + count - 1 > total ||
        !table_in_range(values, b, total, c))
        return -1;
    if (!move) {
        // A copy that would run past the end is shortened: three marked records copied to position
        // 9 of 10 become two.
        count = std::min(count, total - position + 1);
        std::vector<FarPtr> copies;
        for (int i = 0; i < count * c; ++i) {
            // Every source line is duplicated before any target is freed, so the target may
            // overlap the block.
            FarPtr p = dup_string(ctx, ctx.machine.memory.read_string(values[b + size_t(first - 1) * size_t(c) + size_t(i)]));
            if (p.is_null()) {
                for (FarPtr q : copies) ctx.machine.heap.free(q);
                return -1;
            }
            copies.push_back(p);
        }
        for (int k = 0; k < count; ++k) {
            lines_free(ctx, record_lines(values, b, position + k, c));
            put_record(values, b, position + k, c, copies.data() + k * c);
        }
    } else {
        // Once the block is taken out, a position inside it names no remaining record to put it
        // before.
        if (position >= first && position < first + count) return -1;
        // The block taken out and put back before the record at position:
        // only the lines' places change, nothing is allocated.
        std::vector<int> order;
        // For ten records, block 2 to 3 and position 6, order becomes 1 4 5 2 3 6 7 8 9 10. As
        // position lies outside the block, each record appears exactly once and no string is lost
        // or shared.
        for (int k = 1; k <= total; ++k) {
            if (k == position)
                for (int m = first; m < first + count; ++m) order.push_back(m);
            if (k < first || k >= first + count) order.push_back(k);
        }
        // The pointers are gathered in full first, since writing record k may overwrite one that
        // is still needed later in the order.
        std::vector<FarPtr> lines;
        for (int k : order) {
            LineArray from = record_lines(values, b, k, c);
            lines.insert(lines.end(), from.begin(), from.end());
        }
        for (int k = 1; k <= total; ++k) put_record(values, b, k, c, lines.data() + (k - 1) * c);
    }
    // The marks do not follow the records; both a copy and a move end with no block. The failing
    // returns above leave the marks alone.
    clear_marks(ctx);
    return 0;
}

}  // namespace vrx
