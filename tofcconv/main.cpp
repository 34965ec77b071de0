// tofcconv: turns a project into a presentation device's TOFC file.
// Installed as vrx-tofcconv.
#include "platform/machine.h"
#include "platform/program_about.h"
#include "platform/terminal/run_on_machine.h"
#include "tofcconv/conversion.h"

namespace {

// Its first word is a project name, and "--help" is one (--HELP.PRO), so
// help is asked with "/?", which no name can be; "--version" has nine
// characters, more than a name can have.
constexpr vrx::machine::ProgramAbout about{
    "vrx-tofcconv", "[PROJECT [DESTINATION [/A | /O]]]",
    "Turns a project (PROJECT.pro) into a TOFC file, a presentation device's\n"
    "table of contents: one line for each image. The words are the first\n"
    "values of its three fields:\n"
    "  PROJECT      the project file's name, without .pro\n"
    "  DESTINATION  drive or directory of the TOFC file (empty: the current one)\n"
    "  /A, /O       append to the TOFC file there, or overwrite it\n",
    "/?"};

}  // namespace

int main(int argc, char** argv) {
    if (auto answered = vrx::machine::answer_about(argc, argv, about)) return *answered;
    return vrx::machine::run_on_machine(
        [&](vrx::machine::Machine& m) { return vrx::tofcconv::tofcconv_main(m, argc, argv); });
}
