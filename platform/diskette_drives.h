// Drives that take diskettes: each holds one diskette of a set, a host
// directory per diskette, and a person (a front-end's key) or a key script
// changes which one is in the drive when a program asks for another.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vrx::machine {

class Dos;

class DisketteDrives {
public:
    explicit DisketteDrives(Dos& dos) : dos_(dos) {}

    // A drive mapped to the first of its diskettes, which is in it.
    void add(char letter, std::vector<std::string> diskettes);

    // The drives that take diskettes, in the order added.
    std::vector<char> letters() const;
    // A drive's diskettes (host directories); empty for any other drive.
    const std::vector<std::string>& diskettes(char letter) const;
    // Which of them is in the drive now (from 0).
    size_t inserted(char letter) const;

    // What a diskette is called: its directory's last name ("drivers1").
    static std::string label(const std::string& diskette);
    // A diskette of the drive by its label (any case) or its number from 1.
    std::optional<size_t> find(char letter, std::string_view label_or_number) const;

    // Puts diskette `index` into the drive; false with a one-line reason
    // when the drive takes no diskettes, there is no such diskette or its
    // directory cannot be used.
    bool insert(char letter, size_t index, std::string& error);

private:
    struct Drive {
        char letter;
        std::vector<std::string> diskettes;
        size_t inserted = 0;
    };
    const Drive* drive(char letter) const;
    Drive* drive(char letter) { return const_cast<Drive*>(std::as_const(*this).drive(letter)); }

    Dos& dos_;
    std::vector<Drive> drives_;
};

}  // namespace vrx::machine
