// Text joined from pieces by appending them in turn.
//
// g++ 12 at -O3 warns (-Wrestrict) on `"literal" + std::string` and on
// `std::string + std::string&&`, whose insert at the front of the right-hand
// string it cannot prove free of overlap; appending never takes that path.
// Tests build their names with joined("f", std::to_string(i), ".pal").
#pragma once

#include <string>
#include <string_view>

namespace vrx::test {

template <class... Pieces>
std::string joined(const Pieces&... pieces) {
    std::string text;
    text.reserve((std::string_view(pieces).size() + ... + 0));
    (text.append(std::string_view(pieces)), ...);
    return text;
}

}  // namespace vrx::test
