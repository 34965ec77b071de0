// Y/N questions and the device question.
#include "lib/dialogs/questions.h"

#include <string>

#include "lib/dialogs/dialogs_context.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/dialogs/messages.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

// The limit cuts only the question; the nine characters of the answers always follow whole. A long
// question cut to 70 therefore shows as 79 characters, and one cut to 55 as 64.
std::string with_answers(std::string_view question, size_t limit) {
    return std::string(question.substr(0, limit)) + " (Y or N)";
}

// Reads answers until Y, N or ESC: yes, no and cancel as given.
uint16_t read_answer(DialogsContext& ctx, uint16_t yes, uint16_t no, uint16_t cancel, bool esc_breaks) {
    for (;;) {
        uint16_t key = get_key(ctx);
        // ESC is matched on the whole 16-bit code, before the key is narrowed to its low byte for
        // the letters.
        if (key == key::esc) {
            // Set before returning, because ask_retry passes 0 for both no and cancel: the break
            // request alone tells its caller which was given.
            if (esc_breaks) set_break_request(ctx, 1);
            return cancel;
        }
        uint8_t answer = upper_case_answer(key);
        if (answer == 'Y') return yes;
        if (answer == 'N') return no;
        error_buzz(ctx);
    }
}

}  // namespace

uint8_t upper_case_answer(uint16_t key) {
    uint8_t c = uint8_t(key);
    return (c >= 'a' && c <= 'z') ? uint8_t(c - 'a' + 'A') : c;
}

uint16_t ask_yes_no(DialogsContext& ctx, std::string_view question) {
    show_message(ctx, with_answers(question, 70));
    uint16_t answer = read_answer(ctx, 1, 2, 0, false);
    // Reached after ESC too, since read_answer returns for every way out of the question.
    clear_row(ctx, ctx.screen.scheme.message_row);
    return answer;
}

uint16_t ask_retry(DialogsContext& ctx, std::string_view question) {
    show_message(ctx, with_answers(question, 55));
    attention_beep(ctx);
    uint16_t answer = read_answer(ctx, 1, 0, 0, true);
    clear_row(ctx, ctx.screen.scheme.message_row);
    return answer;
}

}  // namespace vrx
