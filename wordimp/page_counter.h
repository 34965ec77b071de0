// The three-digit page number of the output files, advanced like an odometer.
#pragma once

#include <string>

namespace vrx::wordimp {

class PageCounter {
public:
    // Moves to the next page number ("000" becomes "001", "009" becomes
    // "010"); false, with the number unchanged, when it already reads "999".
    bool advance();
    const std::string& digits() const { return digits_; }

private:
    std::string digits_ = "000";
};

}  // namespace vrx::wordimp
