// Messages: progress texts on the message row, and error texts in a
// reverse-video bar on the error row that wait for a key (F1 gives help).
#pragma once

#include <cstdint>
#include <string_view>

namespace vrx {

struct DialogsContext;

// Help locations of the library's own prompts.
namespace help_code {
inline constexpr uint16_t numbered_message = 0xF000;  // + the message number
inline constexpr uint16_t no_memory = 0xFF01;
inline constexpr uint16_t device_not_ready = 0xFF03;
inline constexpr uint16_t disk_full = 0xFF04;
inline constexpr uint16_t read_failed = 0xFF05;   // then write, open, create, close to 0xFF09
inline constexpr uint16_t diskette_problem = 0xFF0A;
inline constexpr uint16_t invalid_path = 0xFF0B;
inline constexpr uint16_t invalid_name = 0xFF0C;
}  // namespace help_code

// Clears the message row and writes text at column 1 (an empty text just
// clears it).
void show_message(DialogsContext& ctx, std::string_view text);
// The same, then one key through get_key.
void show_message_wait(DialogsContext& ctx, std::string_view text);
// " text " on the error row in attr_error, the error buzz, then keys from
// the keyboard: F1 shows help and waits again, any other key clears the row.
void show_error(DialogsContext& ctx, std::string_view text);
// show_error, then break_request back to 0.
void show_error_reset(DialogsContext& ctx, std::string_view text);
// show_error of message number n with help location 0xF000 + n.
void show_numbered_message(DialogsContext& ctx, uint16_t number);
// "Insufficient memory", help location 0xFF01.
void report_no_memory(DialogsContext& ctx);

}  // namespace vrx
