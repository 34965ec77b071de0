// What a console program's output may put on the user's terminal.
#include "platform/dos/host_text.h"

#include <cstdint>
#include <cstdlib>
#include <strings.h>

namespace vrx::machine {

namespace {

bool passes_as_ascii(uint8_t c) {
    if (c >= 0x20) return c != 0x7F;
    return c == '\r' || c == '\n' || c == '\t' || c == '\b';
}

// The length of the UTF-8 sequence of a printable character at the start of
// `rest`, or 0 where there is none: a lead byte, its continuation bytes in
// the ranges that make no overlong form, no surrogate and nothing past
// U+10FFFF, and not a C1 control (C2 80 .. C2 9F).
size_t printable_sequence(std::string_view rest) {
    const auto byte = [&](size_t i) { return i < rest.size() ? uint8_t(rest[i]) : uint8_t(0); };
    const uint8_t lead = byte(0);
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong form
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    if (lead == 0xC2 && byte(1) <= 0x9F) return 0;
    return length;
}

}  // namespace

HostEncoding host_encoding_from_environment() {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        locale = std::getenv(name);
        if (locale && *locale) break;
    }
    if (!locale || !*locale) return HostEncoding::single_byte;
    const std::string_view text(locale);
    for (std::string_view utf8 : {"UTF-8", "UTF8"}) {
        for (size_t at = 0; at + utf8.size() <= text.size(); ++at)
            if (strncasecmp(text.data() + at, utf8.data(), utf8.size()) == 0) return HostEncoding::utf8;
    }
    return HostEncoding::single_byte;
}

std::string shown_on_host(std::string_view bytes, HostEncoding encoding) {
    std::string shown(bytes);
    for (size_t i = 0; i < shown.size();) {
        const uint8_t c = uint8_t(shown[i]);
        if (c < 0x80) {
            if (!passes_as_ascii(c)) shown[i] = '?';
            ++i;
        } else if (encoding == HostEncoding::single_byte) {
            if (c <= 0x9F) shown[i] = '?';
            ++i;
        } else if (size_t length = printable_sequence(std::string_view(shown).substr(i))) {
            i += length;
        } else {
            shown[i++] = '?';
        }
    }
    return shown;
}

}  // namespace vrx::machine
