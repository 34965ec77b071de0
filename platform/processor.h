// The machine's processor: it runs the code bytes of loaded entries.
//
// There is no 8086 here. Entry code is bytes in emulated memory, loaded and
// fixed up like real code, in a tiny instruction set of our own whose one
// real instruction hands control to a native routine linked into the
// program:
//
//   55              push bp: every entry starts with it
//   CD FE           escape to a native routine (interrupt FEh is unused on a PC)
//   n               length of the routine's name, 1 to 32
//   n bytes         the name, as registered
//   k               number of operand words, 0 to 32
//   k words         the operands, little-endian; fix-ups patch these, so an
//                   operand can be a segment or a far pointer into the data
//   CB              retf
//
// Example: 55 CD FE 04 'm' 'e' 'n' 'u' 02 34 12 00 00 CB calls routine
// "menu" with the operands 0x1234 and 0x0000.
//
// Anything else (a wrong first byte, an unknown routine, bytes running past
// the end of the segment) fails the call; nothing in emulated memory can
// crash the host program.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory.h"

namespace vrx::machine {

class Machine;

struct NativeCall {
    Machine& machine;
    FarPtr entry;                         // where the call went
    std::span<const uint16_t> operands;   // from the code bytes
    std::span<const uint16_t> args;       // from the caller
};

// What a routine hands back: AX (and DX for 32-bit results and far pointers).
struct RoutineResult {
    uint16_t ax = 0;
    uint16_t dx = 0;
};

struct CallResult {
    bool ok = false;
    RoutineResult value;
    std::string error;  // why the call failed, for the caller's message
};

using NativeRoutine = std::function<RoutineResult(NativeCall&)>;

class Processor {
public:
    static constexpr uint8_t push_bp = 0x55;
    static constexpr uint8_t escape0 = 0xCD, escape1 = 0xFE;
    static constexpr uint8_t retf = 0xCB;
    static constexpr size_t max_name = 32, max_operands = 32;
    static constexpr int max_depth = 64;  // nested far calls

    explicit Processor(Machine& machine) : machine_(machine) {}

    void register_routine(std::string name, NativeRoutine routine);
    bool has_routine(std::string_view name) const;

    // Runs the code at entry with the caller's argument words.
    CallResult call(FarPtr entry, std::span<const uint16_t> args = {});

    // The bytes of an entry that calls routine with operands, and where in
    // them operand i sits (for fix-ups): offset_of_operand(name, i).
    static std::vector<uint8_t> encode_entry(std::string_view routine,
                                             std::span<const uint16_t> operands = {});
    static uint16_t offset_of_operand(std::string_view routine, size_t index);
    // Writes such an entry at `at` and returns its length.
    uint16_t write_entry(FarPtr at, std::string_view routine,
                         std::span<const uint16_t> operands = {});

    // Registers the routine and writes an entry for it in the program's
    // stub area behind the overlay area; the result is the far pointer to
    // put in a table or vector (null when the stub area is full). Installing
    // a name again replaces the routine and keeps its entry.
    FarPtr install(const std::string& name, NativeRoutine routine);

private:
    Machine& machine_;
    std::map<std::string, NativeRoutine, std::less<>> routines_;
    std::map<std::string, FarPtr, std::less<>> stubs_;
    uint32_t stub_used_ = 0;
    int depth_ = 0;
};

}  // namespace vrx::machine
