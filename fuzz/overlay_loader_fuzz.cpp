// Fuzz target: any bytes as an overlay file. The loader, the resident
// preload and the definition lookup must refuse what is not sound without
// touching memory outside the places an entry may go.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "lib/core/context.h"
#include "platform/frontend/headless_frontend.h"
#include "platform/machine.h"
#include "lib/core/overlay_format.h"
#include "lib/overlays/overlay_loader.h"
#include "lib/overlays/resident_menus.h"

namespace {

namespace fs = std::filesystem;

const std::string& drive_root() {
    static const std::string root = [] {
        std::string pattern = (fs::temp_directory_path() / "vrx-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return root;
}

void run_one(const uint8_t* data, size_t size) {
    {
        std::ofstream out(fs::path(drive_root()) / "ovfuzz", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    vrx::machine::Config config;
    config.frontend = vrx::machine::FrontendKind::headless;
    config.drives.push_back(vrx::machine::DriveMapping{'C', drive_root()});
    vrx::machine::Machine m(config, std::make_unique<vrx::machine::HeadlessFrontend>());
    if (!m.ok()) std::abort();
    vrx::Context ctx(m);
    ctx.overlay.fixup_buffer = m.heap.allocate(vrx::overlay::fixup_buffer_size);
    ctx.overlay.overlay_tag = {vrx::overlay::tag_first, vrx::overlay::tag_second};
    ctx.files.retry_prompts = 0;
    m.processor.register_routine("form_page", [](vrx::machine::NativeCall& call) {
        uint16_t ax = call.operands.size() > 0 ? call.operands[0] : 0;
        uint16_t dx = call.operands.size() > 1 ? call.operands[1] : 0;
        return vrx::machine::RoutineResult{ax, dx};
    });

    // The numbers of the first directory records, and a few fixed ones.
    uint16_t numbers[6] = {1, 2, 501, 502, 0, 0};
    if (size >= 16) numbers[4] = uint16_t(data[14] | data[15] << 8);
    if (size >= 34) numbers[5] = uint16_t(data[32] | data[33] << 8);
    for (uint16_t n : numbers) {
        vrx::machine::FarPtr entry = vrx::load_overlay_entry(ctx, "ovfuzz", n);
        if (!entry.is_null()) m.processor.call(entry);  // a failed call is a result, never a crash
    }
    ctx.overlay.overlay_tag = {0, 0};
    const uint32_t before = m.heap.blocks_in_use();
    vrx::preload_resident_menus(ctx, "ovfuzz", numbers, 0);
    for (uint16_t n : numbers) {
        for (const vrx::ResidentMenu& r : ctx.overlay.resident_menu_table)
            if (r.number == n && r.number != 0) vrx::load_menu_definition(ctx, "ovfuzz", n);
    }
    vrx::preload_resident_menus(ctx, "ovfuzz", {}, 0);  // frees every resident block
    if (m.heap.blocks_in_use() != before) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    run_one(data, size);
    return 0;
}
