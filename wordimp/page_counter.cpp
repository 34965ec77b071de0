// Advancing the page number digit by digit, carrying from the right.
#include "wordimp/page_counter.h"

namespace vrx::wordimp {

bool PageCounter::advance() {
    if (digits_ == "999") return false;
    for (size_t i = digits_.size(); i-- > 0;) {
        if (digits_[i] != '9') {
            ++digits_[i];
            return true;
        }
        digits_[i] = '0';  // wraps and carries into the digit before it
    }
    return true;  // not reached: "999" was refused above
}

}  // namespace vrx::wordimp
