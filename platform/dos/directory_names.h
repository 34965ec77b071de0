// The host names of one directory by the DOS name they parse to, in one
// flat array sorted by DOS name: a directory of thousands is read into it
// with one allocation and one sort, searched by bisection, and walked in
// find order. A host name that parses is an 8.3 name, at most 12 bytes, so
// each is kept in its entry beside its DOS name: the array is read in,
// sorted and searched without one allocation for a name. The host names
// of one DOS name lie together, in the order of host_name_before: when
// several differ only in case, the first that leads to something usable
// is the one DOS sees. Host names that are no valid 8.3 names are left
// out.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_names.h"

namespace vrx::machine::dos {

// The order among host names of one DOS name: the spelling without capital
// letters first (the lower case the system writes names in), then byte-wise
// ("PLAN.PAL" before "Plan.PAL").
bool host_name_before(std::string_view a, std::string_view b);

struct NamedHost {
    static constexpr size_t host_room = 12;  // "12345678.123"

    FcbName name;
    char text[host_room + 1];  // the host name, ended by a zero byte

    const char* host() const { return text; }
};

class DirectoryNames {
public:
    // The host names of one DOS name, in their order; empty: none.
    using Hosts = std::span<const NamedHost>;

    // Reading a directory: each name taken as it comes, then all sorted at once.
    void clear() { entries_.clear(); }
    void reserve(size_t names) { entries_.reserve(names); }
    void take(const char* host_name);
    void sort();
    // A name added or removed, the order kept.
    void add(const std::string& host_name);
    void remove(const std::string& host_name);

    Hosts hosts_of(const FcbName& name) const;
    // Where the DOS names after `after` begin (all of them when none).
    size_t first_after(const std::optional<FcbName>& after) const;
    // The host names of the DOS name whose first host name is at `index`.
    Hosts group_at(size_t index) const;

    size_t size() const { return entries_.size(); }  // host names
    std::vector<NamedHost>::const_iterator begin() const { return entries_.begin(); }
    std::vector<NamedHost>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<NamedHost> entries_;
};

}  // namespace vrx::machine::dos
