// The installer program: no arguments but -h, --help and --version (other
// options are refused; other words are not read); started from the drive
// and directory that hold ovinstal. Installed as vrx-installer.
#include "installer/installer.h"
#include "platform/machine.h"
#include "platform/program_about.h"
#include "platform/terminal/run_on_machine.h"

namespace {

constexpr vrx::machine::ProgramAbout about{
    "vrx-installer", "",
    "Copies the system from its distribution diskettes onto a fixed disk or onto\n"
    "working diskettes, copies the chosen device drivers and writes the first\n"
    "setup.$. It starts on the drive and directory that hold ovinstal: the\n"
    "system diskette, for example VRX_START_DRIVE=A with the diskette set in\n"
    "VRX_DRIVES. vrx-setup runs it for an installed package.\n"};

}  // namespace

int main(int argc, char** argv) {
    if (auto answered = vrx::machine::answer_about(argc, argv, about)) return *answered;
    return vrx::machine::run_on_machine([](vrx::machine::Machine& m) {
        vrx::InstallerContext ctx(m);
        return vrx::run_installer(ctx);
    });
}
