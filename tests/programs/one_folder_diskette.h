// Every distribution diskette's files in one folder, for installer tests
// that answer every diskette prompt with Enter: our overlay files as the
// build links them, one-line stand-ins for the named drivers and fonts, a
// device list of 120 lines made of the given lines, and a font list naming
// roman.fnt.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace vrx::test {

inline void make_one_folder_diskette(const std::filesystem::path& folder, const std::filesystem::path& build,
                                     std::initializer_list<const char*> stand_ins,
                                     std::vector<std::string> device_list) {
    namespace fs = std::filesystem;
    const auto write = [](const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    };
    fs::create_directories(folder);
    for (const auto& diskette : fs::directory_iterator(build / "dist"))
        for (const auto& file : fs::directory_iterator(diskette.path()))
            fs::copy_file(file.path(), folder / file.path().filename());
    for (const char* name : stand_ins) write(folder / name, std::string("stand-in for ") + name + "\r\n");
    device_list.resize(120);
    std::string text;
    for (const std::string& line : device_list) text += line + "\r\n";
    write(folder / "devices.$", text);
    std::string fonts = "roman.fnt\r\n";
    for (int i = 0; i < 19; ++i) fonts += "\r\n";
    write(folder / "fonts.$", fonts);
}

}  // namespace vrx::test
