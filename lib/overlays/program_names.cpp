// Reading program_names from the shared data segment.
#include "lib/overlays/program_names.h"

#include <array>
#include <string_view>

#include "lib/overlays/overlays_context.h"
#include "lib/core/shared_data.h"

namespace vrx {

namespace {

using machine::FarPtr;

// Each far pointer takes 4 bytes and programs count from 1, so program 3 lies 8 bytes into the
// table. The range is checked by the caller.
FarPtr name_slot(int number) { return shared::at(uint16_t(shared::program_names + 4 * (number - 1))); }

constexpr size_t longest_name = 80;

}  // namespace

std::string program_name(OverlaysContext& ctx, int number) {
    // Keeps name_slot inside the table; a larger count given to program_names just adds empty
    // names.
    if (number < 1 || number > program_count) return {};
    FarPtr text = ctx.machine.memory.read_far(name_slot(number));
    return text.is_null() ? std::string{} : ctx.machine.memory.read_string(text, longest_name);
}

std::vector<std::string> program_names(OverlaysContext& ctx, int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) names.push_back(program_name(ctx, n));
    return names;
}

std::string program_overlay_file(OverlaysContext& ctx, int number) {
    // A shorter name is taken whole, and an empty one leaves just "ov".
    return "ov" + program_name(ctx, number).substr(0, 6);
}

}  // namespace vrx
