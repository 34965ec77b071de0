// wordimp and wordimpc: this file is built twice, once for each variant
// (WORDIMP_COLUMNS set for wordimpc). Installed as vrx-wordimp and
// vrx-wordimpc.
#include "platform/machine.h"
#include "platform/program_about.h"
#include "platform/terminal/run_on_machine.h"
#include "wordimp/import.h"

namespace {

#ifdef WORDIMP_COLUMNS
// Ties the import to the command line: one macro picks both the variant and the about text, so the
// help shown matches the import that runs. main offers the arguments to the about text first, and
// goes on to the machine and its dialogue only when that gives no status.
constexpr auto variant = vrx::wordimp::Variant::columns;
constexpr vrx::machine::ProgramAbout about{
    "vrx-wordimpc", "",
    "Turns a plain text file into word definition files (.wdf), one for each\n"
    "page of text, and turns runs of blanks into tabs, so that text laid out in\n"
    "columns keeps its columns. It asks five questions on standard input: the\n"
    "text file, a template, the destination, a prefix, the end-of-page marker.\n",
    "--help", vrx::machine::MachineUse::console};
#else
constexpr auto variant = vrx::wordimp::Variant::plain;
constexpr vrx::machine::ProgramAbout about{
    "vrx-wordimp", "",
    "Turns a plain text file into word definition files (.wdf), one for each\n"
    "page of text, each line copied as it is. It asks five questions on\n"
    "standard input: the text file, a template, the destination, a prefix and\n"
    "the end-of-page marker.\n",
    "--help", vrx::machine::MachineUse::console};
#endif

}  // namespace

int main(int argc, char** argv) {
    // Tests whether a status is present, not its value: an answer of 0 also ends the program here.
    if (auto answered = vrx::machine::answer_about(argc, argv, about)) return *answered;
    // The lambda borrows argc and argv, which live in main's frame until run_on_machine returns.
    return vrx::machine::run_on_machine(
        [&](vrx::machine::Machine& m) { return vrx::wordimp::wordimp_main(m, argc, argv, variant); },
        vrx::machine::FrontendKind::console);
}
