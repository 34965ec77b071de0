// The test machine: a Machine on temporary host drives with the headless
// front-end, a queue of keys with an operator for when it runs dry, a
// simulated printer and serial line, and the screen read back as text.
// Its drives keep durability journals, so a test may cut the power
// (Dos::halt_at_call with Halt::power_cut).
//
//   TestMachine tm;
//   tm.keys("report<Enter>");
//   tm.on_wait([](TestMachine& t) { if (t.row_text(23).starts_with("Save")) t.keys("Y"); });
//   ... run the program on tm.machine() ...
//   EXPECT_TRUE(row_is(tm, 1, "Files: Load Save"));
//
// Rows and columns are 1-based here, as the screen library counts them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/bios/port_targets.h"
#include "platform/frontend/headless_frontend.h"
#include "platform/machine.h"

namespace vrx::test {

struct TestMachineOptions {
    std::string extra_drives;      // more drive letters beside C:, e.g. "AB"
    uint16_t arena_kib = 0;        // 0: the whole arena
    std::string screen_dump_dir;   // where <dump> writes; empty: standard error
    // Drives that take diskettes, e.g. {{'A', {"system", "drivers1"}}}: the
    // diskettes are the folders A/system and A/drivers1, the first in the
    // drive (host_path("A", "drivers1/fonts.$") is a file on the second).
    std::vector<std::pair<char, std::vector<std::string>>> diskette_drives;
};

class TestMachine {
public:
    TestMachine() : TestMachine(TestMachineOptions{}) {}
    explicit TestMachine(TestMachineOptions options);
    ~TestMachine();  // the balance (unless checked), the machine, then the host directories
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    machine::Machine& machine() { return *machine_; }
    machine::Machine* operator->() { return machine_.get(); }
    machine::HeadlessFrontend& frontend() { return *frontend_; }

    // Queues keys in key script syntax; a bad script fails the test.
    void keys(std::string_view script);
    // Called when the program waits for a key and the queue is empty.
    void on_wait(std::function<void(TestMachine&)> operator_callback);

    // The screen, 1-based.
    std::string row_text(int row) const;   // 80 glyphs in UTF-8
    std::string row_bytes(int row) const;  // 80 raw character bytes
    uint8_t attr(int row, int column) const;
    uint8_t character(int row, int column) const;
    uint16_t cell(int row, int column) const;  // attribute * 256 + character
    std::string screen() const;                // the whole screen, framed, with attributes

    const std::vector<machine::ToneEvent>& tones() const { return machine_->ports.tones(); }

    // LPT1 and COM1 are simulated devices.
    machine::SimulatedDevice& printer() { return printer_; }
    const std::string& printer_output() const { return printer_.written; }
    machine::SimulatedDevice& serial() { return serial_; }

    // The far heap and the DOS handles once the test is done: every far
    // heap block in use is one of `kept` (the blocks the test's context
    // keeps for its life) and no handle beyond the five standard ones is
    // open; else a failure naming each block left over (its size, where it
    // lies, the line that allocated it) and each handle (its number and
    // the file's name).
    ::testing::AssertionResult balanced(std::span<const machine::FarPtr> kept = {}) const;
    // Blocks that a context keeps for its life (ContextBalance tells them
    // when the context goes), kept by the check when the test machine goes.
    void keep(const std::vector<machine::FarPtr>& blocks) { kept_.insert(kept_.end(), blocks.begin(), blocks.end()); }
    // Fails the test unless balanced with those blocks kept, once; the
    // test machine does it when it goes, unless done before. Not checked
    // after a fatal failure (the test stopped half-way).
    void expect_balanced();
    // The machine stopped the program half-way (a MachineHalt caught): what
    // it held then is cut off, as DOS takes back a stopped program's memory
    // and files, not left over; the balance is not checked.
    void program_stopped() { program_stopped_ = true; }

    // Host paths beneath a drive's directory ("C", "sub/file.txt").
    std::string host_path(std::string_view drive, std::string_view relative = {}) const;
    void write_host_file(std::string_view drive, std::string_view relative, std::string_view contents);
    std::optional<std::string> read_host_file(std::string_view drive, std::string_view relative) const;

private:
    std::string root_;  // the temporary directory holding one folder per drive
    bool balance_checked_ = false;
    bool program_stopped_ = false;
    std::vector<machine::FarPtr> kept_;  // see keep()
    machine::SimulatedDevice printer_, serial_;
    machine::HeadlessFrontend* frontend_ = nullptr;  // owned by the machine
    std::unique_ptr<machine::Machine> machine_;
};

// Assertions that print the whole screen when they fail.
::testing::AssertionResult row_is(const TestMachine& tm, int row, std::string_view expected);  // padded to 80
::testing::AssertionResult row_starts_with(const TestMachine& tm, int row, std::string_view prefix);
::testing::AssertionResult row_contains(const TestMachine& tm, int row, std::string_view text);
// Every cell of the row from first to last column (inclusive) has attr.
::testing::AssertionResult attrs_are(const TestMachine& tm, int row, int first, int last, uint8_t attr);

}  // namespace vrx::test
