// Terminal input to BIOS key words: a table-driven decoder of the byte
// sequences that xterm, VTE, Konsole, rxvt, tmux, the kitty keyboard protocol
// and the Linux console send for keys.
//
// Examples, byte by byte:
//   "\e[1;5D"     CSI, key 1 with modifier 5 (1 + Ctrl), final D = Left:
//                 Ctrl-Left, 0x7300
//   "\e[15;2~"    CSI, old-style key 15 (F5) with modifier 2 (1 + Shift):
//                 Shift-F5, 0x5800
//   "\e[27;3;97~" modifyOtherKeys: modifier 3 (1 + Alt), character 97 'a':
//                 Alt-A, 0x1E00
//   "\e[97;5u"    kitty protocol: character 97 with Ctrl: Ctrl-A, 0x1E01
//   "\eO2P"       Konsole's SS3 form with modifier 2: Shift-F1, 0x5400
//   "\e[[A"       Linux console F1, 0x3B00
//   "\e\e[A"      rxvt's Esc prefix on Up: Alt-Up (no BIOS code, dropped)
//   "\ex"         Esc prefix on a character: Alt-X, 0x2D00
//   "\xc3\xa9"    UTF-8 for U+00E9, CP437 0x82: 0x0082
// A lone ESC is the Esc key once the caller's delay has passed (expire()).
//
// Ctrl-] starts a fall-back for keys that terminals keep for themselves:
// Ctrl-] then 1..9, 0 gives F1..F10; s, c and a before the digit add Shift,
// Ctrl and Alt to that key; Ctrl-] Ctrl-] gives Ctrl-] itself; Ctrl-] d
// is the front-end's own diskette key, never a key of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vrx::machine {

// Where sequences differ between terminal families.
enum class TerminalFlavour {
    xterm,          // xterm, VTE, Konsole, kitty, tmux, screen
    rxvt,           // Shift-F1, F2 as "\e[23~", "\e[24~"
    linux_console,  // modifiers of plain sequences only from the console's shift state
};

struct KeyEvent {
    enum class Kind {
        key,          // word is the BIOS key word
        ctrl_break,   // Ctrl-C
        suspend,      // Ctrl-Z
        kitty_reply,  // the terminal answered the kitty keyboard protocol query
        attributes,   // its answer to the device-attributes query; word 1: it draws sixel
        diskette,     // Ctrl-] d: the user wants to see or change a diskette
    };
    Kind kind = Kind::key;
    uint16_t word = 0;
    bool operator==(const KeyEvent&) const = default;
};

struct KeyDecoderOptions {
    TerminalFlavour flavour = TerminalFlavour::xterm;
    // On the Linux console: the modifier bits (pc_keys::shift, ctrl, alt)
    // held at this moment; asked for keys whose sequence carries none.
    std::function<int()> console_modifiers;
};

class KeyDecoder {
public:
    explicit KeyDecoder(KeyDecoderOptions options = {});

    // Decodes what the bytes complete; an unfinished sequence is kept.
    void feed(std::string_view bytes, std::vector<KeyEvent>& out);
    // An unfinished sequence (a lone ESC above all) is waiting.
    bool pending() const { return !buffer_.empty(); }
    // No more bytes came in time: what is waiting is taken as it is.
    void expire(std::vector<KeyEvent>& out);

private:
    enum class Step { done, incomplete };
    Step decode_one(bool at_end, std::vector<KeyEvent>& out);
    bool take_prefix_byte(uint8_t byte, std::vector<KeyEvent>& out);

    KeyDecoderOptions options_;
    std::string buffer_;
    bool prefix_active_ = false;  // Ctrl-] was typed
    int prefix_modifiers_ = 0;
};

// Every event in the bytes, as if the delay passed after the last byte.
std::vector<KeyEvent> decode_keys(std::string_view bytes, KeyDecoderOptions options = {});

}  // namespace vrx::machine
