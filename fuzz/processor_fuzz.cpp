// Fuzz target: any bytes as entry code. The processor runs what it can
// decode and fails the call on anything else; it never crashes the host
// and never writes emulated memory on its own.
//
// Input: bytes 0-1 the offset to put the code at (little-endian, so code
// can run into the end of its segment), the rest the code. Example:
// "\x00\x00\x55\xCD\xFE\x04menu\x00\xCB" calls "menu" with no operands.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/frontend/headless_frontend.h"
#include "platform/machine.h"

namespace {

using namespace vrx::machine;

constexpr uint16_t code_segment = layout::arena_segment;

Machine& machine() {
    static Machine* m = [] {
        Config config;
        config.frontend = FrontendKind::headless;
        config.drives.push_back(DriveMapping{'C', std::filesystem::temp_directory_path().string()});
        auto* made = new Machine(config, std::make_unique<HeadlessFrontend>());
        if (!made->ok()) std::abort();
        made->processor.register_routine("menu", [](NativeCall& call) {
            return RoutineResult{uint16_t(call.operands.size()), uint16_t(call.args.size())};
        });
        // Calls the far pointer in its first two operands: nested calls,
        // including a call of itself, end at the depth limit.
        made->processor.register_routine("far", [](NativeCall& call) {
            if (call.operands.size() < 2) return RoutineResult{};
            CallResult inner = call.machine.processor.call(FarPtr{call.operands[0], call.operands[1]});
            return RoutineResult{uint16_t(inner.ok), 0};
        });
        return made;
    }();
    return *m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    Machine& m = machine();
    const uint16_t at = uint16_t(data[0] | data[1] << 8);
    const size_t length = std::min<size_t>(size - 2, 0x10000);
    std::vector<uint8_t> code(data + 2, data + 2 + length);
    const FarPtr entry{at, code_segment};
    for (size_t i = 0; i < code.size(); ++i) m.memory.write8(FarPtr{uint16_t(at + i), code_segment}, code[i]);

    const uint16_t args[3] = {1, 2, 3};
    CallResult result = m.processor.call(entry, args);
    if (!result.ok && result.error.empty()) std::abort();

    for (size_t i = 0; i < code.size(); ++i)
        if (m.memory.read8(FarPtr{uint16_t(at + i), code_segment}) != code[i]) std::abort();
    for (size_t i = 0; i < code.size(); ++i) m.memory.write8(FarPtr{uint16_t(at + i), code_segment}, 0);
    return 0;
}
