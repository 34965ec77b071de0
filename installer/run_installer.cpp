// The installer's program start: the title box, the installation pages,
// then the installation itself.
#include "installer/install_answers.h"
#include "installer/installer.h"

#include "lib/dialogs/messages.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/forms/form.h"
#include "lib/keys/key_codes.h"
#include "lib/keys/keyboard.h"
#include "lib/macros/library_seams.h"
#include "lib/overlays/overlay_loader.h"
#include "lib/overlays/resident_menus.h"
#include "lib/screen/screen.h"
#include "overlays/overlay_routines.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/overlays/program_buffers.h"
#include "lib/dialogs/help_location.h"
#include "lib/files/file_scopes.h"
#include "lib/overlays/overlay_changes.h"
#include "lib/screen/screen_changes.h"
#include "lib/keys/get_key.h"
#include "lib/overlays/program_start.h"

namespace vrx {

namespace {

using machine::FarPtr;

constexpr uint16_t resident_reserve_bytes = 5000;
// Must cover the same pages that take_page_defaults walks, 1 to its last_page of 9; a page added
// after them needs both places changed.
constexpr std::array<uint16_t, 9> installation_pages{1, 2, 3, 4, 5, 6, 7, 8, 9};

void title_box(OverlaysContext& ctx) {
    const uint8_t normal = ctx.screen.scheme.attr_normal;
    draw_box(ctx, 6, 1, 16, 80, normal);
    // Text starts in column 7 and the right border stands in column 80, so a line can hold at most
    // 73 characters before it overwrites the box.
    const std::pair<uint16_t, const char*> lines[] = {
        {8, "                      VORALIN GRAPHICS SYSTEM"},
        {10, "                        Installation utility"},
        {12, "   Copies the system from its distribution diskettes onto a fixed"},
        {13, "   disk or a set of working diskettes, and sets up your devices."},
        {14, "   Press F1 on any question for help; ESC leaves the installation."},
    };
    for (auto [row, text] : lines) put_text(ctx, text, row, 7, normal);
}

// The answers from the pages; false when the user left with ESC.
bool ask_questions(InstallerContext& ctx, LineArray answers) {
    // The lines start empty because take_page_defaults fills only lines that are still empty; text
    // left here would pass for the user's answer.
    for (size_t i = 0; i < answers.size(); ++i) lines_set(ctx, answers, i, "");
    clear_row(ctx, ctx.screen.scheme.message_row);
    save_screen(ctx, ctx.screen.work_screen_buffer);
    uint16_t ended = run_form_pages(ctx, "ovinstal", 0, 1, answers);
    restore_screen(ctx, ctx.screen.work_screen_buffer);
    // ESC leaves before the defaults are taken, but the lines were already set above, so the
    // caller frees them in this case too.
    if (ended == key::esc) return false;
    take_page_defaults(ctx, answers);
    return true;
}

// True when an installation was made to its end.
bool run_installation(InstallerContext& ctx) {
    set_overlay_file(ctx, "ovinstal");
    if (!file_exists(ctx, "ovinstal", DIR_NONE, "")) {
        show_message_wait(ctx, "Must be logged on drive with installation diskette");
        return false;
    }
    if (load_overlay(ctx, 1).is_null()) return false;
    preload_resident_menus(ctx, "ovinstal", installation_pages, resident_reserve_bytes);
    show_message(ctx, "Press any key to begin");
    // Leaving here skips both frees below, since neither the device fields nor the answer lines
    // have been set up yet.
    if (read_key(ctx) == key::esc) return false;
    bool finished = false;
    // Comes before the pages, so a device list that cannot be read ends the run without a question
    // being asked.
    if (install_device_fields(ctx)) {
        std::array<FarPtr, install::answer_count> storage{};
        LineArray answers(storage);
        if (ask_questions(ctx, answers)) {
            set_help_location(ctx, 0xFFFF);
            finished = install_system(ctx, answers);
        }
        lines_free(ctx, answers);
    }
    // Stands outside the condition, so it also runs when install_device_fields has failed.
    free_device_names(ctx);
    return finished;
}

}  // namespace

InstallerContext::InstallerContext(machine::Machine& machine)
    : Context(machine, installer_settings(), library_seams()) {
    register_overlay_routines(*this);  // the pages' entries name them
}

int run_installer(InstallerContext& ctx) {
    const ProgramStart started = start_program(ctx, title_box);
    bool finished = false;
    // When the buffers could not be made, the run goes straight to the cleanup below and finished
    // stays false, which gives the same exit status as an installation the user left.
    if (started.buffers_made) {
        set_break_level(ctx, 1);
        set_retry_prompts(ctx, 1);
        set_help_location(ctx, 0);
        finished = run_installation(ctx);
    }
    free_program_buffers(ctx);
    set_video_mode(ctx, started.video_mode);
    clear_screen(ctx);
    return finished ? installer_finished : installer_not_finished;
}

}  // namespace vrx
