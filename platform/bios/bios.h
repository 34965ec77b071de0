// The PC BIOS services that the programs call: video (INT 10h), keyboard
// (INT 16h), printer (INT 17h), serial (INT 14h), the equipment word and the
// clock tick count. Each service is a thin method over the machine's memory,
// ports and devices; rows, columns and pages are 0-based as the BIOS has them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/bios/key_buffer.h"
#include "platform/bios/port_targets.h"
#include "platform/memory.h"

namespace vrx::machine {

class Machine;

struct CursorState {
    uint8_t row = 0, column = 0;          // 0-based
    uint8_t start_line = 6, end_line = 7; // shape scan lines
};

class Bios {
public:
    static constexpr int rows = 25, columns = 80;

    explicit Bios(Machine& machine);
    ~Bios();

    // Video. Modes 0 to 3 and 7 are 80 x 25 text here (40-column modes are
    // shown as 80 columns); set_video_mode clears the screen in attribute
    // 0x07, homes the cursor, sets the mode's cursor shape and the CRT base
    // port in the BIOS data area.
    void set_video_mode(uint8_t mode);
    uint8_t video_mode() const;
    uint16_t video_segment() const;  // 0xB000 in mode 7, else 0xB800
    void set_cursor_position(uint8_t page, uint8_t row, uint8_t column);
    CursorState cursor(uint8_t page) const;
    void set_cursor_shape(uint8_t start_line, uint8_t end_line);
    uint16_t read_char_attr(uint8_t page) const;  // at the cursor: attribute * 256 + character
    void write_char_attr(uint8_t page, uint8_t character, uint8_t attribute, uint16_t count);
    // Scrolls the window (rows top..bottom, columns left..right, inclusive)
    // up or down by lines, filling the new lines with blanks in fill_attr;
    // 0 lines, or more than the window holds, clears the window.
    void scroll_up(uint8_t lines, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                   uint8_t fill_attr);
    void scroll_down(uint8_t lines, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                     uint8_t fill_attr);

    // Keyboard. key_status is the non-blocking check (AH=1): the waiting
    // word, or nothing; it lets the front-end deliver input first. key_read
    // (AH=0) waits for a key, through the front-end, and removes it. A
    // program that waits must call key_read: polling key_status in a loop
    // never ends in a headless run.
    std::optional<uint16_t> key_status();
    uint16_t key_read();
    uint8_t shift_flags() const;  // 0040:0017
    KeyBuffer& key_buffer() { return keys_; }

    // Printer, ports 0 to 2 (LPT1 to LPT3); status bits as printer_status.
    // An absent port answers time-out and I/O error.
    uint8_t printer_write(uint8_t port, uint8_t byte);
    uint8_t printer_init(uint8_t port);
    uint8_t printer_status(uint8_t port);
    void attach_printer(uint8_t port, std::unique_ptr<PrinterTarget> target);

    // Serial, ports 0 to 3 (COM1 to COM4); results as serial_status. An
    // absent port answers time-out.
    uint16_t serial_init(uint8_t port, uint8_t parameters);
    uint16_t serial_send(uint8_t port, uint8_t byte);
    uint16_t serial_receive(uint8_t port);
    uint16_t serial_status(uint8_t port);
    void attach_serial(uint8_t port, std::unique_ptr<SerialTarget> target);

    uint16_t equipment() const;  // 0040:0010
    // 0040:006C, refreshed from the clock. A read that finds the count as
    // the last read left it, with no progress noted in between, sleeps
    // (through the front-end) until the next tick is due, or for half a
    // second while it waits on an absent printer: a program that polls the
    // clock does not spin, one that reads it between its writes is not
    // slowed.
    uint32_t tick_count();
    // The program did something besides looking (sent a byte, took a key):
    // its next tick read is no poll.
    void note_progress() {
        progress_ = true;
        waits_on_absent_printer_ = false;
    }

    // Called once by the machine: the BIOS data area as a PC leaves it at
    // boot (equipment word, mode 3, cursor, key buffer, CRT base port).
    void power_on();

private:
    Machine& machine_;
    KeyBuffer keys_;
    std::optional<uint32_t> last_tick_;
    bool progress_ = false;
    // The last printer asked after is absent: a program polling the clock
    // now waits for a printer that cannot come but by the user's doing, so
    // the machine sleeps a half second at a time (input still wakes it).
    bool waits_on_absent_printer_ = false;
    std::array<std::unique_ptr<PrinterTarget>, 3> printers_;
    std::array<std::unique_ptr<SerialTarget>, 4> serials_;
};

}  // namespace vrx::machine
