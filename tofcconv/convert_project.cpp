// Turning a project's image pairs into TOFC records, after the kept records
// of an existing TOFC file when appending.
#include "tofcconv/conversion.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "tofcconv/line_file.h"
#include "tofcconv/tofc_record.h"
#include "tofcconv/tofc_replace.h"

namespace vrx::tofcconv {

namespace {

// Reads a project, turns its named image pairs into records, and writes them out, behind the lines
// of the old TOFC file when appending. The whole project is checked before the destination is
// touched, so a faulty project changes nothing there. recover_tofc then settles what an earlier
// stopped run left, and only after that is the old file read. The complete text goes to
// replace_tofc in one piece, and every refusal ends in a status message, a key prompt and false.
bool refuse(TextScreen& screen, const std::string& message) {
    screen.show_status(message);
    screen.key_prompt();
    return false;
}

// The records of the project's filled pairs, or the message that refuses it.
std::optional<std::vector<std::string>> project_records(const std::vector<std::string>& lines,
                                                        std::string& problem) {
    std::vector<std::string> records;
    for (int pair = 0; pair < image_pair_count; ++pair) {
        const std::string& name = lines[size_t(3 + 2 * pair)];
        const std::string& description = lines[size_t(4 + 2 * pair)];
        // Skipped before any check, so a description without a name can't refuse the project.
        if (name.empty()) continue;
        // A record's columns are fixed, and it is shown as it stands.
        if (std::any_of(description.begin(), description.end(), [](char c) { return uint8_t(c) < 32 || c == 127; })) {
            problem = "Control character in the description: image " + name;
            return std::nullopt;
        }
        std::optional<std::string> record = make_tofc_record(name, description);
        if (!record) {
            // make_tofc_record doesn't say which limit was passed, so the name is measured again;
            // if both are too long, the name is reported.
            problem = name.size() > name_chars ? "Image name over 8 characters: " + name
                                               : "Description over 40 characters: image " + name;
            return std::nullopt;
        }
        records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace

bool convert_project(machine::Machine& m, TextScreen& screen, const ConversionFields& fields, bool append) {
    std::string project_path = fields.project + ".pro";
    screen.show_status("Opening VRX Project File: " + project_path);
    LinesRead project = read_lines(m, project_path);
    if (!project.opened) return refuse(screen, "Can't open VRX Project file: " + project_path + " . . .");
    if (!project.read_ok) return refuse(screen, "Can't read VRX Project file: " + project_path);
    if (project.lines.size() < size_t(project_line_count))
        return refuse(screen, "Project file " + project_path + " is short of 283 lines");
    std::string problem;
    std::optional<std::vector<std::string>> records = project_records(project.lines, problem);
    if (!records) return refuse(screen, problem);

    std::string destination = fields.destination;
    if (!destination.empty() && destination.back() != '\\') destination += '\\';
    std::string tofc_path = destination + "TOFC";

    // Has to come before the old file is read: after a stop between the renames there is no TOFC
    // until this puts one back.
    if (!recover_tofc(m, tofc_path))
        return refuse(screen, "Can't restore TOFC file: " + destination + "tofc");

    std::vector<std::string> kept;
    if (append) {
        screen.show_status("Opening existing TOFC File: " + destination + "tofc");
        LinesRead old = read_lines(m, tofc_path);
        if (!old.opened || !old.read_ok) {
            screen.show_status("No TOFC file found.  Creating new TOFC file . . .");
        } else if (old.lines.size() > kept_record_limit) {
            return refuse(screen, "TOFC file has more than 110 records: " + destination + "tofc");
        } else {
            kept = std::move(old.lines);
        }
    }

    screen.show_status("Opening TOFC File for output " + destination + "tofc");
    kept.insert(kept.end(), records->begin(), records->end());
    switch (replace_tofc(m, tofc_path, join_lines(kept))) {
        case Replaced::yes: break;
        case Replaced::not_created: return refuse(screen, "Can't open TOFC file: " + destination + "tofc");
        case Replaced::not_written: return refuse(screen, "Can't write TOFC file: " + destination + "tofc");
        case Replaced::not_replaced: return refuse(screen, "Can't replace TOFC file: " + destination + "tofc");
    }
    return true;
}

}  // namespace vrx::tofcconv
