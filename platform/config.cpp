// Reading the machine's configuration from the environment.
//
// VRX_DRIVES is a list of LETTER=HOST_DIRECTORY separated by ';', for
// example "C=/srv/vrx;A=/srv/dist". A drive the list leaves out is absent,
// except C:, which is the start directory unless the list names it. A
// drive that takes diskettes names one directory per diskette separated by
// '|' ("A=/srv/system|/srv/drivers1"): the first is in the drive at start.
#include "platform/config.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace vrx::machine {

namespace {

using Vars = std::map<std::string, std::string>;

// A value as quoted in an error: control characters shown as '?', so the
// message stays one line whatever the environment holds.
std::string shown(const std::string& value) {
    std::string out = value;
    // The cast makes bytes from 0x80 up compare as large values, so UTF-8 text passes unchanged.
    // Each replaced byte becomes one '?': "two\nlines" is shown as "two?lines".
    for (char& c : out)
        if (uint8_t(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

ConfigResult fail(std::string message) {
    // `config` stays empty, which is how callers recognise a failure.
    ConfigResult r;
    r.error = std::move(message);
    return r;
}

bool is_directory(const std::string& path) {
    struct stat st{};
    // stat follows symbolic links, so a link to a directory counts. Any stat failure, such as a
    // missing path, gives false.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string absolute(const std::string& path) {
    // The error_code overload reports failure without throwing, and the path is then kept as
    // given. Normalising only edits the text: "/srv/./a" becomes "/srv/a", and symbolic links are
    // not resolved.
    std::error_code ec;
    auto p = std::filesystem::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

// "/a|/b|/c" into its directories; a single one without '|' is a fixed drive.
std::vector<std::string> split_diskettes(const std::string& text) {
    // The result has at least one entry, and empty pieces are kept: "/a||/b" gives "/a", "" and
    // "/b". parse_drives relies on both, to take the first entry and to reject an empty one.
    std::vector<std::string> dirs;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        dirs.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return dirs;
        start = bar + 1;
    }
}

// "C=/a;A=/b" into the drive list; an error text when malformed.
std::string parse_drives(const std::string& text, std::vector<DriveMapping>& drives) {
    size_t start = 0;
    // The last item sets start to one past the size, which ends the loop. Empty items are skipped,
    // so a trailing ';' is accepted and an empty value maps no drive.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(start, end - start);
        start = end + 1;
        if (item.empty()) continue;
        // At least three characters means a letter, '=' and one character of directory, so "C="
        // fails here, as does "C:/x". The casts keep isalpha and toupper defined for negative
        // chars.
        if (item.size() < 3 || item[1] != '=' || !std::isalpha(uint8_t(item[0])))
            return "VRX_DRIVES: \"" + shown(item) + "\" is not LETTER=DIRECTORY";
        char letter = char(std::toupper(uint8_t(item[0])));
        // Letters are already upper case on both sides, so "C=/a;c=/b" counts as naming C: twice.
        for (auto& d : drives)
            if (d.letter == letter) return std::string("VRX_DRIVES: drive ") + letter + ": is given twice";
        std::vector<std::string> dirs = split_diskettes(item.substr(2));
        DriveMapping mapping{letter, {}, {}};
        for (const std::string& dir : dirs) {
            if (dir.empty()) return "VRX_DRIVES: " + std::string(1, letter) + ": a diskette without a directory";
            if (!is_directory(dir)) return "VRX_DRIVES: " + std::string(1, letter) + ": " + shown(dir) + " is not a directory";
            // Only a set of two or more directories fills `diskettes`; with a single one it stays
            // empty, which marks a fixed drive.
            if (dirs.size() > 1) mapping.diskettes.push_back(absolute(dir));
        }
        mapping.host_root = absolute(dirs.front());
        drives.push_back(std::move(mapping));
    }
    return {};
}

std::string parse_flag(const Vars& vars, const char* name, bool& out) {
    // An unset variable leaves `out` untouched, so the caller's default stands. A variable set to
    // an empty string is an error, and the words are matched in lower case only.
    auto it = vars.find(name);
    if (it == vars.end()) return {};
    if (it->second == "1" || it->second == "on" || it->second == "yes") out = true;
    else if (it->second == "0" || it->second == "off" || it->second == "no") out = false;
    else return std::string(name) + ": \"" + shown(it->second) + "\" is not on or off";
    return {};
}

bool parse_number(const std::string& text, long lo, long hi, long& out) {
    // Nine digits fit even a 32-bit long, so stol below cannot overflow and throw. Signs and
    // spaces fail the digit test.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(uint8_t(c))) return false;
    // `out` is written before the range check, so callers may use it only when the result is true.
    out = std::stol(text);
    return out >= lo && out <= hi;
}

}  // namespace

ConfigResult parse_config(const std::string& start_dir,
                          const std::vector<std::pair<std::string, std::string>>& list) {
    // Building the map keeps the first value when a name occurs twice in the list.
    Vars vars(list.begin(), list.end());
    Config config;
    // The drive map has to be complete before VRX_START_DRIVE and VRX_FAULTS are read, because
    // both are checked against it.
    if (auto it = vars.find("VRX_DRIVES"); it != vars.end()) {
        if (auto error = parse_drives(it->second, config.drives); !error.empty()) return fail(error);
    }
    bool has_c = false;
    for (auto& d : config.drives) has_c = has_c || d.letter == 'C';
    // start_dir is looked at only when no C: was named, so an unusable start directory does no
    // harm otherwise. The default C: goes after the drives that were named.
    if (!has_c) {
        if (!is_directory(start_dir)) return fail("the start directory " + shown(start_dir) + " is not a directory");
        config.drives.push_back(DriveMapping{'C', absolute(start_dir)});
    }
    if (auto it = vars.find("VRX_START_DRIVE"); it != vars.end()) {
        const std::string& v = it->second;
        // An empty value gives letter 0, which matches no drive and so is refused below. "a" and
        // "A:" both select A:, while "A:\" and "AB" fail on their form.
        char letter = v.empty() ? 0 : char(std::toupper(uint8_t(v[0])));
        bool mapped = false;
        for (const auto& d : config.drives) mapped = mapped || (letter != 0 && d.letter == letter);
        if (!(v.size() == 1 || (v.size() == 2 && v[1] == ':')) || !mapped)
            return fail("VRX_START_DRIVE: \"" + shown(v) + "\" is no drive of the drive map");
        config.current_drive = letter;
    }
    if (auto it = vars.find("VRX_FRONTEND"); it != vars.end()) {
        if (it->second == "terminal") config.frontend = FrontendKind::terminal;
        else if (it->second == "headless") config.frontend = FrontendKind::headless;
        else return fail("VRX_FRONTEND: \"" + shown(it->second) + "\" is neither terminal nor headless");
    }
    if (auto it = vars.find("VRX_KEYS"); it != vars.end()) {
        config.key_script = it->second;
        // A key script implies the headless front end only if VRX_FRONTEND is not set at all; an
        // explicit "terminal" is kept together with the script.
        if (vars.find("VRX_FRONTEND") == vars.end()) config.frontend = FrontendKind::headless;
    }
    if (auto it = vars.find("VRX_SCREENS"); it != vars.end()) {
        if (!is_directory(it->second)) return fail("VRX_SCREENS: " + shown(it->second) + " is not a directory");
        config.screen_dump_dir = it->second;
    }
    if (auto it = vars.find("VRX_SCREEN_FORMAT"); it != vars.end()) {
        if (it->second == "text") config.screen_format = ScreenFormat::text;
        else if (it->second == "svg") config.screen_format = ScreenFormat::svg;
        else return fail("VRX_SCREEN_FORMAT: \"" + shown(it->second) + "\" is neither text nor svg");
    }
    // Port n goes to index n - 1, so VRX_LPT1 fills entry 0. The target text is stored unchecked,
    // as is that of the serial ports below.
    for (int i = 0; i < 3; ++i)
        if (auto it = vars.find("VRX_LPT" + std::to_string(i + 1)); it != vars.end())
            config.printer_targets[i] = it->second;
    for (int i = 0; i < 4; ++i)
        if (auto it = vars.find("VRX_COM" + std::to_string(i + 1)); it != vars.end())
            config.serial_targets[i] = it->second;
    if (auto it = vars.find("VRX_MEMORY"); it != vars.end()) {
        // The upper limit of 600 also guarantees that the cast to uint16_t loses nothing. Without
        // the variable, arena_kib keeps its 0.
        long kib = 0;
        if (!parse_number(it->second, 16, 600, kib))
            return fail("VRX_MEMORY: \"" + shown(it->second) + "\" is not a size in KiB from 16 to 600");
        config.arena_kib = uint16_t(kib);
    }
    if (auto error = parse_flag(vars, "VRX_BELL", config.bell); !error.empty()) return fail(error);
    if (auto error = parse_flag(vars, "VRX_BLINK", config.blink); !error.empty()) return fail(error);
    if (auto it = vars.find("VRX_FAULTS"); it != vars.end()) {
        if (auto error = parse_faults(it->second, config.faults); !error.empty()) return fail(error);
        // parse_faults knows nothing of the drive map, so the rule that each faulted drive is
        // mapped is enforced here, with the default C: included.
        for (const auto& [letter, faults] : config.faults) {
            bool mapped = false;
            for (const auto& d : config.drives) mapped = mapped || d.letter == letter;
            if (!mapped) return fail(std::string("VRX_FAULTS: drive ") + letter + ": is not mapped");
        }
    }
    if (auto it = vars.find("ESCDELAY"); it != vars.end()) {
        long ms = 0;
        // Unlike the VRX_ settings, a malformed or out-of-range value here is ignored and the
        // default delay stays. ncurses reads the same variable.
        if (parse_number(it->second, 0, 10000, ms)) config.esc_delay_ms = int(ms);
    }
    ConfigResult result;
    result.config = std::move(config);
    return result;
}

ConfigResult config_from_environment(const std::string& start_dir) {
    // A setting that parse_config looks up must also be listed here, or it would be silently
    // ignored when it comes from the environment.
    static const char* const names[] = {
        "VRX_DRIVES", "VRX_FRONTEND", "VRX_KEYS",  "VRX_SCREENS", "VRX_LPT1", "VRX_LPT2",
        "VRX_LPT3",   "VRX_COM1",     "VRX_COM2",  "VRX_COM3",    "VRX_COM4", "VRX_MEMORY",
        "VRX_BELL",   "VRX_BLINK",    "VRX_FAULTS", "ESCDELAY", "VRX_START_DRIVE", "VRX_SCREEN_FORMAT"};
    std::vector<std::pair<std::string, std::string>> vars;
    // A variable that is set but empty is passed on as an empty string, which parse_config treats
    // differently from an absent one.
    for (const char* name : names)
        if (const char* value = std::getenv(name)) vars.emplace_back(name, value);
    return parse_config(start_dir, vars);
}

}  // namespace vrx::machine
