// A directory's host names in one sorted array.
#include "platform/dos/directory_names.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vrx::machine::dos {

namespace {

// A DOS name as two integers that compare as FcbName's own operator< does
// (character by character, as the chars they are), so sorting thousands
// compares two numbers where it walked eleven characters.
struct OrderKey {
    uint64_t high = 0;  // the first eight characters
    uint32_t low = 0;   // the extension
    auto operator<=>(const OrderKey&) const = default;
};

OrderKey order_key(const FcbName& name) {
    // A signed char's order is its byte's with the top bit turned over.
    constexpr uint64_t turn = std::is_signed_v<char> ? 0x8080808080808080u : 0;
    uint64_t first;
    std::memcpy(&first, name.data(), sizeof first);
    if constexpr (std::endian::native == std::endian::little) first = __builtin_bswap64(first);
    const uint32_t extension =
        uint32_t(uint8_t(name[8])) << 16 | uint32_t(uint8_t(name[9])) << 8 | uint32_t(uint8_t(name[10]));
    return OrderKey{first ^ turn, extension ^ uint32_t(turn & 0xFFFFFF)};
}

// A function object, so that the sort compares in line.
struct EntryBefore {
    bool operator()(const NamedHost& a, const NamedHost& b) const {
        const OrderKey key_a = order_key(a.name), key_b = order_key(b.name);
        if (key_a != key_b) return key_a < key_b;
        return host_name_before(a.host(), b.host());
    }
};
constexpr EntryBefore entry_before;

bool name_before(const NamedHost& a, const FcbName& name) { return a.name < name; }
bool before_name(const FcbName& name, const NamedHost& a) { return name < a.name; }

// The entry of a host name; nothing for one that is no DOS name (".",
// "..", long names and odd ones).
std::optional<NamedHost> named_host(std::string_view host_name) {
    std::optional<FcbName> name = parse_name(host_name);
    if (!name || host_name.size() > NamedHost::host_room) return std::nullopt;
    NamedHost entry;
    entry.name = *name;
    std::memcpy(entry.text, host_name.data(), host_name.size());
    entry.text[host_name.size()] = '\0';
    return entry;
}

}  // namespace

bool host_name_before(std::string_view a, std::string_view b) {
    auto lower_case = [](std::string_view name) {
        return std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    };
    const bool a_lower = lower_case(a), b_lower = lower_case(b);
    if (a_lower != b_lower) return a_lower;
    return a < b;
}

void DirectoryNames::take(const char* host_name) {
    if (std::optional<NamedHost> entry = named_host(host_name)) entries_.push_back(*entry);
}

void DirectoryNames::sort() { std::sort(entries_.begin(), entries_.end(), entry_before); }

void DirectoryNames::add(const std::string& host_name) {
    std::optional<NamedHost> entry = named_host(host_name);
    if (!entry) return;
    auto at = std::lower_bound(entries_.begin(), entries_.end(), *entry, entry_before);
    if (at == entries_.end() || at->name != entry->name || at->host() != host_name) entries_.insert(at, *entry);
}

void DirectoryNames::remove(const std::string& host_name) {
    std::optional<NamedHost> entry = named_host(host_name);
    if (!entry) return;
    auto at = std::lower_bound(entries_.begin(), entries_.end(), *entry, entry_before);
    if (at != entries_.end() && at->name == entry->name && at->host() == host_name) entries_.erase(at);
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
