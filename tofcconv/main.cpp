// tofcconv: turns a project into a presentation device's TOFC file.
#include "platform/machine.h"
#include "tofcconv/conversion.h"

int main(int argc, char** argv) {
    return vrx::machine::run_on_machine(
        [&](vrx::machine::Machine& m) { return vrx::tofcconv::tofcconv_main(m, argc, argv); });
}
