// The installer program: no arguments; started from the drive and
// directory that hold ovinstal.
#include "installer/installer.h"
#include "platform/machine.h"

int main() {
    return vrx::machine::run_on_machine([](vrx::machine::Machine& m) {
        vrx::InstallerContext ctx(m);
        return vrx::run_installer(ctx);
    });
}
