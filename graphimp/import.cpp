// The dialogue of graphimp and the one file it writes.
#include "graphimp/import.h"

#include <optional>
#include <string>
#include <vector>

#include "graphimp/dos_text.h"
#include "graphimp/table_graph.h"
#include "graphimp/table_text.h"
#include "platform/dos/whole_save.h"
#include "platform/graph_file.h"
#include "platform/machine.h"
#include "platform/program_name.h"
#include "platform/standard_dialogue.h"

namespace vrx::graphimp {

namespace {

namespace gf = graph_file;
using machine::too_long;

constexpr size_t file_name_chars = 64;
constexpr size_t destination_chars = 64;
constexpr size_t graph_name_chars = 8;
// A table of 60 rows by 9 fields of whole lines is some 70 KiB; a file
// many times as large is not a graph's table.
constexpr size_t largest_table = 1 << 20;
constexpr size_t largest_template = 1 << 20;

constexpr std::string_view banner = "\n\nGRAPHIMP  -  Table to Graph Import Utility\n\n";
constexpr std::string_view description =
    "This program turns a table kept as text, comma-separated (CSV) or\n"
    "tab-separated, into a graph definition (GDF) file.  The first row names\n"
    "the series, the first column labels the rows; at most 60 rows and 8\n"
    "series.  When a template GDF file is used, the titles, the chart type, the\n"
    "scale, the colours and all other general information come from it.\n\n";

// The dot, colon, backslash and space are left out, so a graph name can bring neither a directory
// nor an extension of its own into the path built from it.
bool is_name_character(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'()-@^_{}~`").find(c) != std::string_view::npos;
}

// Changes A to Z only and leaves other bytes as they are, whatever the locale.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// A run: the dialogue, and the template's general lines once read.
class Import : machine::StandardDialogue<AnswerReader> {
public:
    Import(machine::Machine& m, StandardHandles handles, std::string_view name)
        : StandardDialogue(m, handles, name), m_(m) {}

    int run();

private:
    // The whole file, or a message said.
    std::optional<std::string> read_file(const std::string& path, std::string_view what, size_t limit);
    // Returns 0 with general_lines_ filled, or the status of a message already said, with
    // general_lines_ unchanged.
    int read_template(const std::string& path);

