// The context of a running shell (or installer) is a chain of records, one
// per floor of the library, each extending the one below: CoreContext here,
// then the cache's, the keys', the screen's and so on up to Context on the
// top floor, which the programs extend in turn. Every library operation
// takes as its first argument the context of its own floor (or a lower
// one), so that it can reach the state of its floor and the floors below
// and not, for it does not compile, the state of a floor above. There are
// no globals, so a test can run several shells side by side.
//
// Each floor's state is a plain record declared in that floor's state
// header, and each floor's context header holds data only. Where a lower
// floor must reach up (F1 opening help in the key read, the recording
// keys, a menu's autohelp), it goes through the seams, which are given
// once, by the program that makes the context.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>

#include "lib/core/context_settings.h"
#include "lib/core/message_state.h"
#include "platform/machine.h"

namespace vrx {

struct CoreContext;

// What the key read and the menus reach of the floors above them. A null
// seam is a part the program leaves out: F1 then brings no help, the
// recording keys are ordinary keys, and menus show no autohelp.
//
// A seam is handed the context it was called with, as the floor that calls
// it knows it. Only the program that made the context sets its seams, so
// the context is always the whole one that program made: the implementer,
// on a floor above, reaches its own floor's context with a static_cast to
// that floor's type (see seam_context).
struct ContextSeams {
    void (*show_help)(CoreContext&) = nullptr;               // F1 in get_key
    bool (*read_autohelp_lines)(CoreContext&, uint16_t location) = nullptr;  // a full-mode menu's lines
    // Ctrl-F10 and Alt-F10 in get_key (start and end a recording), and
    // every code get_key hands out while a recording runs.
    void (*recording_key)(CoreContext&, uint16_t key) = nullptr;
    void (*record_code)(CoreContext&, uint16_t code) = nullptr;
    // Where form pages come from: empty, the overlay loader's
    // load_menu_definition; a test may hand pages of its own.
    std::function<machine::FarPtr(CoreContext&, std::string_view overlay_file, uint16_t number)> load_page;
    // F8 in a file column of a table: (the column's file type, values,
    // first line, step, maximum) -> the number of names stored. Empty: the
    // file list's pick_files.
    std::function<int(CoreContext&, std::string_view, std::span<machine::FarPtr>, size_t, size_t, size_t)>
        pick_files;
};

// The lowest floor's context: the machine, what differs between the
// programs, the seams and the programs' message tables.
struct CoreContext {
    CoreContext(machine::Machine& machine, ContextSettings settings = {}, ContextSeams seams = {})
        : machine(machine), settings(settings), seams(seams) {}
    CoreContext(const CoreContext&) = delete;
    CoreContext& operator=(const CoreContext&) = delete;

    machine::Machine& machine;
    const ContextSettings settings;
    const ContextSeams seams;

    MessageState messages;
};

// The context a seam's implementer works with: the floor's own context
// that the program's whole context extends. Valid only in a seam, for the
// reason given at ContextSeams.
template <typename FloorContext>
FloorContext& seam_context(CoreContext& ctx) {
    static_assert(std::is_base_of_v<CoreContext, FloorContext>);
    return static_cast<FloorContext&>(ctx);
}

}  // namespace vrx
