// Fuzz target: any sequence of reads, writes, seeks, truncations, commits,
// searches and reopenings through three DOS handles, two of them on one
// file. Whatever DOS reads ahead or gathers, every read, every length and
// the files on the host at the end hold what a plain model of the two
// files says.
//
// Input: four bytes an operation: the operation (modulo 8), the handle
// (modulo 3: handles 0 and 1 on A.BIN, 2 on B.BIN) and a 16-bit count or
// offset, low byte first. Example: "\x00\x00\x00\x10" writes 4,096 bytes
// through handle 0.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_machine.h"

namespace {

using vrx::machine::Dos;
using vrx::machine::DosResult;

constexpr std::array<const char*, 2> file_names = {"A.BIN", "B.BIN"};
constexpr std::array<size_t, 3> file_of = {0, 0, 1};
constexpr size_t size_limit = 600 * 1024;  // past two gathered runs and two read-aheads

struct Model {
    std::array<std::string, 2> files;
    std::array<uint64_t, 3> positions{};
    std::array<uint16_t, 3> handles{};
    uint32_t written = 0;  // bytes written so far: the next bytes' pattern
};

void check(bool holds) {
    if (!holds) std::abort();
}

std::string next_bytes(Model& model, size_t count) {
    std::string bytes;
    for (size_t i = 0; i < count; ++i, ++model.written) bytes += char(model.written * 131 + model.written / 977);
    return bytes;
}

void write(Dos& dos, Model& model, size_t h, size_t count) {
    std::string& file = model.files[file_of[h]];
    uint64_t& at = model.positions[h];
    if (at + count > size_limit) return;
    const std::string bytes = next_bytes(model, count);
    DosResult<uint16_t> result =
        dos.write(model.handles[h], std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    check(result.ok() && result.value == count);
    if (count == 0) {
        file.resize(at);  // a write of nothing sets the length
        return;
    }
    if (file.size() < at) file.resize(at);
    file.replace(at, std::min(count, file.size() - at), bytes);
    at += count;
}

void read(Dos& dos, Model& model, size_t h, size_t count) {
    const std::string& file = model.files[file_of[h]];
    uint64_t& at = model.positions[h];
    std::string got(count, '\0');
    DosResult<uint16_t> result = dos.read(model.handles[h], std::span(reinterpret_cast<uint8_t*>(got.data()), count));
    check(result.ok());
    got.resize(result.value);
    check(got == (at < file.size() ? file.substr(at, count) : std::string()));
    at += got.size();
}

void seek(Dos& dos, Model& model, size_t h, uint16_t value) {
    const uint8_t whence = value % 3;
    const int32_t offset = whence == 0 ? int32_t(value) : int32_t(int16_t(value)) / 3;
    const int64_t base = whence == 0 ? 0 : whence == 1 ? int64_t(model.positions[h]) : int64_t(model.files[file_of[h]].size());
    DosResult<uint32_t> result = dos.seek(model.handles[h], offset, whence);
    const int64_t wanted = base + offset;
    if (wanted < 0) {
        check(!result.ok());
        return;
    }
    check(result.ok() && result.value == uint32_t(wanted));
    model.positions[h] = uint64_t(wanted);
}

// The length as DOS lists it.
void find(Dos& dos, Model& model, size_t h, vrx::machine::Machine& machine) {
    dos.set_transfer_address(vrx::machine::FarPtr{0x7000, vrx::machine::layout::data_segment});
    check(dos.find_first(file_names[file_of[h]], 0).ok());
    const uint32_t size =
        machine.memory.read32(dos.transfer_address().plus(vrx::machine::find_record::file_size));
    check(size == model.files[file_of[h]].size());
}

void reopen(Dos& dos, Model& model, size_t h) {
    check(dos.close(model.handles[h]).ok());
    DosResult<uint16_t> opened = dos.open(file_names[file_of[h]], 2);
    check(opened.ok());
    model.handles[h] = opened.value;
    model.positions[h] = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vrx::fuzz::FuzzMachine fuzz;
    vrx::machine::Machine& machine = fuzz.machine();
    Dos& dos = machine.dos;
    Model model;
    for (const char* name : file_names) fuzz.write_file(name, "");
    for (size_t h = 0; h < 3; ++h) {
        DosResult<uint16_t> opened = dos.open(file_names[file_of[h]], 2);
        check(opened.ok());
        model.handles[h] = opened.value;
    }
    for (size_t at = 0; at + 4 <= size; at += 4) {
        const size_t h = data[at + 1] % 3;
        const uint16_t value = uint16_t(data[at + 2] | data[at + 3] << 8);
        switch (data[at] % 8) {
        case 0: write(dos, model, h, value); break;
        case 1: write(dos, model, h, value % 300); break;  // the line reader's and a save's small writes
        case 2: read(dos, model, h, value); break;
        case 3: read(dos, model, h, value % 300); break;
        case 4: seek(dos, model, h, value); break;
        case 5: find(dos, model, h, machine); break;
        case 6: check(dos.commit(model.handles[h]).ok()); break;
        case 7: reopen(dos, model, h); break;
        }
    }
    for (size_t h = 0; h < 3; ++h) check(dos.close(model.handles[h]).ok());
    for (size_t f = 0; f < 2; ++f) check(fuzz.read_file(file_names[f]) == model.files[f]);
    return 0;
}
