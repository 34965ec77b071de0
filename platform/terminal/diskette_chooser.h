// The diskette line of the terminal: Ctrl-] d shows, on the screen's last
// row, which diskette is in a drive that takes diskettes, and lets the user
// put another one in. While the line is up the keys are its own, none
// reaches the program; when it closes the row shows the program's screen
// again.
//
// Keys: Left and Right (or Up, Down, Space) choose the diskette, 1 to 9
// choose by number, Tab goes to the next drive that takes diskettes, Enter
// puts the chosen diskette in and closes the line, Esc closes it and
// leaves the drive as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/diskette_drives.h"

namespace vrx::machine {

struct ScreenImage;

class DisketteChooser {
public:
    bool active() const { return active_; }

    // Shows the line for the first drive that takes diskettes (or says
    // that none does, until the next key).
    void open(const DisketteDrives& drives);

    // One key while the line is up: a change chosen is made at once. The
    // line closes on Enter or Esc (on any key when there is nothing to
    // choose or after a change that failed).
    void key(DisketteDrives& drives, uint16_t bios_word);

    // The line as it stands, 80 characters of code page 437.
    std::string line(const DisketteDrives& drives) const;
    // The line put over the image's last row (reverse video).
    void draw_over(const DisketteDrives& drives, ScreenImage& image) const;

private:
    void choose_drive(const DisketteDrives& drives, size_t index);

    bool active_ = false;
    size_t drive_ = 0;   // among drives.letters()
    size_t choice_ = 0;  // among that drive's diskettes
    std::string message_;  // instead of the choice: no drives, or a failed change
};

}  // namespace vrx::machine
