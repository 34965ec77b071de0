/*
 * Builds a fresh emulated machine and library context for a fuzz input and turns broken
 * expectations into aborts. Constructing a FuzzMachine empties the folder behind drive C:, so
 * input files are written after that and before the step that reads them. The step goes through
 * run, which turns a machine halt into false. The expect checks compare the machine's state
 * afterwards, and split_two cuts the raw input without needing a machine.
 */
#include "fuzz/fuzz_machine.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "lib/files/file_access.h"
#include "lib/macros/library_seams.h"
#include "lib/screen/screen_ops.h"
#include "platform/frontend/headless_frontend.h"
#include "platform/halt.h"

namespace vrx::fuzz {

namespace fs = std::filesystem;

namespace {

// One folder for the whole process: made once, emptied for every run and
// removed at exit. The name is never destroyed, so the exit handler can
// still read it.
const std::string& process_root() {
    static const std::string* const root = [] {
        std::string pattern = (fs::temp_directory_path() / "vrx-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
        // call.
        if (!mkdtemp(pattern.data())) std::abort();
        auto* made = new std::string(pattern);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(process_root(), ec);
        });
        return made;
    }();
    return *root;
}

void empty_folder(const std::string& root) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(root, ec)) fs::remove_all(e.path(), ec);
}

}  // namespace

FuzzMachine::FuzzMachine() {
    empty_folder(process_root());
    machine::Config config;
    config.frontend = machine::FrontendKind::headless;
    config.drives.push_back(machine::DriveMapping{'C', process_root()});
    auto frontend = std::make_unique<machine::HeadlessFrontend>();
    // Ownership moves into the machine on the next line; this plain pointer lets the operator
    // below still push keys.
    machine::HeadlessFrontend* keys = frontend.get();
    machine_ = std::make_unique<machine::Machine>(config, std::move(frontend));
    if (!machine_->ok()) std::abort();
    // Every read of the tick count moves it on, so a wait of seconds for a
    // message to stand passes at once.
    machine_->clock.set_manual(0, 1);
    // The first answer is Enter, the second Esc; the 64th is the last, and the 65th wait throws.
    // The count is not reset, so several runs on one FuzzMachine share the limit.
    keys->set_operator([this, keys](machine::Machine&) {
        if (++answers_ > answer_limit) throw machine::MachineHalt{"the fuzz run's answers are used up", 3};
        std::string error;
        keys->push_script(answers_ % 2 ? "<Enter>" : "<Esc>", error);
    });
    ctx_ = std::make_unique<Context>(*machine_, ContextSettings{}, library_seams());
    fill_screen_op_table(*ctx_);
    // Allocated here, before a caller can count blocks, so this buffer is part of the count that
    // expect_heap_back compares with.
    ctx_->help.help_screen_buffer = machine_->heap.allocate(4096);
    install_critical_error_handler(*ctx_);
}

FuzzMachine::~FuzzMachine() {
    // The context was built on a reference to the machine, so it has to go first.
    ctx_.reset();
    machine_.reset();
}

const std::string& FuzzMachine::drive_root() const { return process_root(); }

void FuzzMachine::write_file(std::string_view name, std::string_view bytes) {
    std::ofstream out(fs::path(process_root()) / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) std::abort();
}

std::optional<std::string> FuzzMachine::read_file(std::string_view name) const {
    const auto upper = [](std::string text) {
        // The cast keeps bytes above 127 from reaching toupper as negative values, which is
        // undefined.
        for (char& c : text) c = char(std::toupper(uint8_t(c)));
        return text;
    };
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(process_root(), ec)) {
        if (upper(e.path().filename().string()) != upper(std::string(name))) continue;
        std::ifstream in(e.path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return std::nullopt;
}

// Only MachineHalt is caught; other exceptions pass through to the fuzzer. Checks at the end of a
// step are skipped when it halts.
bool FuzzMachine::run(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const machine::MachineHalt&) {
        return false;
    }
}

bool FuzzMachine::run_console(std::string_view answers,
                              const std::function<void(machine::StandardHandles)>& program) {
    write_file("ANSWERS.TXT", answers);
    machine::Dos& dos = machine_->dos;
    auto in = dos.open("C:\\ANSWERS.TXT", 0);
    auto out = dos.create("C:\\OUT.TXT", 0);
    if (!in.ok() || !out.ok()) std::abort();
    // run swallows a halt, so both handles are closed below even then and do not trip
    // expect_no_open_files.
    const bool ended = run([&] { program(machine::StandardHandles{in.value, out.value, out.value}); });
    dos.close(in.value);
    dos.close(out.value);
    return ended;
}

// Fewer blocks abort as well as more: 12 before and 11 now means something was freed that should
// have stayed.
void FuzzMachine::expect_heap_back(uint32_t before, const char* what) const {
    const uint32_t now = machine_->heap.blocks_in_use();
    if (now == before) return;
    std::fprintf(stderr, "%s: the far heap holds %u blocks, %u before\n", what, now, before);
    std::abort();
}

void FuzzMachine::expect_no_open_files(const char* what) const {
    // Handles 0 to 4 are the standard devices every program starts with.
    for (uint16_t h = 5; h < 20; ++h) {
        if (!machine_->dos.ioctl_get_info(h).ok()) continue;
        std::fprintf(stderr, "%s: DOS handle %u is still open\n", what, h);
        std::abort();
    }
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

// Bytes 03 00 a b c d give "abc" and "d"; a length of FF FF is cut to 4, leaving the second part
// empty. Input under two bytes goes whole to the second part. Both views point into data and must
// not outlive it.
TwoParts split_two(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    if (size < 2) return {{}, {text, size}};
    size_t first = size_t(data[0] | data[1] << 8);
    if (first > size - 2) first = size - 2;
    return {{text + 2, first}, {text + 2 + first, size - 2 - first}};
}

}  // namespace vrx::fuzz
