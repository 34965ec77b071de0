// Y/N questions on the message row.
#pragma once

#include <cstdint>
#include <string_view>

namespace vrx {

struct DialogsContext;

// "question (Y or N)", the question cut to 70 characters: 1 yes, 2 no,
// 0 ESC; any other key buzzes and is read again. No beep before it.
uint16_t ask_yes_no(DialogsContext& ctx, std::string_view question);
// The same after the attention beep, cut to 55 characters: 1 yes, 0 no;
// ESC gives 0 and sets break_request, so the interrupted operation stops.
uint16_t ask_retry(DialogsContext& ctx, std::string_view question);

// a-z to A-Z on the low byte, every other code unchanged; extended keys
// (low byte 0) give 0.
uint8_t upper_case_answer(uint16_t key);

}  // namespace vrx
