// The images of a project file, in project order, as the host sees them:
// each name looked for as NAME.cgm in the project file's folder, the way
// DOS finds it there (its case does not matter).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vrx::exporter {

struct ProjectImage {
    std::string name;         // as the project names it
    std::string description;  // the system's characters, as written
    std::filesystem::path path;
};

struct ProjectImages {
    std::vector<ProjectImage> images;
    std::string error;  // the file cannot be read, is short, or names an image that is not there
};

// The project's name lines (4, 6, ... 282) up to the first empty one, with
// the description after each; a file of fewer than 283 lines is refused
// as the system refuses it ("Incorrect file size").
ProjectImages read_project_images(const std::filesystem::path& project);

// NAME.cgm in folder, as DOS names it: the spelling without capitals,
// else the smallest of those that differ from it only in case; empty when
// there is none.
std::filesystem::path find_image(const std::filesystem::path& folder, const std::string& name);

}  // namespace vrx::exporter
