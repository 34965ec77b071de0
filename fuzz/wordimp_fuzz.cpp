// Fuzz target: any bytes as the text to import and as its template (split as
// split_two says; an empty template part means no template). Every page file
// the import leaves has the 375 lines of a word definition, whatever the
// text held, and no file is left open.
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "tests/harness/test_waits.h"
#include "wordimp/import.h"

namespace {

size_t crlf_lines(const std::string& bytes) {
    size_t n = 0;
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++n;
    return n;
}

// The import's page files: the prefix S, three digits, ".wdf".
bool is_page_file(std::string name) {
    for (char& c : name) c = char(std::tolower(uint8_t(c)));
    return name.size() == 8 && name[0] == 's' && std::isdigit(uint8_t(name[1])) && name.ends_with(".wdf");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const vrx::fuzz::TwoParts parts = vrx::fuzz::split_two(data, size);
    vrx::fuzz::FuzzMachine fm;
    fm.write_file("IN.TXT", parts.second);
    const bool with_template = !parts.first.empty();
    if (with_template) fm.write_file("TPL.WDF", parts.first);
    const bool ended = fm.run_console(
        with_template ? "IN.TXT\nTPL.WDF\nC:\nS\n\n" : "IN.TXT\n\nC:\nS\n\n",
        [&](vrx::machine::StandardHandles h) { vrx::wordimp::run_import(fm.machine(), vrx::wordimp::Variant::plain, h); });
    if (!ended) return 0;
    for (const fs::directory_entry& e : fs::directory_iterator(fm.drive_root()))
        if (is_page_file(e.path().filename().string()) &&
            crlf_lines(vrx::test::read_whole_file(e.path())) != 375)
            vrx::fuzz::fail("a page file without the lines of a word definition");
    fm.expect_no_open_files("run_import");
    return 0;
}
