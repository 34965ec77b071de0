// Fuzz target: any bytes from the terminal, for each terminal family. The
// decoder must give the same keys whether the bytes come at once or one by
// one: a terminal may split a sequence anywhere.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vrx::machine;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (TerminalFlavour flavour : {TerminalFlavour::xterm, TerminalFlavour::rxvt, TerminalFlavour::linux_console}) {
        KeyDecoderOptions options;
        options.flavour = flavour;
        options.console_modifiers = [] { return 0; };
        const std::vector<KeyEvent> at_once = decode_keys(bytes, options);
        KeyDecoder decoder(options);
        std::vector<KeyEvent> one_by_one;
        for (char c : bytes) decoder.feed(std::string_view(&c, 1), one_by_one);
        decoder.expire(one_by_one);
        if (one_by_one != at_once) std::abort();
    }
    return 0;
}
