// The diskette line: its keys and its text.
#include "platform/terminal/diskette_chooser.h"

#include <algorithm>

#include "platform/terminal/screen_writer.h"

namespace vrx::machine {

namespace {

// BIOS key words hold the scan code in the high byte and the character in the low byte. These keys
// are compared as whole words, the digits further down by character alone.
constexpr uint16_t key_enter = 0x1C0D, key_esc = 0x011B, key_tab = 0x0F09, key_space = 0x3920;
constexpr uint16_t key_left = 0x4B00, key_right = 0x4D00, key_up = 0x4800, key_down = 0x5000;
constexpr uint8_t line_attribute = 0x70;  // black on white: reverse in both modes
constexpr char arrows[] = "\x1b\x1a";    // code page 437 left and right arrows

}  // namespace

void DisketteChooser::open(const DisketteDrives& drives) {
    active_ = true;
    message_.clear();
    // Without drives, drive_ has nothing to index. The message keeps key and line away from the
    // drive list, since both look at it first.
    if (drives.letters().empty()) {
        message_ = "No drive takes diskettes (VRX_DRIVES maps one as A=DIR1|DIR2).  Any key";
        return;
    }
    choose_drive(drives, 0);
}

void DisketteChooser::choose_drive(const DisketteDrives& drives, size_t index) {
    drive_ = index;
    // The choice starts at the diskette already in the drive, so Enter without moving changes
    // nothing.
    choice_ = drives.inserted(drives.letters()[index]);
}

void DisketteChooser::key(DisketteDrives& drives, uint16_t bios_word) {
    if (!active_) return;
    // Any key closes a message, and that key does nothing else. The text itself stays until open
    // clears it.
    if (!message_.empty()) {
        active_ = false;
        return;
    }
    const std::vector<char> letters = drives.letters();
    const char letter = letters[drive_];
    // The count is the divisor for wrapping below, so a listed drive must have at least one
    // diskette.
    const size_t count = drives.diskettes(letter).size();
    const uint8_t character = uint8_t(bios_word & 0xFF);
    if (bios_word == key_esc) {
        active_ = false;
    } else if (bios_word == key_enter) {
        std::string error;
        // When the choice is already in the drive, insert isn't called at all. If insert fails the
        // line stays up with the message, and the next key closes it.
        if (choice_ == drives.inserted(letter) || drives.insert(letter, choice_, error)) active_ = false;
        else message_ = std::string("Drive ") + letter + ": " + DisketteDrives::label(drives.diskettes(letter)[choice_]).substr(0, 30) +
                        " cannot be put in (its folder cannot be used).  Any key";
    } else if (bios_word == key_right || bios_word == key_down || bios_word == key_space) {
        choice_ = (choice_ + 1) % count;
    } else if (bios_word == key_left || bios_word == key_up) {
        // The count is added before 1 is taken off because the index is unsigned. With three
        // diskettes, going left from 0 gives (0 + 3 - 1) % 3 = 2.
        choice_ = (choice_ + count - 1) % count;
    } else if (bios_word == key_tab) {
        // Moving on drops a choice not confirmed with Enter, as the choice is set again from the
        // new drive. With a single drive, Tab returns to the diskette it holds.
        choose_drive(drives, (drive_ + 1) % letters.size());
    } else if (character >= '1' && character <= '9' && size_t(character - '0') <= count) {
        choice_ = size_t(character - '1');
    }
}

std::string DisketteChooser::line(const DisketteDrives& drives) const {
    std::string text;
    if (!message_.empty()) {
        text = " " + message_;
    } else {
        const std::vector<char> letters = drives.letters();
        const char letter = letters[drive_];
        const auto& diskettes = drives.diskettes(letter);
        std::string hints = std::string("  ") + arrows + " choose  Enter change  Esc keep";
        if (letters.size() > 1) hints += "  Tab drive";
        // Positions are shown from 1, matching the digit keys.
        std::string position = " (" + std::to_string(choice_ + 1) + " of " + std::to_string(diskettes.size()) + ")";
        const bool in_drive = choice_ == drives.inserted(letter);
        std::string ending = in_drive ? position : position + "?";
        std::string start = std::string(" ") + letter + ": " + (in_drive ? "holds " : "put in ");
        // A long folder name gives way to the rest of the line.
        std::string label = DisketteDrives::label(diskettes[choice_]);
        // The min keeps the unsigned subtraction from going below zero. For " A: holds ", " (1 of
        // 3)" and the hints without Tab, 80 - (10 + 9 + 35) leaves 26 characters for the label.
        const size_t room = 80 - std::min<size_t>(80, start.size() + ending.size() + hints.size());
        if (label.size() > room) label.resize(room);
        text = start + label + ending + hints;
    }
    // Pads a short line with blanks and cuts a long message, so the result is 80 characters either
    // way.
    text.resize(80, ' ');
    return text;
}

void DisketteChooser::draw_over(const DisketteDrives& drives, ScreenImage& image) const {
    const std::string text = line(drives);
    // Each cell takes two bytes, the character and then its attribute, hence the factor 2 here and
    // in the loop.
    const size_t row = size_t(ScreenImage::rows - 1) * ScreenImage::columns * 2;
    for (size_t i = 0; i < size_t(ScreenImage::columns); ++i) {
        image.cells[row + 2 * i] = uint8_t(text[i]);
        image.cells[row + 2 * i + 1] = line_attribute;
    }
}

}  // namespace vrx::machine
