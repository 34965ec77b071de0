// Fuzz target: any bytes as a project file and as the TOFC file it is
// appended to (split as split_two says). A conversion that succeeds leaves a
// TOFC file of the old file's lines and whole 60-character records; one
// that is refused leaves the TOFC file exactly as it was.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "tofcconv/command_line.h"
#include "tofcconv/conversion.h"
#include "tofcconv/line_file.h"
#include "tofcconv/text_screen.h"
#include "tofcconv/tofc_record.h"

namespace {

// Every line of the new file ends with CR LF and is a whole record or a
// line kept from the old file.
bool records_or_kept(const std::string& bytes, const std::optional<std::string>& old) {
    const std::vector<std::string> old_lines = old ? vrx::tofcconv::split_lines(*old) : std::vector<std::string>{};
    const std::set<std::string> kept(old_lines.begin(), old_lines.end());
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) return false;
        const std::string line = bytes.substr(at, end - at);
        if (line.size() != vrx::tofcconv::record_chars && !kept.contains(line)) return false;
        at = end + 2;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vrx::fuzz::TwoParts parts = vrx::fuzz::split_two(data, size);
    vrx::fuzz::FuzzMachine fm;
    fm.write_file("FUZZ.PRO", parts.first);
    fm.write_file("TOFC", parts.second);
    const std::optional<std::string> before = fm.read_file("TOFC");
    bool converted = false;
    const bool ended = fm.run([&] {
        vrx::tofcconv::TextScreen screen(fm.machine());
        converted = vrx::tofcconv::convert_project(fm.machine(), screen, {"FUZZ", "C:", "A"}, true);
    });
    if (!ended) return 0;
    const std::optional<std::string> after = fm.read_file("TOFC");
    if (converted && !(after && records_or_kept(*after, before)))
        vrx::fuzz::fail("a converted TOFC file holds a line that is neither a record nor kept");
    if (!converted && after != before) vrx::fuzz::fail("a refused conversion changed the TOFC file");
    fm.expect_no_open_files("convert_project");
    return 0;
}
