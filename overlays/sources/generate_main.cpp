// vrx_overlay_gen TEXT_DIR DIST_DIR: links our overlay files and writes
// each into DIST_DIR/<its diskette>/<its name>.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "overlays/sources/overlay_sources.h"

// Describes the overlays from the text directory, then links and writes them one at a time. The
// first source, link or write error is printed with the overlay's file name and ends the run with
// 1, so files written before it stay in place.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::fprintf(stderr, "usage: vrx_overlay_gen TEXT_DIR DIST_DIR\n");
        return 1;
    }
    for (const vrx::overlay::OverlaySource& source : vrx::overlay::describe_overlays(argv[1])) {
        if (!source.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", source.file_name.c_str(), source.error.c_str());
            return 1;
        }
        vrx::overlay::LinkResult linked = vrx::overlay::link_overlay(source.description);
        if (!linked.ok()) {
            std::fprintf(stderr, "%s: %s\n", source.file_name.c_str(), linked.error.c_str());
            return 1;
        }
        fs::path dir = fs::path(argv[2]) / source.diskette;
        // With an error code passed, a directory that cannot be made does not throw; the stream
        // then fails to open, and the check after the write reports it.
        std::error_code error;
        fs::create_directories(dir, error);
        std::ofstream out(dir / source.file_name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(linked.bytes.data()), std::streamsize(linked.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", source.file_name.c_str(), (dir / source.file_name).c_str());
            return 1;
        }
    }
    return 0;
}
