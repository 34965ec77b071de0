// The key read of every dialogue: macro playback, F1 help, macro recording
// (Ctrl-F10 to Alt-F10); the matching preview, the discarding of waiting
// keys, and the break poll of long operations.
#pragma once

#include <cstdint>

namespace vrx {

struct KeysContext;

// The next key code: the next code of a playing macro, else a key from the
// keyboard, expanded when it is a macro key. F1 opens help and Ctrl-F10 and
// Alt-F10 start and end a recording, each then reading on; every code
// handed out is recorded while a recording runs. Codes that come out of a
// macro are never looked up again.
uint16_t get_key(KeysContext& ctx);
// The code the next get_key would hand out, without taking it; -1 when
// nothing waits. Starts nothing.
int32_t preview_key(KeysContext& ctx);
// Discards the keys waiting and the rest of a playing macro.
void flush_keys(KeysContext& ctx);
// break_request after looking for a waiting ESC (break_level 1 and up) or
// Tab (break_level 2 and up); one DOS call first lets a Ctrl-Break in.
uint16_t poll_break(KeysContext& ctx);
void set_break_request(KeysContext& ctx, uint16_t value);
// Which keys break: 0 none, 1 ESC, 2 or more ESC or Tab.
void set_break_level(KeysContext& ctx, uint16_t level);
// Forgets a Ctrl-Break typed so far, a pending one included: for a prompt
// that must not take a break meant for what was on the screen before it.
void clear_break(KeysContext& ctx);
// Waits until a key waits (true) or a Ctrl-Break is typed (false, with
// break_request set): a prompt that takes the break as its answer.
bool wait_key_or_break(KeysContext& ctx);

// The table index of a macro key, or -1.
int find_macro_key(KeysContext& ctx, uint16_t key);

}  // namespace vrx
