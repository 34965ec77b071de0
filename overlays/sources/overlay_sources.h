// The descriptions of our overlay files, with the diskette each one goes
// on; the help and autohelp texts are read from the overlays' text folders.
#pragma once

#include <string>
#include <vector>

#include "lib/linker/overlay_description.h"

namespace vrx::overlay {

struct OverlaySource {
    std::string file_name;   // "ovsystem"
    std::string diskette;    // "SYSTEM"
    OverlayDescription description;
    std::string error;       // why the description could not be made
};

// text_dir holds one folder per overlay (ovsystem/help.txt, ...) and
// common/ with the pages every file carries (read_shared_help).
OverlaySource describe_ovsystem(const std::string& text_dir);
// The installer's overlay file: entry 1 and the installation pages.
OverlaySource describe_ovinstal(const std::string& text_dir);
// Program n of the Programs menu: its title and its overlay file's name.
OverlaySource describe_program_overlay(const std::string& text_dir, int number, const std::string& title);
// Our Words program's overlay file, program n of the Programs menu.
OverlaySource describe_ovwords(const std::string& text_dir, int number);
// Our Graphs program's overlay file, program n of the Programs menu.
OverlaySource describe_ovgraphs(const std::string& text_dir, int number);
std::vector<OverlaySource> describe_overlays(const std::string& text_dir);

// The sections of a help text file, appended to `into`; false with error.
bool read_help_file(const std::string& path, std::vector<HelpSection>& into, std::string& error);
// The pages every program's overlay file carries, whatever program runs:
// the special keys (@f000), the file layer's retry questions (@ff01 to
// @ff0c), which any file the program reads or writes can bring up, and the
// messages of macro recording (@f022 to @f025), which Ctrl-F10 and Alt-F10
// bring up wherever keys are read, and those of the file list (@f003,
// @f004, @f006, @f007), which F8 in a file field opens.
bool read_shared_help(const std::string& text_dir, std::vector<HelpSection>& into, std::string& error);

// The names of our programs as a full installation records them in the
// setup file, programs 1 to 9 (the overlay files are "ov" + name).
const std::vector<std::string>& default_program_names();

}  // namespace vrx::overlay
