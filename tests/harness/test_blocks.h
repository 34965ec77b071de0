// Far heap blocks of a test's own (a far string handed to a call, a table
// the test lays out), zeroed, and given back when the test's fixture goes,
// before the far heap's balance is checked. A block the library takes over
// (frees or keeps) is no test block: allocate that one from the heap.
#pragma once

#include <vector>

#include "tests/harness/test_machine.h"

namespace vrx::test {

class TestBlocks {
public:
    explicit TestBlocks(TestMachine& tm) : tm_(tm) {}
    TestBlocks(const TestBlocks&) = delete;
    TestBlocks& operator=(const TestBlocks&) = delete;
    ~TestBlocks() {
        for (machine::FarPtr block : blocks_) tm_->heap.free(block);
    }

    machine::FarPtr operator()(uint32_t bytes, machine::AllocationSite at = machine::AllocationSite::here()) {
        machine::FarPtr block = tm_->heap.allocate_zeroed(bytes, at);
        if (block.is_null()) ADD_FAILURE() << "no room on the far heap for a test block of " << bytes << " bytes";
        blocks_.push_back(block);
        return block;
    }

private:
    TestMachine& tm_;
    std::vector<machine::FarPtr> blocks_;
};

}  // namespace vrx::test
