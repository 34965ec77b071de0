// The names that the image definition question keeps between calls: the
// definition and template names last entered, which a file_request points
// into.
#pragma once

#include <string>

namespace vrx {

struct ProjectState {
    std::string definition_name;  // at most 77 characters
    std::string template_name;    // at most 77 characters; empty: no template
};

}  // namespace vrx
