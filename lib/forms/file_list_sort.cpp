// Sorting the file list in place: a quicksort over the entry pointers
// that keeps its pending ranges on an explicit stack instead of recursing.
#include "lib/forms/file_list.h"
#include "lib/forms/forms_context.h"

#include <cstring>
#include <utility>

namespace vrx {

namespace {

constexpr size_t range_stack_size = 500;

// Byte by byte, as unsigned characters, up to the terminator.
int compare_bytes(const char* a, const char* b, size_t size) { return std::strncmp(a, b, size); }

// Under keys 3 and 4 two entries are never equal: the one compared counts
// as not earlier (not smaller), so the secondary key is never consulted.
int compare_by(const FileEntry& a, const FileEntry& b, uint16_t key) {
    switch (key) {
    case sort_key::name: return compare_bytes(a.name, b.name, sizeof a.name);
    case sort_key::type: return compare_bytes(a.ext, b.ext, sizeof a.ext);
    case sort_key::date_time:
        if (a.date != b.date) return a.date < b.date ? -1 : 1;
        return a.time < b.time ? -1 : 1;
    case sort_key::size: return a.size < b.size ? -1 : 1;
    default: return 0;
    }
}

}  // namespace

int compare_file_entries(const FileEntry& a, const FileEntry& b, uint16_t primary, uint16_t secondary) {
    int order = compare_by(a, b, primary);
    if (order == 0 && secondary != primary) order = compare_by(a, b, secondary);
    return order;
}

void sort_file_list(FormsContext& ctx, uint16_t primary, uint16_t secondary) {
    auto& entries = ctx.file_list.entries;
    auto at = [&](int n) -> const FileEntry& { return *ctx.machine.memory.ref<FileEntry>(entries[size_t(n)]); };
    struct Range { int low, high; };
    Range stack[range_stack_size];
    size_t depth = 0;
    Range range{1, int(ctx.file_list.count)};
    for (;;) {
        if (range.low < range.high) {
            // The first element is the pivot; smaller entries gather behind it.
            int last_smaller = range.low;
            for (int n = range.low + 1; n <= range.high; ++n)
                if (compare_file_entries(at(n), at(range.low), primary, secondary) < 0)
                    std::swap(entries[size_t(++last_smaller)], entries[size_t(n)]);
            std::swap(entries[size_t(range.low)], entries[size_t(last_smaller)]);
            Range below{range.low, last_smaller - 1}, above{last_smaller + 1, range.high};
            bool below_larger = below.high - below.low > above.high - above.low;
            // The smaller part next keeps the stack at most log2(400) ranges
            // deep, far below its room.
            if (depth < range_stack_size) stack[depth++] = below_larger ? below : above;
            range = below_larger ? above : below;
            continue;
        }
        if (depth == 0) break;
        range = stack[--depth];
    }
}

}  // namespace vrx
