// Key scripts: the keys a headless run types, written as text.
//
// Syntax:
//   - Every character is one key press with its character and the scan
//     code of its key: "dir a:" is six keys. Characters beyond ASCII are
//     written in UTF-8 and typed as their code page 437 byte ("é" is 0x82).
//     A tab character types Tab.
//   - Line ends (LF, CR) are ignored, so a long script can be wrapped; a
//     key press of Enter is written <Enter>.
//   - <NAME> is a named key, names as key_names() lists them, in any case:
//     <F1>, <S-F10>, <C-F10>, <A-F10>, <A-x>, <C-x>, <Esc>, <Enter>, <Tab>,
//     <S-Tab>, <Bs>, <Up>, <PgDn>, <C-Home>, <Ins>, <Del> ...
//   - <NAME*N> presses it N times (1 to 999): <Down*3>.
//   - <lt> types '<'. A '>' outside a name is typed as it is.
//   - <Break> is Ctrl-Break: DOS delivers it to the program.
//   - <dump> writes the screen (see HeadlessFrontend).
//   - <wait> holds what follows until the program waits for a key with
//     nothing typed ahead, as a person reads the screen before typing: so a
//     <dump> after it shows the screen that asks, and keys after it are not
//     thrown away by a beep that discards typed-ahead keys.
//   - <disk A:NAME> changes the diskette in drive A: (a drive mapped to a
//     set of diskettes) to the one whose directory is called NAME (any
//     case) or to diskette number NAME (from 1), once the keys before it
//     are read: <wait><disk a:drivers1><Enter> answers "Place DRIVERS I
//     diskette in A:" as a person would.
//   - <# any text> is a comment and types nothing.
// Example: "<# open the file menu><A-f>report.txt<Enter><Down*2><dump>"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vrx::machine {

struct KeyScriptItem {
    enum class Kind { key, ctrl_break, dump, wait, diskette };
    Kind kind = Kind::key;
    uint16_t bios_word = 0;  // for a key: scan code * 256 + character
    char drive = 0;          // for a diskette change: the drive letter, upper case
    std::string diskette;    // and the diskette's name or number
    bool operator==(const KeyScriptItem&) const = default;
};

struct KeyScript {
    std::vector<KeyScriptItem> items;
    std::string error;  // "line 3, column 7: unknown key name <Fl>"; empty when parsed
    bool ok() const { return error.empty(); }
};

KeyScript parse_key_script(std::string_view text);

// Reads and parses the file; errors name the file.
KeyScript load_key_script(const std::string& path);

}  // namespace vrx::machine
