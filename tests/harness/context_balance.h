// The far heap and DOS handle check of a test with a library context:
// declared after the context, it goes first and tells the test machine the
// context's lifetime blocks while the context still holds them; the test
// machine, going last, checks the balance with them kept. Several contexts
// on one machine each have their own.
//
//   TestMachine tm;
//   Context ctx{tm.machine()};
//   ContextBalance balance{tm, ctx};
#pragma once

#include "lib/overlays/lifetime_blocks.h"
#include "tests/harness/test_machine.h"

namespace vrx::test {

class ContextBalance {
public:
    ContextBalance(TestMachine& tm, const OverlaysContext& ctx) : tm_(tm), ctx_(ctx) {}
    ContextBalance(const ContextBalance&) = delete;
    ContextBalance& operator=(const ContextBalance&) = delete;
    ~ContextBalance() { tm_.keep(lifetime_blocks(ctx_)); }

private:
    TestMachine& tm_;
    const OverlaysContext& ctx_;
};

}  // namespace vrx::test
