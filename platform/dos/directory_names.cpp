// A directory's host names in one sorted array.
#include "platform/dos/directory_names.h"

#include <algorithm>

namespace vrx::machine::dos {

namespace {

bool entry_before(const NamedHost& a, const NamedHost& b) {
    if (a.name != b.name) return a.name < b.name;
    return host_name_before(a.host, b.host);
}

bool name_before(const NamedHost& a, const FcbName& name) { return a.name < name; }
bool before_name(const FcbName& name, const NamedHost& a) { return name < a.name; }

}  // namespace

bool host_name_before(const std::string& a, const std::string& b) {
    auto lower_case = [](const std::string& name) {
        return std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    };
    const bool a_lower = lower_case(a), b_lower = lower_case(b);
    if (a_lower != b_lower) return a_lower;
    return a < b;
}

void DirectoryNames::take(const char* host_name) {
    std::optional<FcbName> name = parse_name(host_name);
    if (name) entries_.push_back(NamedHost{*name, host_name});  // ".", "..", long names and odd ones are not
}

void DirectoryNames::sort() { std::sort(entries_.begin(), entries_.end(), entry_before); }

void DirectoryNames::add(const std::string& host_name) {
    std::optional<FcbName> name = parse_name(host_name);
    if (!name) return;
    NamedHost entry{*name, host_name};
    auto at = std::lower_bound(entries_.begin(), entries_.end(), entry, entry_before);
    if (at == entries_.end() || at->name != entry.name || at->host != host_name)
        entries_.insert(at, std::move(entry));
}

void DirectoryNames::remove(const std::string& host_name) {
    std::optional<FcbName> name = parse_name(host_name);
    if (!name) return;
    NamedHost entry{*name, host_name};
    auto at = std::lower_bound(entries_.begin(), entries_.end(), entry, entry_before);
    if (at != entries_.end() && at->name == entry.name && at->host == host_name) entries_.erase(at);
}

DirectoryNames::Hosts DirectoryNames::hosts_of(const FcbName& name) const {
    auto from = std::lower_bound(entries_.begin(), entries_.end(), name, name_before);
    auto to = from;
    while (to != entries_.end() && to->name == name) ++to;
    return Hosts(from, to);
}

size_t DirectoryNames::first_after(const std::optional<FcbName>& after) const {
    if (!after) return 0;
    return size_t(std::upper_bound(entries_.begin(), entries_.end(), *after, before_name) - entries_.begin());
}

DirectoryNames::Hosts DirectoryNames::group_at(size_t index) const {
    if (index >= entries_.size()) return {};
    size_t end = index + 1;
    while (end < entries_.size() && entries_[end].name == entries_[index].name) ++end;
    return Hosts(entries_.data() + index, end - index);
}

}  // namespace vrx::machine::dos
