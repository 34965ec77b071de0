// Reading program_names from the shared data segment.
#include "shell/program_names.h"

#include <array>
#include <string_view>

#include "lib/core/context.h"
#include "lib/core/shared_data.h"

namespace vrx {

namespace {

using machine::FarPtr;

// Numbers start at 1 and a far pointer takes 4 bytes, so program 7 is at offset 24. The range is
// not checked here.
FarPtr name_slot(int number) { return shared::at(uint16_t(shared::program_names + 4 * (number - 1))); }

constexpr size_t longest_name = 80;

constexpr std::array<std::string_view, program_count> provisional_names = {
    "Words", "Graphs", "Art", "", "", "", "Layout", "System", "",
};

}  // namespace

// The range check comes first because a number outside 1 to 9 would read a pointer from beyond the
// table.
std::string program_name(Context& ctx, int number) {
    if (number < 1 || number > program_count) return {};
    FarPtr text = ctx.machine.memory.read_far(name_slot(number));
    return text.is_null() ? std::string{} : ctx.machine.memory.read_string(text, longest_name);
}

// A count above 9 only adds empty names.
std::vector<std::string> program_names(Context& ctx, int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) names.push_back(program_name(ctx, n));
    return names;
}

// "Presentation" gives "ovPresen"; an empty name gives just "ov".
std::string program_overlay_file(Context& ctx, int number) {
    return "ov" + program_name(ctx, number).substr(0, 6);
}

void install_provisional_program_names(Context& ctx) {
    auto& m = ctx.machine;
    // A single slot already set leaves the whole table untouched.
    for (int n = 1; n <= program_count; ++n)
        if (!m.memory.read_far(name_slot(n)).is_null()) return;
    for (int n = 1; n <= program_count; ++n) {
        std::string_view name = provisional_names[size_t(n - 1)];
        // The extra byte holds the terminating zero, so even an empty name gets a block and a
        // non-null slot.
        FarPtr text = m.heap.allocate(uint32_t(name.size() + 1));
        // Names placed before a failed allocation stay; the remaining slots are still null and
        // read as empty.
        if (text.is_null()) return;
        m.memory.write_string(text, name);
        m.memory.write_far(name_slot(n), text);
    }
}

}  // namespace vrx
