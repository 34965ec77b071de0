// wordimp and wordimpc: this file is built twice, once for each variant
// (WORDIMP_COLUMNS set for wordimpc).
#include "platform/machine.h"
#include "wordimp/import.h"

int main(int argc, char** argv) {
#ifdef WORDIMP_COLUMNS
    constexpr auto variant = vrx::wordimp::Variant::columns;
#else
    constexpr auto variant = vrx::wordimp::Variant::plain;
#endif
    return vrx::machine::run_on_machine(
        [&](vrx::machine::Machine& m) { return vrx::wordimp::wordimp_main(m, argc, argv, variant); },
        vrx::machine::FrontendKind::console);
}
