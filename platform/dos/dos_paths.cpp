// Resolving DOS path names lexically: drive, separators, "." and "..".
#include "platform/dos/dos_paths.h"

#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_devices.h"

namespace vrx::machine::dos {

namespace {

// Resolves paths as text, without asking whether anything exists. split_drive takes off the drive;
// resolve_path then builds a list of directories from the root plus an optional leaf. It starts
// from the given current directory, which must belong to the drive that was split off, unless the
// rest begins with a separator. step_into uses the list as a stack: a name is pushed and ".."
// pops. On an error the list may be partly built, so error must be looked at first.
bool is_separator(char c) { return c == '\\' || c == '/'; }

// Gives at least one part, and keeps empty ones: "a\" gives "a" and "", which is how the caller
// sees a trailing separator. The parts are views into text and must not outlive it.
std::vector<std::string_view> split_components(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || is_separator(text[i])) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Applies one directory component; false when it is no valid step.
bool step_into(std::vector<FcbName>& directory, std::string_view part) {
    if (part == ".") return true;
    if (part == "..") {
        // The empty list is the root. Going up from it is an error, and pop_back on an empty
        // vector would be undefined.
        if (directory.empty()) return false;
        directory.pop_back();
        return true;
    }
    std::optional<FcbName> name = parse_name(part);
    if (!name) return false;
    directory.push_back(*name);
    return true;
}

}  // namespace

DrivePart split_drive(std::string_view path, uint8_t current_drive) {
    // Whatever character stands before the colon is taken as a drive, so "1:plan" gives drive 0xFF
    // and not a file on the current drive.
    if (path.size() >= 2 && path[1] == ':') {
        char letter = path[0];
        if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
        if (letter >= 'A' && letter <= 'Z')
            return DrivePart{uint8_t(letter - 'A'), path.substr(2), true};
        return DrivePart{0xFF, path.substr(2), true};  // no such drive
    }
    return DrivePart{current_drive, path, false};
}

ResolvedPath resolve_path(std::string_view rest, std::span<const FcbName> current_directory,
                          LeafKind kind) {
    ResolvedPath out;
    bool absolute = !rest.empty() && is_separator(rest.front());
    // Takes off one separator. A second one leaves an empty first component, which is refused
    // below.
    if (absolute) rest.remove_prefix(1);
    else out.directory.assign(current_directory.begin(), current_directory.end());

    if (rest.empty()) {
        // "\" names the root; an empty path names nothing.
        if (!absolute) out.error = kind == LeafKind::directory ? dos_error::path_not_found
                                                               : dos_error::file_not_found;
        return out;
    }
    std::vector<std::string_view> parts = split_components(rest);
    bool trailing = parts.back().empty();
    // One empty part at the end is a trailing separator and is dropped; empty parts elsewhere
    // remain and fail as directories.
    if (trailing) parts.pop_back();

    // Counts the leading parts to walk as directories. "..\x" as a name walks one and leaves x as
    // the leaf; "sub\" or a final ".." walks them all, and the function returns without a leaf.
    size_t directory_parts = parts.size();
    if (kind != LeafKind::directory && !trailing) {
        std::string_view last = parts.back();
        if (last != "." && last != "..") directory_parts = parts.size() - 1;
    }
    for (size_t i = 0; i < directory_parts; ++i) {
        if (parts[i].empty() || !step_into(out.directory, parts[i])) {
            out.error = dos_error::path_not_found;
            return out;
        }
    }
    if (directory_parts == parts.size()) return out;

    std::string_view last = parts.back();
    out.leaf = kind == LeafKind::pattern ? parse_pattern(last) : parse_name(last);
    // ':' is no name character, so "CON:" fails the parse above and is tried again without it. The
    // shorter name counts only if it is a device: "plan:" stays without a leaf and ends as
    // file_not_found.
    if (!out.leaf && kind == LeafKind::name && last.size() > 1 && last.back() == ':') {
        // "CON:", "LPT1:": a device may be named with a colon after it.
        std::optional<FcbName> device = parse_name(last.substr(0, last.size() - 1));
        if (device && device_named(*device)) out.leaf = device;
    }
    if (!out.leaf) out.error = dos_error::file_not_found;
    return out;
}

}  // namespace vrx::machine::dos
