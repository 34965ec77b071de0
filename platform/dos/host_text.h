// What a console program's output may put on the user's terminal.
//
// A console program writes whatever it holds: its messages, and the names
// and answers the user typed or a file carried. Only what the terminal shows
// as text may reach it, so a name cannot retitle, clear or ring the user's
// terminal: CR, LF, TAB and BS move the cursor, printable ASCII shows, and
// every other control byte (C0, DEL) is shown as '?'. Bytes from 0x80 on
// depend on the terminal's encoding: in UTF-8 a whole sequence of a
// printable character passes and anything else (a stray or cut-off
// sequence, a C1 control U+0080..U+009F) is one '?' a byte; in a terminal of
// one byte a character, 0x80..0x9F are C1 controls (0x9B is CSI) and become
// '?', 0xA0 on show as that encoding's characters.
#pragma once

#include <string>
#include <string_view>

namespace vrx::machine {

enum class HostEncoding { utf8, single_byte };

// The encoding the user's locale says the terminal speaks (LC_ALL, LC_CTYPE,
// LANG, the first that is set, as the C library reads them).
HostEncoding host_encoding_from_environment();

// The bytes made safe to show, one byte for every byte: what would not show
// as text is '?'.
std::string shown_on_host(std::string_view bytes, HostEncoding encoding);

}  // namespace vrx::machine
