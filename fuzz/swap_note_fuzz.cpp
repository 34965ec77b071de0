// Fuzz target: any bytes as the swap note (COPYSWAP.$$$) of the folder
// c:\sub\, which also holds s.dat, s.$$0 and s.$$1 as the first byte's low
// bits choose, beside files above it (c:\p1.dat, c:\setup.$). Putting the
// folder right never touches a file outside it; with a note that is not
// the system's own it changes nothing at all; with one that is, only the
// three files it names and the note itself; and no file gains bytes that
// were not there. No file is left open and the far heap is back.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "lib/files/copy_swap.h"
#include "platform/dos/swap_note.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // path below the drive's root, upper case -> bytes

std::string upper(std::string text) {
    for (char& c : text) c = char(std::toupper(uint8_t(c)));
    return text;
}

Files files_of(const std::string& root) {
    Files files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[upper(fs::relative(e.path(), root).string())] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

void write(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    vrx::fuzz::FuzzMachine fm;
    const fs::path root = fm.drive_root();
    fs::create_directory(root / "sub");
    write(root / "p1.dat", "a picture");
    write(root / "setup.$", "the system's setup");
    if (data[0] & 1) write(root / "sub" / "s.dat", "old");
    if (data[0] & 2) write(root / "sub" / "s.$$0", "new!");
    if (data[0] & 4) write(root / "sub" / "s.$$1", "old");
    const std::string note(reinterpret_cast<const char*>(data + 1), size - 1);
    write(root / "sub" / "COPYSWAP.$$$", note);

    const Files before = files_of(root);
    const uint32_t blocks = fm.machine().heap.blocks_in_use();
    fm.run([&] {
        vrx::finish_interrupted_swap(fm.ctx(), "c:\\sub\\");
        fm.expect_heap_back(blocks, "finish_interrupted_swap");
        fm.expect_no_open_files("finish_interrupted_swap");
    });
    const Files after = files_of(root);

    const std::optional<vrx::machine::SwapNote> ours = vrx::machine::parse_swap_note(note);
    std::set<std::string> may_change{"SUB/COPYSWAP.$$$"};
    if (ours)
        for (const std::string& name : {ours->destination, ours->old_side, ours->new_side})
            if (!name.empty()) may_change.insert("SUB/" + upper(name));
    if (!ours && !note.empty()) may_change.clear();
    std::set<std::string> contents;
    for (const auto& [path, bytes] : before) contents.insert(bytes);
    for (const auto& [path, bytes] : before)
        if (!may_change.count(path) && (!after.count(path) || after.at(path) != bytes))
            vrx::fuzz::fail("a file the note does not name was changed");
    for (const auto& [path, bytes] : after) {
        if (!before.count(path) && !may_change.count(path)) vrx::fuzz::fail("a file appeared the note does not name");
        if (!contents.count(bytes)) vrx::fuzz::fail("a file holds bytes that were not there");
    }
    return 0;
}
