// Fuzz target: any bytes as a DOS path, resolved against a current
// directory.
//
// Input: byte 0 the current drive (modulo 26), byte 1 the leaf kind
// (modulo 3), the rest the path. Example: "\x02\x00a:/Lib\\..\\x.wdf".
// A resolved path has only valid 8.3 components (never "." or ".."), names
// that read back to themselves, and a drive from A to Z.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/dos/dos_names.h"
#include "platform/dos/dos_paths.h"

namespace {

using namespace vrx::machine::dos;

// A parsed name shows as a name that parses to the same padded form, and
// every name matches itself as a pattern.
void check_name(const FcbName& name) {
    std::optional<FcbName> again = parse_name(display_name(name));
    if (!again || *again != name) std::abort();
    if (!wildcard_match(name, name)) std::abort();
    if (name == dot_name() || name == dot_dot_name()) std::abort();
}

// Each component between separators, as a name and as a pattern.
void check_components(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view component = path.substr(start, end - start);
        if (std::optional<FcbName> name = parse_name(component)) check_name(*name);
        if (std::optional<FcbName> pattern = parse_pattern(component)) {
            if (!has_wildcards(component) && parse_name(component) != pattern) std::abort();
        }
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t current_drive = data[0] % 26;
    const LeafKind kind = LeafKind(data[1] % 3);
    std::string_view path(reinterpret_cast<const char*>(data + 2), size - 2);

    DrivePart part = split_drive(path, current_drive);
    // A drive is A to Z, or 0xFF for "x:" that names no drive letter.
    if (part.drive >= 26 && !(part.explicit_drive && part.drive == 0xFF)) std::abort();
    if (!part.explicit_drive && (part.drive != current_drive || part.rest != path)) std::abort();
    if (part.explicit_drive && part.rest != path.substr(2)) std::abort();

    static const FcbName current[] = {*parse_name("DATA"), *parse_name("SUB.DIR")};
    ResolvedPath resolved = resolve_path(part.rest, current, kind);
    if (resolved.error == 0) {
        for (const FcbName& name : resolved.directory) check_name(name);
        if (resolved.leaf && kind != LeafKind::pattern) check_name(*resolved.leaf);
        if (resolved.leaf && kind == LeafKind::directory) std::abort();
    }
    check_components(path);
    return 0;
}
