// A picture for the tests of the screen's pictures: a red left half and a
// blue right half of the page, with HELLO in yellow across the middle.
#pragma once

#include "platform/drivers/picture.h"

namespace vrx::test {

inline drivers::Picture halves_picture() {
    using namespace drivers;
    Picture p;
    p.name = "halves.cgm";
    p.fonts = {"SWISS"};
    p.colours = {{0, 0, 0}, {170, 0, 0}, {0, 0, 170}, {255, 255, 85}};
    p.elements = {InteriorStyle{Interior::solid},
                  FillColour{1},
                  Rectangle{{0, 0}, {4000, 6000}},
                  FillColour{2},
                  Rectangle{{4000, 0}, {8000, 6000}},
                  TextColour{3},
                  CharacterHeight{300},
                  TextAlignment{HorizontalAlign::centre, VerticalAlign::half},
                  Text{{4000, 3000}, "HELLO"}};
    return p;
}

}  // namespace vrx::test
