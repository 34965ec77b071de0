// Form pages for tests: pages laid out by the overlay linker's builder and
// placed in far memory with their fix-ups applied, as the loader would.
#pragma once

#include <map>
#include <vector>

#include "lib/utilities/utilities_context.h"
#include "lib/linker/form_page_builder.h"

namespace vrx::test {

class TestPages {
public:
    // Becomes the test's page source (LibraryTest::page_source).
    template <typename Source>
    TestPages(Context& ctx, Source& source) : ctx_(ctx) {
        source = [this](Context&, std::string_view, uint16_t number) {
            auto it = pages_.find(number);
            return it == pages_.end() ? machine::FarPtr{} : it->second;
        };
    }

    TestPages(const TestPages&) = delete;
    TestPages& operator=(const TestPages&) = delete;
    ~TestPages() {
        for (machine::FarPtr block : blocks_) ctx_.machine.heap.free(block);
    }

    machine::FarPtr add(uint16_t number, const overlay::FormPageBuilder& builder) {
        overlay::EntryData data(0);
        uint16_t at = builder.write(data);
        auto& m = ctx_.machine;
        machine::FarPtr block = m.heap.allocate(uint32_t(data.bytes().size() + 16));
        blocks_.push_back(block);
        uint16_t segment = uint16_t(block.segment + (block.offset + 15) / 16);
        m.memory.write_bytes(machine::FarPtr{0, segment}, data.bytes());
        for (const overlay::Fixup& f : data.fixups()) {
            machine::FarPtr word{f.offset, segment};
            m.memory.write16(word, uint16_t(m.memory.read16(word) + (f.data_kind ? segment : 0)));
        }
        return pages_[number] = machine::FarPtr{at, segment};
    }

private:
    Context& ctx_;
    std::map<uint16_t, machine::FarPtr> pages_;
    std::vector<machine::FarPtr> blocks_;  // the pages' heap blocks, given back when the pages go
};

}  // namespace vrx::test
