// Allocating and freeing far heap blocks (each a DOS memory block in the
// chain) against malloc and free of the same sizes, in one run: the time
// per block should not grow with the number of blocks held.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/far_heap.h"

namespace {

using namespace vrx::machine;

constexpr uint32_t block_bytes = 80;  // a setup line and its header

// Allocates `count` blocks, then frees every other one and then the rest,
// so each free meets used and free neighbours.
void BM_FarHeapAllocateAndFree(benchmark::State& state) {
    auto memory = std::make_unique<Memory>();
    MemoryArena arena(*memory);
    arena.reset(layout::arena_segment, layout::arena_end_segment);
    FarHeap heap(*memory, arena);
    size_t count = size_t(state.range(0));
    std::vector<FarPtr> blocks(count);
    for (auto _ : state) {
        for (FarPtr& b : blocks) b = heap.allocate(block_bytes);
        for (size_t i = 0; i < count; i += 2) heap.free(blocks[i]);
        for (size_t i = 1; i < count; i += 2) heap.free(blocks[i]);
    }
    if (heap.blocks_in_use() != 0 || blocks.back().is_null()) state.SkipWithError("blocks not all had or freed");
    state.SetItemsProcessed(int64_t(state.iterations() * count));
}
BENCHMARK(BM_FarHeapAllocateAndFree)->Arg(240)->Arg(1000)->Arg(4000);

void BM_MallocAndFree(benchmark::State& state) {
    size_t count = size_t(state.range(0));
    std::vector<void*> blocks(count);
    for (auto _ : state) {
        for (void*& b : blocks) b = std::malloc(block_bytes);
        for (size_t i = 0; i < count; i += 2) std::free(blocks[i]);
        for (size_t i = 1; i < count; i += 2) std::free(blocks[i]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations() * count));
}
BENCHMARK(BM_MallocAndFree)->Arg(240)->Arg(1000)->Arg(4000);

}  // namespace
