// graphimp, installed as vrx-graphimp.
#include "graphimp/import.h"
#include "platform/machine.h"
#include "platform/program_about.h"
#include "platform/terminal/run_on_machine.h"

namespace {

// The name here is the installed one and serves the about text; the messages of a run take their
// name from argv[0] instead.
constexpr vrx::machine::ProgramAbout about{
    "vrx-graphimp", "",
    "Turns a table kept as text, comma-separated (CSV) or tab-separated, into a\n"
    "graph definition file (.gdf): the first row names the series, the first\n"
    "column labels the rows. It asks four questions on standard input: the\n"
    "table file, a template, the destination and the graph's name.\n",
    "--help", vrx::machine::MachineUse::console};

}  // namespace

int main(int argc, char** argv) {
    // A value means that the arguments were answered here, and it is the exit status; the run on a
    // machine is then not begun.
    if (auto answered = vrx::machine::answer_about(argc, argv, about)) return *answered;
    return vrx::machine::run_on_machine([&](vrx::machine::Machine& m) { return vrx::graphimp::graphimp_main(m, argc, argv); },
                                        vrx::machine::FrontendKind::console);
}
