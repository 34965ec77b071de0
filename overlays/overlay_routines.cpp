// Registering our overlays' native routines: each decodes its operands
// from the entry code and calls the routine's C++ body.
#include "overlays/overlay_routines.h"

#include <array>
#include <string>

#include "lib/utilities/utilities_context.h"
#include "overlays/routine_names.h"
#include "overlays/routines/configuration_step.h"
#include "overlays/routines/graphs_program.h"
#include "overlays/routines/overlay_screens.h"
#include "overlays/routines/output_program.h"
#include "overlays/routines/projects_program.h"
#include "overlays/routines/words_program.h"

namespace vrx {

namespace {

// An operand that the entry code leaves out reads as 0, so a handler never indexes past the end of
// the list.
uint16_t operand(const machine::NativeCall& call, size_t i) {
    return i < call.operands.size() ? call.operands[i] : 0;
}

}  // namespace

// The handlers hold ctx by reference, so it must outlive every call the processor makes to them.
void register_overlay_routines(Context& ctx) {
    machine::Processor& p = ctx.machine.processor;
    // This one needs no context: its two operand words go back unchanged, in the same order, as
    // the result pair.
    p.register_routine(std::string(overlay::routine::form_page), [](machine::NativeCall& call) {
        return machine::RoutineResult{operand(call, 0), operand(call, 1)};
    });
    p.register_routine(std::string(overlay::routine::part_not_included), [&ctx](machine::NativeCall& call) {
        show_part_not_included(ctx, operand(call, 0));
        return machine::RoutineResult{};
    });
    p.register_routine(std::string(overlay::routine::output_program), [&ctx](machine::NativeCall&) {
        output_program(ctx);
        return machine::RoutineResult{};
    });
    p.register_routine(std::string(overlay::routine::projects_program), [&ctx](machine::NativeCall&) {
        projects_program(ctx);
        return machine::RoutineResult{};
    });
    // Operand 0 is the program's number; 1 and 2 together make the far pointer to its title, which
    // is read into a string before the screen runs.
    p.register_routine(std::string(overlay::routine::program_main), [&ctx](machine::NativeCall& call) {
        machine::FarPtr title{operand(call, 1), operand(call, 2)};
        std::string name = ctx.machine.memory.read_string(title, 80);
        return machine::RoutineResult{uint16_t(run_program_screen(ctx, operand(call, 0), name)), 0};
    });
    p.register_routine(std::string(overlay::routine::words_program), [&ctx](machine::NativeCall& call) {
        return machine::RoutineResult{uint16_t(words_program(ctx, operand(call, 0))), 0};
    });
    p.register_routine(std::string(overlay::routine::graphs_program), [&ctx](machine::NativeCall& call) {
        return machine::RoutineResult{uint16_t(graphs_program(ctx, operand(call, 0))), 0};
    });
    // The array's address comes from the call's arguments, not from operands in the entry code; a
    // missing word counts as 0.
    p.register_routine(std::string(overlay::routine::configuration_step), [&ctx](machine::NativeCall& call) {
        machine::FarPtr array{call.args.size() > 0 ? call.args[0] : uint16_t(0),
                              call.args.size() > 1 ? call.args[1] : uint16_t(0)};
        std::array<machine::FarPtr, 100> lines{};
        if (!array.is_null())
            for (size_t i = 0; i < lines.size(); ++i)
                lines[i] = ctx.machine.memory.read_far(array.plus(uint16_t(4 * i)));
        // The cast keeps the bits of a negative status: -1 goes back as 0xFFFF in the first word,
        // with 0 in the second.
        return machine::RoutineResult{uint16_t(configuration_step(ctx, lines)), 0};
    });
}

}  // namespace vrx
