// Reading the help text files of an overlay at build time.
#include <fstream>
#include <sstream>

#include "lib/linker/help_text.h"
#include "overlays/sources/overlay_sources.h"

namespace vrx::overlay {

// Turns help text files into sections added to the end of the caller's list. A file is read whole
// and parsed before anything is added, so one that fails leaves the list as it was and puts its
// path in the error.
bool read_help_file(const std::string& path, std::vector<HelpSection>& into, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    HelpTextResult parsed = parse_help_text(text.str());
    if (!parsed.ok()) {
        error = path + ": " + parsed.error;
        return false;
    }
    into.insert(into.end(), parsed.sections.begin(), parsed.sections.end());
    return true;
}

// Stops at the first file that fails, so the error is that file's, but sections of the files
// before it stay in the list.
bool read_shared_help(const std::string& text_dir, std::vector<HelpSection>& into, std::string& error) {
    return read_help_file(text_dir + "/common/key_page.txt", into, error) &&
           read_help_file(text_dir + "/common/retry_questions.txt", into, error) &&
           read_help_file(text_dir + "/common/recording_messages.txt", into, error) &&
           read_help_file(text_dir + "/common/file_list_messages.txt", into, error);
}

}  // namespace vrx::overlay
