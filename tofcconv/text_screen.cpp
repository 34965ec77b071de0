// Drawing the converter's screen into video memory, and its sounds and waits.
#include "tofcconv/text_screen.h"

#include <chrono>
#include <string>
#include <thread>

#include "platform/machine.h"

namespace vrx::tofcconv {

namespace {
// Double-line box characters of code page 437.
constexpr uint8_t box_top_left = 201, box_horizontal = 205, box_top_right = 187;
constexpr uint8_t box_vertical = 186, box_bottom_left = 200, box_bottom_right = 188;
constexpr int status_row = 20, prompt_row = 23, prompt_cursor_column = 56;
constexpr size_t status_chars = 64;
}  // namespace

int TextScreen::centre_column(size_t length) {
    // The cast truncates, so adding 0.49 rounds a half down: length 32 gives 24.49 and column 24,
    // length 33 gives 23.99 and column 23.
    return int((80.0 - double(length)) / 2.0 + 0.49);
}

void TextScreen::clear() {
    for (int row = 1; row <= 25; ++row) put_text(row, 1, std::string(80, ' '));
    set_cursor(1, 1);
}

void TextScreen::put_text(int row, int column, std::string_view text) { put_text(row, column, text, attribute_); }

void TextScreen::put_text(int row, int column, std::string_view text, uint8_t attribute) {
    uint16_t segment = m_.bios.video_segment();
    // Text is clipped at column 80 and does not wrap to the next row.
    for (size_t i = 0; i < text.size() && column + int(i) <= 80; ++i) {
        int col = column + int(i);
        // Skipping cell by cell lets a text that starts left of column 1 still show its remaining
        // characters, and keeps the offset below from going negative.
        if (row < 1 || row > 25 || col < 1) continue;
        // A cell is two bytes, character then attribute, so a row takes 160: row 2, column 3 is at
        // offset 164.
        machine::FarPtr cell{uint16_t((row - 1) * 160 + (col - 1) * 2), segment};
        m_.memory.write8(cell, uint8_t(text[i]));
        m_.memory.write8(cell.plus(1), attribute);
    }
}

void TextScreen::centre_text(int row, std::string_view text) { put_text(row, centre_column(text.size()), text); }

void TextScreen::double_box(int top, int left, int bottom, int right) {
    // right must be greater than left: a negative difference would turn into a huge unsigned
    // length.
    std::string edge(size_t(right - left - 1), char(box_horizontal));
    put_text(top, left, std::string(1, char(box_top_left)) + edge + char(box_top_right));
    for (int row = top + 1; row < bottom; ++row) {
        put_text(row, left, std::string(1, char(box_vertical)));
        put_text(row, right, std::string(1, char(box_vertical)));
    }
    put_text(bottom, left, std::string(1, char(box_bottom_left)) + edge + char(box_bottom_right));
}

void TextScreen::set_cursor(int row, int column) {
    m_.bios.set_cursor_position(0, uint8_t(row - 1), uint8_t(column - 1));
}

void TextScreen::show_status(std::string_view message) {
    // Padding plus message always reaches at least 64 characters, so the cut below gives every
    // message the same box. A 10-character message gets 29 blanks in front; one of up to 60
    // characters is shown whole, a longer one loses its end.
    int pad = 34 - int(message.size() / 2);
    std::string blanks(size_t(pad > 0 ? pad : 0), ' ');
    std::string text = (blanks + std::string(message) + blanks).substr(0, status_chars);
    int column = centre_column(text.size());
    int right = column + int(text.size()) + 1;
    double_box(status_row - 1, column - 2, status_row + 1, right);
    put_text(status_row, column - 1, " " + text + " ");
    m_.frontend().refresh(m_);
    wait_seconds(1);
}

void TextScreen::key_prompt() {
    beep();
    centre_text(prompt_row, "Press any key to continue . . . ");
    // The 32-character prompt starts at column 24, so column 56 is just after it.
    set_cursor(prompt_row, prompt_cursor_column);
    read_key();
}

void TextScreen::beep() {
    m_.ports.out(machine::Ports::timer_control, 0xB6);  // channel 2, square wave, both bytes
    // The timer takes the low byte first: 1491 is sent as 0xD3, then 0x05.
    m_.ports.out(machine::Ports::timer_channel2, uint8_t(beep_divisor & 0xFF));
    m_.ports.out(machine::Ports::timer_channel2, uint8_t(beep_divisor >> 8));
    // The port's other bits are read first so that both writes preserve them.
    uint8_t speaker = m_.ports.in(machine::Ports::speaker);
    m_.ports.out(machine::Ports::speaker, uint8_t(speaker | 0x03));  // gate and speaker on
    wait_seconds(0.25);
    m_.ports.out(machine::Ports::speaker, uint8_t(speaker & ~0x03));
}

// A busy wait on the BIOS tick count, as the program would do on a PC; it
// lets the front-end show the screen meanwhile.
void TextScreen::wait_seconds(double seconds) {
    // Rounded to whole ticks: 0.25 seconds gives 5, one second 18.
    uint32_t ticks = uint32_t(seconds * 18.2 + 0.5);
    uint32_t start = m_.bios.tick_count();
    for (;;) {
        uint32_t now = m_.bios.tick_count();
        // Adding a day before subtracting keeps the unsigned difference right when the count
        // restarts at midnight: from 3 ticks before it to tick 2 makes 5.
        uint32_t passed = (now + machine::Clock::ticks_per_day - start) % machine::Clock::ticks_per_day;
        if (passed >= ticks) return;
        m_.frontend().refresh(m_);
        if (!m_.clock.is_manual()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

uint16_t TextScreen::read_key() {
    // Shows what was drawn before the wait for a key begins.
    m_.frontend().refresh(m_);
    return m_.bios.key_read();
}

}  // namespace vrx::tofcconv
