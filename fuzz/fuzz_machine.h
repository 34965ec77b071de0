// The machine a fuzz run drives the library on: drive C: on a temporary
// folder of this process, emptied for every run, the headless front-end, and
// an operator that answers every wait for a key (Enter, then Esc, in turn)
// instead of halting, so a message or a question in the middle of a reader
// is part of the run. After answer_limit answers the operator halts the
// machine, which ends the run as a key script that ran out would.
//
// What counts as a crash beside the sanitizers' findings: a far heap that is
// not back to where it stood once the reader's results are freed
// (expect_heap_back), and a DOS handle left open (expect_no_open_files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lib/utilities/utilities_context.h"
#include "platform/machine.h"
#include "platform/standard_dialogue.h"

namespace vrx::fuzz {

class FuzzMachine {
public:
    static constexpr int answer_limit = 64;

    FuzzMachine();
    ~FuzzMachine();
    FuzzMachine(const FuzzMachine&) = delete;
    FuzzMachine& operator=(const FuzzMachine&) = delete;

    machine::Machine& machine() { return *machine_; }
    Context& ctx() { return *ctx_; }
    // The host folder of drive C:.
    const std::string& drive_root() const;

    // Writes a file of drive C: (relative to its root).
    void write_file(std::string_view name, std::string_view bytes);
    // The bytes of a file of drive C:, found as DOS finds names, whatever
    // their case; nothing when there is none.
    std::optional<std::string> read_file(std::string_view name) const;
    // Runs step; a halt of the machine ends it quietly. true when the step
    // ran to its end.
    bool run(const std::function<void()>& step);
    // Runs a console program with the answers as its standard input and
    // the one file OUT.TXT as its standard output and error, as run does;
    // the two files are closed afterwards.
    bool run_console(std::string_view answers, const std::function<void(machine::StandardHandles)>& program);

    // Aborts (a crash for the fuzzer) when the far heap holds another
    // number of blocks than `before`.
    void expect_heap_back(uint32_t before, const char* what) const;
    // Aborts when a DOS handle beyond the standard ones is open.
    void expect_no_open_files(const char* what) const;

private:
    std::unique_ptr<machine::Machine> machine_;
    std::unique_ptr<Context> ctx_;
    int answers_ = 0;
};

// A finding: says what went wrong on standard error and aborts, which the
// fuzzer takes as a crash.
[[noreturn]] void fail(const char* what);

// Splits a fuzz input into two files: the first two bytes give the length
// of the first (little-endian, cut to what there is), the rest is the
// second. Both parts' contents are then free bytes.
struct TwoParts {
    std::string_view first, second;
};
TwoParts split_two(const uint8_t* data, size_t size);

}  // namespace vrx::fuzz
