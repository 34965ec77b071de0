// vrx-export: the system's pictures for today's programs.
#include <string>
#include <vector>

#include "export/export_command.h"
#include "platform/program_about.h"
#include "platform/program_name.h"

namespace {

constexpr vrx::machine::ProgramAbout about{
    "vrx-export", "INPUT OUTPUT",
    "Draws an image of the system (INPUT.cgm) into a PDF, SVG or PNG file,\n"
    "or a project's images (INPUT.pro) into a PDF of one page for each, in\n"
    "project order, each with its description below it:\n"
    "  vrx-export sales.cgm sales.pdf\n"
    "  vrx-export plan.pro plan.pdf\n"
    "The output's extension chooses its kind. The images of a project are\n"
    "looked for beside the project file, their names in any case.\n",
    "--help", vrx::machine::MachineUse::none};

}  // namespace

int main(int argc, char** argv) {
    // A value here is already the exit status, so main returns before export_command is reached.
    if (auto answered = vrx::machine::answer_about(argc, argv, about)) return *answered;
    // Leaves out argv[0]: for "vrx-export sales.cgm sales.pdf" the words are sales.cgm and
    // sales.pdf, and the program's own name goes to export_command separately, through
    // command_name.
    std::vector<std::string> words(argv + 1, argv + argc);
    return vrx::exporter::export_command(std::string(vrx::machine::command_name(argv[0])), words);
}