    machine::Machine& m_;
    // Stays empty when no template is named; graph_of_table then leaves the general lines blank
    // but for the graph's name and the series names.
    std::vector<std::string> general_lines_;
};

// Nothing returned means that the message has been said, so a caller only has to return status 1.
// The parameter what names the kind of file in each message.
std::optional<std::string> Import::read_file(const std::string& path, std::string_view what, size_t limit) {
    auto opened = m_.dos.open(path, 0);
    if (!opened.ok()) {
        fail("can't open " + std::string(what) + " file " + path);
        return std::nullopt;
    }
    std::string bytes;
    const WholeRead read = read_whole_file(m_, opened.value, limit, bytes);
    // Closed before the result is looked at, so that no way out of here leaves the handle open.
    m_.dos.close(opened.value);
    if (read == WholeRead::failed) fail("can't read " + std::string(what) + " file " + path);
    // The shift turns bytes into KiB: a limit of 1 << 20 is told as 1024 KiB.
    if (read == WholeRead::too_large)
        fail(std::string(what) + " file " + path + " is larger than " + std::to_string(limit >> 10) + " KiB");
    if (read != WholeRead::read) return std::nullopt;
    return bytes;
}

int Import::read_template(const std::string& path) {
    std::optional<std::string> bytes = read_file(path, "template", largest_template);
    if (!bytes) return 1;
    std::vector<std::string> lines = text_lines(*bytes);
    // Only the general lines have to be there; a template without the rows and values of a whole
    // graph will do.
    if (lines.size() < gf::general_lines)
        return fail("template file " + path + " has fewer than " + std::to_string(gf::general_lines) + " lines");
    // Cuts off the template's own labels and values. This comes before the length check, so a long
    // line in that part does not refuse the template.
    lines.resize(gf::general_lines);
    for (const std::string& line : lines)
        if (line.size() > gf::line_room)
            return fail("template file " + path + " has a line longer than " + std::to_string(gf::line_room) +
                        " characters");
    general_lines_ = std::move(lines);
    return 0;
}

// Each question returns at once on a bad answer, and the output is opened only after the last
// check, so a refused run leaves an existing graph as it was.
int Import::run() {
    say(banner);
    say(description);

    std::optional<std::string> table_name = ask("Enter name of table file to be imported: ");
    // No answer at all is the end of input and has its own ending; an empty line is an answer,
    // which some questions allow and others refuse.
    if (!table_name) return end_of_input();
    if (table_name->empty()) return fail("table file name must be supplied");
    if (table_name->size() > file_name_chars) return fail(too_long("table file name", file_name_chars));
    // The table is read and checked at once: a table that cannot be a
    // graph is told before the other questions.
    std::optional<std::string> table = read_file(*table_name, "table", largest_table);
    if (!table) return 1;
    const TableText records = read_table_text(*table);
    // A trial run whose lines are thrown away. What graph_of_table refuses depends on the table
    // alone, with table_name used for the wording, so empty general lines and an empty own name
    // give the same verdict as the real call below.
    if (TableGraph checked = graph_of_table(records, {}, {}, *table_name); !checked.problem.empty())
        return fail(checked.problem);

    std::optional<std::string> template_name = ask("Enter name of template GDF file (CR for no template): ");
    if (!template_name) return end_of_input();
    if (template_name->size() > file_name_chars) return fail(too_long("template file name", file_name_chars));

    std::optional<std::string> destination = ask("Enter destination drive or directory: ");
    if (!destination) return end_of_input();
    if (destination->size() > destination_chars) return fail(too_long("destination", destination_chars));
    // "C:" becomes "C:\", the root of the drive, and "C:\DATA" becomes "C:\DATA\". An empty answer
    // stays empty, so the path is the bare file name and falls in the current directory.
    if (!destination->empty() && destination->back() != '\\') *destination += '\\';

    std::optional<std::string> graph_name = ask("Enter name of graph (8 char max): ");
    if (!graph_name) return end_of_input();
    if (graph_name->empty()) return fail("graph name must be supplied");
    if (graph_name->size() > graph_name_chars) return fail(too_long("graph name", graph_name_chars));
    for (char c : *graph_name)
        if (!is_name_character(c)) return fail("graph name " + *graph_name + " is not a file name");

    // Everything is read and checked before the file is begun.
    if (!template_name->empty()) {
        // The extension is always added, so the answer is given without one: "TPL" opens TPL.gdf.
        if (int status = read_template(*template_name + ".gdf")) return status;
    }
    // The name line inside the file is lower case, while the path below keeps the letters as
    // typed: the answer SALES gives the line "sales.gdf" in the file SALES.gdf.
    const TableGraph graph = graph_of_table(records, general_lines_, lower(*graph_name) + ".gdf", *table_name);
    if (!graph.problem.empty()) return fail(graph.problem);
    std::string bytes;
    // Every line gets its CR LF, the last one and the empty ones too, since a line's place in the
    // file tells what it means.
    for (const std::string& line : graph.lines) bytes += line + "\r\n";

    const std::string path = *destination + *graph_name + ".gdf";
    std::optional<machine::WholeSave> save = machine::open_save(m_, path);
    // The bytes are complete by now, so from here on only opening and writing the output can fail.
    if (!save) return fail("can't open output file " + path);
    say("Opening output file " + path + "\n");
    if (machine::write_save(m_, *save, bytes, true) != machine::Saved::yes)
        return fail("can't write output file " + path);
    return 0;
}

}  // namespace

int run_import(machine::Machine& machine, StandardHandles handles, std::string_view name) {
    return Import(machine, handles, name.empty() ? std::string_view("graphimp") : name).run();
}

// With argc 0 the name is empty, and run_import falls back to "graphimp". The empty handles stand
// for the standard devices.
int graphimp_main(machine::Machine& machine, int argc, char** argv) {
    return run_import(machine, {}, argc > 0 ? machine::command_name(argv[0]) : std::string_view{});
}

}  // namespace vrx::graphimp
