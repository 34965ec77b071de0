// Reads a project file's image names and descriptions, and finds each
// image beside the project file.
#include "export/project_images.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace vrx::exporter {

namespace {

constexpr size_t project_lines = 283;
constexpr size_t first_name_line = 4;  // counted from 1

// The text's lines: CR LF, a lone LF or a lone CR ends one, and Ctrl-Z
// ends the text.
std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    // True while a line has characters but no end yet, so "a\r\nb" gives two lines, and "a\r\n"
    // gives one with no empty line after it.
    bool open = false;
    for (size_t i = 0; i < text.size() && text[i] != '\x1A'; ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            // Takes CR LF as one end; counted as two, it would add an empty line and shift each
            // name and description after it.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

std::string lower(std::string s) {
    // The cast keeps bytes above 0x7F from reaching tolower as negative values, which it does not
    // define.
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

// Strips spaces only, not tabs; a name of nothing but spaces becomes empty and so ends the
// project's list.
std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

std::filesystem::path find_image(const std::filesystem::path& folder, const std::string& name) {
    namespace fs = std::filesystem;
    const std::string wanted = lower(name) + ".cgm";
    std::optional<std::string> best;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives no entries instead of throwing, and the result
    // is an empty path.
    for (const fs::directory_entry& e : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        std::string host = e.path().filename().string();
        if (lower(host) != wanted || !e.is_regular_file(ec)) continue;
        if (host == wanted) return e.path();
        // Directory order is unspecified, so the smallest spelling keeps the choice stable:
        // SALES.CGM wins over Sales.cgm, as 'A' sorts before 'a'.
        if (!best || host < *best) best = host;
    }
    return best ? folder / *best : fs::path();
}

ProjectImages read_project_images(const std::filesystem::path& project) {
    ProjectImages result;
    std::ifstream in(project, std::ios::binary);
    if (!in) {
        result.error = "cannot be read";
        return result;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines = text_lines(text);
    if (lines.size() < project_lines) {
        result.error = "Incorrect file size";
        return result;
    }
    const std::filesystem::path folder = project.parent_path();
    for (size_t at = first_name_line - 1; at + 1 < project_lines; at += 2) {
        std::string name = trimmed(lines[at]);
        if (name.empty()) break;
        std::filesystem::path path = find_image(folder, name);
        if (path.empty()) {
            // One missing image fails the whole project, so a caller never gets a partial list
            // along with an error.
            result.images.clear();
            result.error = "image " + name + ".cgm not found";
            return result;
        }
        result.images.push_back(ProjectImage{name, lines[at + 1], path});
    }
    return result;
}

}  // namespace vrx::exporter
