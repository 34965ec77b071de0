// The converter's full-screen drawing on the machine's text screen: colours,
// boxes, centred texts, the status box, the key prompt, the beep and waits.
// Rows and columns are counted from 1, 80 by 25.
#pragma once

#include <cstdint>
#include <string_view>

namespace vrx::machine {
class Machine;
}

namespace vrx::tofcconv {

// Text colour numbers combined as foreground + background * 16.
inline constexpr uint8_t white_on_blue = 0x1F;   // 15 on 1
inline constexpr uint8_t yellow_on_blue = 0x1E;  // 14 on 1
inline constexpr uint8_t white_on_black = 0x0F;  // 15 on 0

// The beep: 800 Hz for a quarter of a second.
inline constexpr uint16_t beep_divisor = 1491;

class TextScreen {
public:
    explicit TextScreen(machine::Machine& m) : m_(m) {}

    void set_colour(uint8_t attribute) { attribute_ = attribute; }
    uint8_t colour() const { return attribute_; }
    void clear();  // the whole screen in the current colour, cursor at the top left
    void put_text(int row, int column, std::string_view text);
    void put_text(int row, int column, std::string_view text, uint8_t attribute);
    void centre_text(int row, std::string_view text);
    void double_box(int top, int left, int bottom, int right);
    void set_cursor(int row, int column);

    // The message in the status box on row 20, left standing for a second.
    void show_status(std::string_view message);
    // "Press any key to continue . . . " after a beep; waits for a key.
    void key_prompt();

    void beep();
    void wait_seconds(double seconds);
    uint16_t read_key();

    // The column where a text of this length starts to be centred.
    static int centre_column(size_t length);

private:
    machine::Machine& m_;
    uint8_t attribute_ = white_on_blue;
};

}  // namespace vrx::tofcconv
