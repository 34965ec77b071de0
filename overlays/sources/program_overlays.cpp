// The program overlay files "ovwords", "ovgraphs", "ovart" and "ovlayout":
// entry 1 of ovwords is our Words program with its chart pages, entry 1 of
// ovgraphs our Graphs program with its graph pages; entry 1 of each of the
// others is our small program that shows which program runs and returns
// what the user asks for.
#include "overlays/routine_names.h"
#include "overlays/sources/overlay_sources.h"
#include "overlays/sources/graphs_pages.h"
#include "overlays/sources/words_pages.h"

namespace vrx::overlay {

namespace {

// Program data lies well above the program names that entry 501 keeps in
// the shared data, so that a running program never overwrites them.
constexpr uint16_t program_data_offset = 0x1000;

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

}  // namespace

OverlaySource describe_program_overlay(const std::string& text_dir, int number, const std::string& title) {
    const std::string name = lower(title).substr(0, 6);
    OverlaySource s{"ov" + name, upper(name), {}, {}};
    EntryDescription e;
    e.number = 1;
    e.routine = std::string(routine::program_main);
    e.data = EntryData(program_data_offset);
    uint16_t title_at = e.data.add_string(title);
    e.operands = {word(uint16_t(number))};
    for (const Operand& op : far_to_data(e.data, title_at)) e.operands.push_back(op);
    s.description.entries.push_back(e);
    read_help_file(text_dir + "/ov" + name + "/help.txt", s.description.help, s.error) &&
        read_shared_help(text_dir, s.description.help, s.error);
    return s;
}

namespace {

// A program of ours: its routine in entry 1, its form pages, its help and
// autohelp from its folder of texts.
OverlaySource describe_our_program(const std::string& text_dir, const std::string& file, std::string_view routine,
                                   int number, std::vector<EntryDescription> pages) {
    OverlaySource s{file, upper(file.substr(2)), {}, {}};
    EntryDescription e;
    e.number = 1;
    e.routine = std::string(routine);
    e.data = EntryData(program_data_offset);
    e.operands = {word(uint16_t(number))};
    s.description.entries.push_back(e);
    for (EntryDescription& page : pages) s.description.entries.push_back(std::move(page));
    read_help_file(text_dir + "/" + file + "/help.txt", s.description.help, s.error) &&
        read_shared_help(text_dir, s.description.help, s.error) &&
        read_help_file(text_dir + "/" + file + "/autohelp.txt", s.description.autohelp, s.error);
    return s;
}

}  // namespace

OverlaySource describe_ovwords(const std::string& text_dir, int number) {
    return describe_our_program(text_dir, "ovwords", routine::words_program, number, words_page_entries());
}

OverlaySource describe_ovgraphs(const std::string& text_dir, int number) {
    return describe_our_program(text_dir, "ovgraphs", routine::graphs_program, number, graphs_page_entries());
}

std::vector<OverlaySource> describe_overlays(const std::string& text_dir) {
    std::vector<OverlaySource> all{describe_ovsystem(text_dir), describe_ovinstal(text_dir)};
    const std::vector<std::string>& names = default_program_names();
    all.push_back(describe_ovwords(text_dir, 1));
    all.push_back(describe_ovgraphs(text_dir, 2));
    for (int n : {3, 7}) all.push_back(describe_program_overlay(text_dir, n, names[size_t(n - 1)]));
    return all;
}

}  // namespace vrx::overlay
