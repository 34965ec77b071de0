// The console device CON and the clock device CLOCK$.
//
// CON is the machine's own console: what the program writes goes through
// the BIOS teletype onto the emulated screen, what it reads comes from the
// BIOS key buffer, so the user's terminal never sees a byte the program
// wrote. Only console programs (the console front-end, for programs of
// standard input and output) have CON on the host's standard handles; there
// only what shows as text in the terminal's encoding is written, the rest as
// '?' (host_text.h), so a file copied to CON or a typed answer shown again
// cannot retitle, clear or ring the user's terminal.
//
// A read in cooked mode (the default) is DOS's line input: keys are echoed,
// Backspace takes back a character, Esc drops the line, Enter ends it and
// the line with CR LF is handed out over as many reads as the program
// makes. In raw mode (IOCTL bit 5) each key's character is handed out as it
// is typed, without echo. Ctrl-Break while DOS waits for a key calls the
// program's INT 23h handler; when it returns, the read ends with what it has
// (0 bytes at the start of a line), so a copy from CON comes to an end.
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/host_text.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

constexpr uint8_t bel = 0x07, bs = 0x08, tab = 0x09, lf = 0x0A, cr = 0x0D, esc = 0x1B;
constexpr size_t max_line = 127;      // as DOS's buffered input takes, Enter excluded
constexpr uint16_t beep_divisor = 1331;  // the BIOS beep, about 896 Hz

void beep(Ports& ports) {
    ports.out(Ports::timer_control, 0xB6);  // channel 2, square wave, low then high byte
    ports.out(Ports::timer_channel2, uint8_t(beep_divisor & 0xFF));
    ports.out(Ports::timer_channel2, uint8_t(beep_divisor >> 8));
    uint8_t bits = ports.in(Ports::speaker);
    ports.out(Ports::speaker, uint8_t(bits | 0x03));
    ports.out(Ports::speaker, uint8_t(bits & ~0x03));
}

// INT 10h function 0Eh on page 0: BEL, BS, CR and LF move or sound; every
// other byte is a glyph written in the attribute already at the cursor.
// Past the last column the cursor wraps; past the last row the screen
// scrolls up one line.
void teletype(Machine& m, uint8_t c) {
    CursorState at = m.bios.cursor(0);
    int row = at.row, column = at.column;
    switch (c) {
    case bel: beep(m.ports); return;
    case bs: if (column > 0) --column; break;
    case cr: column = 0; break;
    case lf: ++row; break;
    default:
        m.bios.write_char_attr(0, c, uint8_t(m.bios.read_char_attr(0) >> 8), 1);
        if (++column == Bios::columns) {
            column = 0;
            ++row;
        }
    }
    if (row == Bios::rows) {
        row = Bios::rows - 1;
        m.bios.set_cursor_position(0, uint8_t(row), 0);
        uint8_t fill = uint8_t(m.bios.read_char_attr(0) >> 8);
        m.bios.scroll_up(1, 0, 0, Bios::rows - 1, Bios::columns - 1, fill);
    }
    m.bios.set_cursor_position(0, uint8_t(row), uint8_t(column));
}

// Cooked output expands a tab to the next multiple of eight columns.
void console_put(Machine& m, uint8_t c, bool raw) {
    if (c != tab || raw) return teletype(m, c);
    do teletype(m, ' ');
    while (m.bios.cursor(0).column % 8 != 0);
}

bool write_all(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += size_t(n);
        else if (n < 0 && errno == EINTR) continue;
        else return false;
    }
    return true;
}

uint16_t hand_out(std::string& pending, std::span<uint8_t> buffer) {
    size_t n = std::min(buffer.size(), pending.size());
    std::copy_n(pending.begin(), n, buffer.begin());
    pending.erase(0, n);
    return uint16_t(n);
}

}  // namespace

bool Dos::console_on_host() const { return machine_.config().frontend == FrontendKind::console; }

bool Dos::flush_console() {
    std::string& held = state_->console.held;
    if (held.empty()) return true;
    const bool written = write_all(1, std::span(reinterpret_cast<const uint8_t*>(held.data()), held.size()));
    held.clear();
    return written;
}

