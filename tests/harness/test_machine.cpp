// The test machine's set-up, screen access and assertions.
#include "tests/harness/test_machine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/frontend/cp437.h"
#include "platform/frontend/screen_text.h"

namespace vrx::test {

namespace fs = std::filesystem;
using namespace vrx::machine;

namespace {

std::string make_temp_root() {
    fs::path base = fs::temp_directory_path() / "vrx-test-XXXXXX";
    // mkdtemp writes the name it chose over the six X's, so it needs a string of its own to
    // change.
    std::string pattern = base.string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot create a temporary directory " << pattern;
        // An empty root tells the destructor that there is no folder to remove.
        return {};
    }
    return pattern;
}

// A cell takes two bytes and rows and columns count from 1, so with 80 columns row 2, column 3
// lies at offset (80 + 2) * 2 = 164. The position is not checked here: cell() does that with
// on_screen first.
FarPtr cell_ptr(const Machine& m, int row, int column) {
    return FarPtr{uint16_t(((row - 1) * Bios::columns + (column - 1)) * 2), m.bios.video_segment()};
}

bool on_screen(int row, int column) {
    return row >= 1 && row <= Bios::rows && column >= 1 && column <= Bios::columns;
}

}  // namespace

// The folders are made before the machine is built on them, and the journals and devices are set
// up before start(), so the machine never runs without them.
TestMachine::TestMachine(TestMachineOptions options) : root_(make_temp_root()) {
    Config config;
    config.frontend = FrontendKind::headless;
    config.arena_kib = options.arena_kib;
    config.screen_dump_dir = options.screen_dump_dir;
    std::string letters = "C" + options.extra_drives;
    for (char letter : letters) {
        // host_path makes its letter a capital too; the two must agree, or a test would look for
        // its files in another folder.
        if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
        fs::path dir = fs::path(root_) / std::string(1, letter);
        fs::create_directories(dir);
        config.drives.push_back(DriveMapping{letter, dir.string()});
    }
    for (const auto& [letter, names] : options.diskette_drives) {
        DriveMapping drive{char(std::toupper(uint8_t(letter))), {}, {}};
        for (const std::string& name : names) {
            fs::path dir = fs::path(root_) / std::string(1, drive.letter) / name;
            fs::create_directories(dir);
            drive.diskettes.push_back(dir.string());
        }
        // The first folder of the list is the diskette in the drive at the start. An empty list
        // leaves host_root empty.
        drive.host_root = drive.diskettes.empty() ? std::string() : drive.diskettes.front();
        config.drives.push_back(std::move(drive));
    }
    auto frontend = std::make_unique<HeadlessFrontend>(options.screen_dump_dir);
    // Taken before the move below hands the front-end to the machine; the plain pointer is good
    // only as long as machine_ lives.
    frontend_ = frontend.get();
    machine_ = std::make_unique<Machine>(config, std::move(frontend));
    if (!machine_->ok()) ADD_FAILURE() << "the test machine did not start: " << machine_->error();
    // Its folders are the test's own: a power cut may rewrite them.
    for (const DriveMapping& drive : config.drives) machine_->dos.keep_durability_journal(drive.letter);
    machine_->bios.attach_printer(0, make_simulated_printer(printer_));
    machine_->bios.attach_serial(0, make_simulated_serial(serial_));
    machine_->start();
}

// The order matters: the balance reads the heap and the handles of a live machine, and the machine
// must be gone before the folders beneath its drives are deleted.
TestMachine::~TestMachine() {
    if (!balance_checked_) expect_balanced();
    machine_.reset();
    // With an error code remove_all reports a failure here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
}

