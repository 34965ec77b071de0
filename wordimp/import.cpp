// The dialogue and the page loop of wordimp and wordimpc.
#include "wordimp/import.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/whole_save.h"
#include "platform/machine.h"
#include "platform/program_name.h"
#include "platform/standard_dialogue.h"
#include "wordimp/page.h"
#include "wordimp/page_counter.h"
#include "wordimp/text_stream.h"

namespace vrx::wordimp {

namespace {

using machine::too_long;

constexpr size_t text_name_chars = 49;
constexpr size_t template_name_chars = 45;
constexpr size_t destination_chars = 48;
constexpr size_t prefix_chars = 5;
constexpr size_t marker_chars = 49;
constexpr size_t output_path_chars = 49;

// A run in progress: the dialogue, the machine and the variant's texts.
class Import : machine::StandardDialogue<TextReader> {
public:
    Import(machine::Machine& m, Variant variant, StandardHandles handles, std::string_view name)
        : StandardDialogue(m, handles, name), m_(m), variant_(variant) {}

    int run();

private:
    int read_template(const std::string& name);
    int write_page(const std::string& path, const PageBuild& page);

    machine::Machine& m_;
    Variant variant_;
    std::vector<std::string> general_lines_;
};

int Import::read_template(const std::string& name) {
    auto opened = m_.dos.open(name, 0);
    if (!opened.ok()) return fail("can't open template file " + name);
    TextReader reader(m_, opened.value);
    std::string problem;
    while (general_lines_.size() < size_t(general_line_count)) {
        std::optional<std::string_view> piece = reader.read_piece();
        if (!piece) {
            problem = reader.failed() ? "can't read template file " + name
                                      : "template file " + name + " has fewer than 55 lines";
            break;
        }
        std::string line(*piece);
        bool whole = line.back() == '\n';
        if (whole) line.pop_back();
        if (!whole && reader.read_piece()) {
            problem = "template file " + name + " has a line longer than 131 characters";
            break;
        }
        general_lines_.push_back(std::move(line));
        if (!whole) break;  // the template's last line; its end was just met
    }
    m_.dos.close(opened.value);
    if (problem.empty() && general_lines_.size() < size_t(general_line_count))
        problem = "template file " + name + " has fewer than 55 lines";
    return problem.empty() ? 0 : fail(problem);
}

// A page that replaces a chart is saved as the Words program saves one, and
// the chart stays as its backup (NAME.bwd), as after a save in Words: an
// import into the wrong folder or under the wrong prefix can be undone. A
// page of a new name is written under its name, sparing each page the
// rename's directory sync; a page cut short there is refused by Words and
// written whole by the next import.
int Import::write_page(const std::string& path, const PageBuild& page) {
    std::optional<machine::WholeSave> save =
        machine::open_save(m_, path, machine::NewName::written_in_place);
    if (!save) return fail("can't open output file " + path);
    say("Opening output file " + path + "\n");
    // The page is already in text mode: one write moves it whole.
    if (machine::write_save(m_, *save, page.bytes, true) == machine::Saved::yes) return 0;
    return fail("can't write output file " + path);
}

int Import::run() {
    const VariantTexts& texts = texts_of(variant_);
    say(texts.banner);
    say(texts.description);

    std::optional<std::string> text_name = ask("\nEnter name of text file to be imported: ");
    if (!text_name) return end_of_input();
    if (text_name->empty()) return fail("input file name must be supplied");
    if (text_name->size() > text_name_chars)
        return fail(too_long("input file name", text_name_chars));
    auto text_handle = m_.dos.open(*text_name, 0);
    if (!text_handle.ok()) return fail("can't open input file " + *text_name);
    // The text file is closed on every way out, the early ones included:
    // the import may run inside a longer program on the same machine. A
    // machine that halts the program at that close ends it from here.
    struct CloseText {
        machine::Machine& m;
        uint16_t handle;
        ~CloseText() noexcept(false) { m.dos.close(handle); }
    } close_text{m_, text_handle.value};
    TextReader text(m_, text_handle.value);

    std::optional<std::string> template_name = ask("Enter name of template WDF file (CR for no template): ");
    if (!template_name) return end_of_input();
    if (template_name->size() > template_name_chars)
        return fail(too_long("template file name", template_name_chars));
    if (!template_name->empty()) {
        if (int status = read_template(*template_name + ".wdf")) return status;
    }

    std::optional<std::string> destination = ask("Enter destination drive or directory: ");
    if (!destination) return end_of_input();
    if (destination->size() > destination_chars)
        return fail(too_long("destination", destination_chars));
    if (!destination->empty() && destination->back() != '\\') *destination += '\\';

    std::optional<std::string> prefix = ask("Enter prefix for WDF files (5 char max): ");
    if (!prefix) return end_of_input();
    prefix->resize(std::min(prefix->size(), prefix_chars));

    std::optional<std::string> marker = ask("Enter end-of-page marker (^L): ");
    if (!marker) return end_of_input();
    if (marker->size() > marker_chars) return fail(too_long("end-of-page marker", marker_chars));
    if (marker->empty()) marker->push_back('\f');

    const std::string general = general_part(general_lines_);
    PageCounter counter;
    for (bool text_ended = false; !text_ended;) {
        if (!counter.advance()) return fail(texts.too_many_pages);
        std::string path = *destination;
        path += *prefix;
        path += counter.digits();
        path += ".wdf";
        if (path.size() > output_path_chars)
            return fail("output file name " + path + too_long("", output_path_chars));
        PageBuild page = build_page(general, text, *marker, variant_);
        if (text.failed()) return fail("can't read input file " + *text_name);
        if (int status = write_page(path, page)) return status;
        text_ended = page.text_ended;
    }
    return 0;
}

}  // namespace

int run_import(machine::Machine& machine, Variant variant, StandardHandles handles, std::string_view name) {
    return Import(machine, variant, handles, name.empty() ? texts_of(variant).program_name : name).run();
}

int wordimp_main(machine::Machine& machine, int argc, char** argv, Variant variant) {
    // The programs take no arguments; the command's name names them.
    return run_import(machine, variant, {}, argc > 0 ? machine::command_name(argv[0]) : std::string_view{});
}

}  // namespace vrx::wordimp
