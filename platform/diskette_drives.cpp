// Changing the diskette in a drive: DOS is told, so that nothing it knew of
// the diskette taken out is used again.
#include "platform/diskette_drives.h"

#include <cctype>

#include "platform/dos/dos.h"

namespace vrx::machine {

namespace {

// Keeps, for each drive letter, a list of diskette directories and the index of the one in the
// drive. Lookups go through drive(), which ignores case and gives null for a letter never added;
// callers turn that into an empty list, 0, no match or an error. find() yields the zero-based
// index that insert() takes.
char upper(char letter) { return char(std::toupper(static_cast<unsigned char>(letter))); }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

void DisketteDrives::add(char letter, std::vector<std::string> diskettes) {
    drives_.push_back(Drive{upper(letter), std::move(diskettes), 0});
}

std::vector<char> DisketteDrives::letters() const {
    std::vector<char> out;
    for (const Drive& d : drives_) out.push_back(d.letter);
    return out;
}

const DisketteDrives::Drive* DisketteDrives::drive(char letter) const {
    for (const Drive& d : drives_)
        if (d.letter == upper(letter)) return &d;
    return nullptr;
}

const std::vector<std::string>& DisketteDrives::diskettes(char letter) const {
    // Static, so the reference handed out for an unknown drive outlives the call.
    static const std::vector<std::string> none;
    const Drive* d = drive(letter);
    return d ? d->diskettes : none;
}

size_t DisketteDrives::inserted(char letter) const {
    const Drive* d = drive(letter);
    // An unknown drive also gives 0, the same as a first diskette.
    return d ? d->inserted : 0;
}

std::string DisketteDrives::label(const std::string& diskette) {
    std::string_view path(diskette);
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // "/sets/drivers1/" gives "drivers1"; "/" alone gives an empty label, which find() never
    // matches.
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<size_t> DisketteDrives::find(char letter, std::string_view which) const {
    const Drive* d = drive(letter);
    if (!d || which.empty()) return std::nullopt;
    // Labels go before numbers: a diskette labelled "2" is found by "2" even when it stands first.
    for (size_t i = 0; i < d->diskettes.size(); ++i)
        if (same_ignoring_case(label(d->diskettes[i]), which)) return i;
    size_t number = 0;
    for (char c : which) {
        // Checking the size before each further digit keeps a long number from overflowing: with 3
        // diskettes, "99999" ends at its second digit.
        if (c < '0' || c > '9' || number > d->diskettes.size()) return std::nullopt;
        number = number * 10 + size_t(c - '0');
    }
    if (number < 1 || number > d->diskettes.size()) return std::nullopt;
    return number - 1;
}

bool DisketteDrives::insert(char letter, size_t index, std::string& error) {
    Drive* d = drive(letter);
    if (!d) {
        error = std::string("drive ") + upper(letter) + ": takes no diskettes";
        return false;
    }
    if (index >= d->diskettes.size()) {
        error = std::string("drive ") + d->letter + ": has no diskette " + std::to_string(index + 1);
        return false;
    }
    // DOS changes first; if it refuses, the recorded index still names the old diskette.
    if (!dos_.change_diskette(d->letter, d->diskettes[index], error)) return false;
    d->inserted = index;
    return true;
}

}  // namespace vrx::machine
