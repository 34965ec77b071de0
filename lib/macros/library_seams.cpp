/*
 * Hands out a ContextSeams by value, with four seams set to the functions of the help and macro
 * recording headers.
 */
#include "lib/macros/library_seams.h"

#include "lib/forms/help.h"
#include "lib/macros/macro_recording.h"

namespace vrx {

ContextSeams library_seams() {
    ContextSeams seams;
    seams.show_help = show_help;
    seams.read_autohelp_lines = read_autohelp_lines;
    seams.recording_key = recording_key;
    seams.record_code = record_code;
    return seams;
}

}  // namespace vrx
