// Fuzz target: any bytes as a key script. The parser gives keys or one
// error line that says where, and never more keys than the text can ask for.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/frontend/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    vrx::machine::KeyScript script = vrx::machine::parse_key_script(text);
    if (!script.ok()) {
        if (!script.error.starts_with("line ") || script.error.find('\n') != std::string::npos) std::abort();
    } else if (script.items.size() > size * 999) {
        std::abort();  // a repeat count is at most 999 and needs several characters
    }
    return 0;
}