DosResult<uint16_t> Dos::write_console(dos::OpenFile& file, std::span<const uint8_t> buffer) {
    if (console_on_host()) {
        std::string shown = shown_on_host(
            std::string_view(reinterpret_cast<const char*>(buffer.data()), buffer.size()), host_encoding_from_environment());
        // The front-end may rewrite the line ends for the host (LF alone).
        machine_.frontend().console_output(file.console_out, shown);
        dos::ConsoleLine& console = state_->console;
        if (console.output_is_terminal < 0) console.output_is_terminal = isatty(1) ? 1 : 0;
        // A terminal shows each text as it is written; standard error is
        // never held, and what standard output held goes before it.
        constexpr size_t held_bytes = 4096;
        const bool held = file.console_out == 1 && console.output_is_terminal == 0;
        if (held) console.held += shown;
        if (!held || console.held.size() >= held_bytes) {
            if (!flush_console()) return {0, dos_error::access_denied};
        }
        if (!held && !write_all(file.console_out, std::span(reinterpret_cast<const uint8_t*>(shown.data()), shown.size())))
            return {0, dos_error::access_denied};
        return {uint16_t(buffer.size()), 0};
    }
    bool raw = file.info & dos::device_bits::raw;
    for (uint8_t c : buffer) console_put(machine_, c, raw);
    machine_.frontend().refresh(machine_);
    return {uint16_t(buffer.size()), 0};
}

DosResult<uint16_t> Dos::read_console(dos::OpenFile& file, std::span<uint8_t> buffer) {
    if (console_on_host()) {
        // The question is out before its answer is waited for.
        flush_console();
        for (;;) {
            ssize_t n = ::read(file.console_in, buffer.data(), buffer.size());
            if (n >= 0) return {uint16_t(n), 0};
            if (errno != EINTR) return {0, dos_error::access_denied};
        }
    }
    std::string& pending = state_->console.pending;
    if (buffer.empty()) return {0, 0};
    bool raw = file.info & dos::device_bits::raw;
    if (!pending.empty() && !raw) return {hand_out(pending, buffer), 0};
    std::string line;
    for (;;) {
        // A key, or a Ctrl-Break: the front-end is given the chance to
        // deliver either before the machine waits.
        std::optional<uint16_t> key = machine_.bios.key_status();
        if (break_pending_) {
            deliver_break();
            pending.clear();
            return {0, 0};
        }
        if (!key) {
            machine_.frontend().wait(machine_);
            continue;
        }
        uint8_t c = uint8_t(machine_.bios.key_read());
        if (raw) {
            buffer[0] = c;
            return {1, 0};
        }
        if (c == cr) {
            console_put(machine_, cr, false);
            console_put(machine_, lf, false);
            pending = line + "\r\n";
            return {hand_out(pending, buffer), 0};
        }
        if (c == bs) {
            if (line.empty()) continue;
            line.pop_back();
            for (uint8_t e : {bs, uint8_t(' '), bs}) console_put(machine_, e, false);
        } else if (c == esc) {
            line.clear();
            for (uint8_t e : {uint8_t('\\'), cr, lf}) console_put(machine_, e, false);
        } else if (c != 0 && line.size() < max_line) {
            line.push_back(char(c));
            console_put(machine_, c, false);
        } else {
            beep(machine_.ports);  // an extended key, or the line is full
        }
    }
}

// Six bytes as DOS's clock driver gives them: days since 1 January 1980
// (a word), minutes, hours, hundredths, seconds.
DosResult<uint16_t> Dos::read_clock(std::span<uint8_t> buffer) {
    CalendarDate date = machine_.clock.date();
    TimeOfDay time = machine_.clock.time_of_day();
    static constexpr int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    uint32_t days = 0;
    for (int y = 1980; y < date.year; ++y) days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
    for (int mo = 1; mo < date.month; ++mo) days += uint32_t(month_days[mo - 1] + (mo == 2 && leap ? 1 : 0));
    days += uint32_t(date.day - 1);
    const uint8_t record[6] = {uint8_t(days & 0xFF), uint8_t(days >> 8), time.minute,
                               time.hour, time.hundredths, time.second};
    size_t n = std::min<size_t>(buffer.size(), sizeof record);
    std::copy_n(record, n, buffer.begin());
    return {uint16_t(n), 0};
}

}  // namespace vrx::machine
