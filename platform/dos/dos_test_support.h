// Helpers shared by the DOS tests: a test machine, buffers in emulated
// memory, and a find loop that collects what DOS lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/machine.h"
#include "tests/harness/test_machine.h"

namespace vrx::machine::dos_test {

// A place in the data segment for records and buffers.
inline FarPtr scratch(uint16_t offset = 0x8000) { return FarPtr{offset, layout::data_segment}; }

inline std::string record_name(Machine& m) {
    return m.memory.read_string(m.dos.transfer_address().plus(find_record::name), 13);
}

// Every name find first and next give for the pattern, in order.
inline std::vector<std::string> find_all(Machine& m, std::string_view pattern, uint16_t attributes) {
    std::vector<std::string> names;
    m.dos.set_transfer_address(scratch(0x7000));
    for (DosStatus s = m.dos.find_first(pattern, attributes); s.ok(); s = m.dos.find_next())
        names.push_back(record_name(m));
    return names;
}

// Closes the files a test opened to probe DOS and left open on purpose
// (the test is the program; a program's end closes its files): at the end
// of such a test, so the test machine finds no handle left over.
inline void close_files(Machine& m) {
    for (const auto& [handle, name] : m.dos.open_handles()) m.dos.close(handle);
}

// What one read of up to `count` bytes through the handle gave.
inline std::string read_text(Dos& dos, uint16_t handle, size_t count) {
    std::string out(count, '\0');
    DosResult<uint16_t> r = dos.read(handle, std::span(reinterpret_cast<uint8_t*>(out.data()), count));
    EXPECT_TRUE(r.ok());
    out.resize(r.value);
    return out;
}

inline void put_bytes(Machine& m, FarPtr at, std::string_view text) {
    m.memory.write_bytes(at, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

inline std::string get_bytes(Machine& m, FarPtr at, size_t count) {
    std::string out(count, '\0');
    m.memory.read_bytes(at, std::span<uint8_t>(reinterpret_cast<uint8_t*>(out.data()), count));
    return out;
}

}  // namespace vrx::machine::dos_test
