// vrx-export: reads the input (a picture, or a project and its pictures),
// then draws every page onto one cairo surface that writes the output's
// side file, and renames it in when the surface has finished.
#include "export/export_command.h"

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "export/output_file.h"
#include "export/project_images.h"
#include "lib/drawing/pages.h"
#include "platform/drivers/cgm.h"

namespace vrx::exporter {

namespace {

namespace fs = std::filesystem;
using drivers::Picture;

using Format = drawing::PageFormat;
using drawing::Page;

// The message the system gives for a file that is no picture.
constexpr const char* invalid_image = "Invalid image file";

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

std::optional<Format> format_of(const fs::path& output) {
    std::string ext = lower(output.extension().string());
    if (ext == ".pdf") return Format::pdf;
    if (ext == ".svg") return Format::svg;
    if (ext == ".png") return Format::png;
    return std::nullopt;
}

// Says what went wrong, on one line after the command's name.
int fail(const std::string& name, const std::string& what, const std::string& why, int status = 1) {
    std::fprintf(stderr, "%s: %s: %s\n", name.c_str(), what.c_str(), why.c_str());
    return status;
}

// The picture in the file, or the reason it is none.
drivers::CgmRead read_picture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot be read"};
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    drivers::CgmRead read = drivers::read_cgm(bytes);
    if (!read.picture) read.error = std::string(invalid_image) + " (" + read.error + ")";
    return read;
}

}  // namespace

int export_command(const std::string& name, const std::vector<std::string>& words) {
    if (words.size() != 2) {
        std::fprintf(stderr, "%s: usage: %s INPUT.cgm|INPUT.pro OUTPUT.pdf|OUTPUT.svg|OUTPUT.png\n", name.c_str(),
                     name.c_str());
        return 2;
    }
    const fs::path input = words[0], output = words[1];
    std::optional<Format> format = format_of(output);
    if (!format) return fail(name, words[1], "the output is named .pdf, .svg or .png", 2);
    const bool project = lower(input.extension().string()) == ".pro";
    if (project && *format != Format::pdf)
        return fail(name, words[1], "a project goes into a PDF, one page for each image", 2);

    std::vector<Page> pages;
    if (project) {
        ProjectImages images = read_project_images(input);
        if (!images.error.empty()) return fail(name, words[0], images.error);
        if (images.images.empty()) return fail(name, words[0], "the project holds no image");
        for (const ProjectImage& image : images.images) {
            drivers::CgmRead read = read_picture(image.path);
            if (!read.picture) return fail(name, image.path.string(), read.error);
            pages.push_back(Page{std::move(*read.picture), image.description});
        }
    } else {
        drivers::CgmRead read = read_picture(input);
        if (!read.picture) return fail(name, words[0], read.error);
        pages.push_back(Page{std::move(*read.picture), {}});
    }

    OutputFile out(output);
    if (!out.ok()) return fail(name, words[1], out.error());
    std::FILE* stream = out.stream();
    const drawing::PageSink sink = [stream](const unsigned char* data, size_t length) {
        return std::fwrite(data, 1, length, stream) == length;
    };
    cairo_status_t status = drawing::draw_pages(*format, sink, pages, project);
    if (status != CAIRO_STATUS_SUCCESS) return fail(name, words[1], cairo_status_to_string(status));
    if (!out.commit()) return fail(name, words[1], out.error());
    return 0;
}

}  // namespace vrx::exporter