namespace {

// A source file's name from the project's top folder on (the compiler
// gives the whole path): this file is tests/harness/test_machine.cpp.
std::string_view project_path(std::string_view file) {
    // The length of the path before this known ending gives the project's folder. If __FILE__ is
    // /work/p/tests/harness/test_machine.cpp, the first 8 characters, /work/p/, are cut from a
    // name that starts with them; another name stays whole. The text must follow this file when it
    // is moved or renamed.
    constexpr std::string_view here = "tests/harness/test_machine.cpp";
    std::string_view self = __FILE__;
    if (self.ends_with(here) && file.starts_with(self.substr(0, self.size() - here.size())))
        file.remove_prefix(self.size() - here.size());
    return file;
}

std::string hex4(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

}  // namespace

::testing::AssertionResult TestMachine::balanced(std::span<const FarPtr> kept) const {
    std::ostringstream leaks;
    for (const FarHeapBlock& b : machine_->heap.blocks()) {
        // Blocks are matched by their pointer alone. The kept list excuses far heap blocks, while
        // an open handle counts as left over whatever the list holds.
        if (std::find(kept.begin(), kept.end(), b.block) != kept.end()) continue;
        leaks << "\n  far heap block of " << b.bytes << " bytes at " << hex4(b.block.segment) << ":"
              << hex4(b.block.offset) << ", allocated at " << project_path(b.allocated_at.file) << ":"
              << b.allocated_at.line << " in " << b.allocated_at.function;
    }
    for (const auto& [handle, name] : machine_->dos.open_handles())
        leaks << "\n  DOS handle " << handle << " still open, on \"" << name << "\"";
    if (leaks.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the program left behind more than its context keeps for its life:"
                                         << leaks.str();
}

void TestMachine::expect_balanced() {
    if (balance_checked_) return;
    // Set before the reasons to skip are looked at, so a check passed over here is not made up for
    // by the destructor.
    balance_checked_ = true;
    // A nonfatal failure does not skip the check: the test ran on past it and should still have
    // given everything back.
    if (program_stopped_ || ::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
    if (::testing::AssertionResult result = balanced(kept_); !result) ADD_FAILURE() << result.message();
}

void TestMachine::keys(std::string_view script) {
    std::string error;
    if (!frontend_->push_script(script, error)) ADD_FAILURE() << "bad key script \"" << script << "\": " << error;
}

void TestMachine::on_wait(std::function<void(TestMachine&)> operator_callback) {
    // An empty function has to become a null operator: wrapped in the lambda below it would look
    // like a real one and throw when called.
    if (!operator_callback) {
        frontend_->set_operator(nullptr);
        return;
    }
    // The lambda holds this, which stays right because a test machine can be neither copied nor
    // moved.
    frontend_->set_operator([this, callback = std::move(operator_callback)](Machine&) { callback(*this); });
}

std::string TestMachine::row_bytes(int row) const {
    if (row < 1 || row > Bios::rows) {
        ADD_FAILURE() << "row " << row << " is off the screen";
        return {};
    }
    // Rows count from 1 here and from 0 in screen_row_bytes.
    return screen_row_bytes(*machine_, row - 1);
}

std::string TestMachine::row_text(int row) const { return cp437_to_utf8(row_bytes(row)); }

uint16_t TestMachine::cell(int row, int column) const {
    if (!on_screen(row, column)) {
        ADD_FAILURE() << "cell (" << row << ", " << column << ") is off the screen";
        return 0;
    }
    return machine_->memory.read16(cell_ptr(*machine_, row, column));
}

// The attribute is the high byte and the character the low one: a cell of 0x1F41 has attribute
// 0x1F and character 0x41, an "A".
uint8_t TestMachine::attr(int row, int column) const { return uint8_t(cell(row, column) >> 8); }

uint8_t TestMachine::character(int row, int column) const { return uint8_t(cell(row, column)); }

std::string TestMachine::screen() const { return screen_dump_text(*machine_); }

std::string TestMachine::host_path(std::string_view drive, std::string_view relative) const {
    // Only the first character counts, so "c:" and "C" name the same folder.
    std::string letter(drive.substr(0, 1));
    if (!letter.empty() && letter[0] >= 'a' && letter[0] <= 'z') letter[0] = char(letter[0] - 'a' + 'A');
    fs::path path = fs::path(root_) / letter;
    // The relative part must not begin with a slash: appending an absolute path replaces what
    // stood before it, and the drive's folder would be lost.
    if (!relative.empty()) path /= fs::path(std::string(relative));
    return path.string();
}

void TestMachine::write_host_file(std::string_view drive, std::string_view relative, std::string_view contents) {
    fs::path path = host_path(drive, relative);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), std::streamsize(contents.size()));
    // A stream that could not be opened stays failed through the write, so that case is reported
    // here as well.
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::optional<std::string> TestMachine::read_host_file(std::string_view drive, std::string_view relative) const {
    std::ifstream in(host_path(drive, relative), std::ios::binary);
    // No value means the file could not be opened; an empty file gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

::testing::AssertionResult row_failure(const TestMachine& tm, int row, const std::string& what) {
    return ::testing::AssertionFailure() << "row " << row << " " << what << "\n  actual: \"" << tm.row_text(row)
                                         << "\"\nthe screen:\n" << tm.screen();
}

// The row assertions ask this before they read the row, so a bad row comes back as their own
// result; row_bytes would add a separate failure to the test.
bool valid_row(int row) { return row >= 1 && row <= Bios::rows; }

}  // namespace

::testing::AssertionResult row_is(const TestMachine& tm, int row, std::string_view expected) {
    if (!valid_row(row)) return ::testing::AssertionFailure() << "row " << row << " is off the screen";
    std::string actual = tm.row_text(row);
    std::string padded(expected);
    // Pad in glyphs, not bytes: the actual row is 80 glyphs of UTF-8.
    size_t glyphs = 0;
    // Bytes of the form 10xxxxxx continue a glyph, so the others are counted: "é" is C3 A9 and
    // counts once. An expected "é" thus gets 79 spaces and is 81 bytes long.
    for (unsigned char c : padded) glyphs += (c & 0xC0) != 0x80;
    // A text of more than 80 glyphs is not cut, so it can never equal a row.
    if (glyphs < size_t(Bios::columns)) padded.append(size_t(Bios::columns) - glyphs, ' ');
    if (actual == padded) return ::testing::AssertionSuccess();
    return row_failure(tm, row, "is not\n  expected: \"" + padded + "\"");
}

::testing::AssertionResult row_starts_with(const TestMachine& tm, int row, std::string_view prefix) {
    if (!valid_row(row)) return ::testing::AssertionFailure() << "row " << row << " is off the screen";
    if (tm.row_text(row).starts_with(prefix)) return ::testing::AssertionSuccess();
    return row_failure(tm, row, "does not start with \"" + std::string(prefix) + "\"");
}

::testing::AssertionResult row_contains(const TestMachine& tm, int row, std::string_view text) {
    if (!valid_row(row)) return ::testing::AssertionFailure() << "row " << row << " is off the screen";
    if (tm.row_text(row).find(text) != std::string::npos) return ::testing::AssertionSuccess();
    return row_failure(tm, row, "does not contain \"" + std::string(text) + "\"");
}

::testing::AssertionResult attrs_are(const TestMachine& tm, int row, int first, int last, uint8_t attr) {
    // With both ends on the screen and in order the loop below looks at one cell at least, so a
    // span turned round cannot pass unchecked.
    if (!on_screen(row, first) || !on_screen(row, last) || first > last)
        return ::testing::AssertionFailure() << "cells " << row << ":" << first << "-" << last << " are not a span";
    for (int c = first; c <= last; ++c) {
        // The first cell that differs ends the check, and the message names that one alone.
        if (tm.attr(row, c) != attr) {
            char line[96];
            std::snprintf(line, sizeof line, "row %d column %d has attribute %02X, expected %02X", row, c,
                          tm.attr(row, c), attr);
            return ::testing::AssertionFailure() << line << "\nthe screen:\n" << tm.screen();
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vrx::test
