// The processor: entry bytes, native routines, and calls that must fail cleanly.
#include "platform/processor.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/machine.h"
#include "tests/harness/test_machine.h"

namespace vrx::machine {
namespace {

// Each test gets its own machine, so routines and stubs from one test don't reach another. The
// reference m is bound to tm, which therefore has to be declared first. Entries go at offset 0,
// leaving the whole segment before the end-of-segment check matters.
class ProcessorTest : public ::testing::Test {
protected:
    vrx::test::TestMachine tm;
    Machine& m = tm.machine();
    FarPtr code{0x0000, layout::image_segment};
};

TEST_F(ProcessorTest, EntryCallsItsRoutineWithOperandsAndArguments) {
    // The routine copies both spans because the operand view is gone once the call returns.
    std::vector<uint16_t> seen_operands, seen_args;
    m.processor.register_routine("sum", [&](NativeCall& call) {
        seen_operands.assign(call.operands.begin(), call.operands.end());
        seen_args.assign(call.args.begin(), call.args.end());
        // Returns a sum in ax and a fixed word in dx, so the test sees both halves of the result:
        // 40 + 2 = 42.
        return RoutineResult{uint16_t(call.args[0] + call.args[1]), 0x1234};
    });
    const uint16_t operands[] = {0xAAAA, 0x0001};
    m.processor.write_entry(code, "sum", operands);
    const uint16_t args[] = {40, 2};
    CallResult r = m.processor.call(code, args);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value.ax, 42);
    EXPECT_EQ(r.value.dx, 0x1234);
    EXPECT_EQ(seen_operands, (std::vector<uint16_t>{0xAAAA, 0x0001}));
    EXPECT_EQ(seen_args, (std::vector<uint16_t>{40, 2}));
}

TEST_F(ProcessorTest, TheWorkedExampleOfTheEncoding) {
    const uint16_t operands[] = {0x1234, 0x0000};
    std::vector<uint8_t> expected{0x55, 0xCD, 0xFE, 0x04, 'm', 'e', 'n', 'u', 0x02, 0x34, 0x12, 0x00, 0x00, 0xCB};
    EXPECT_EQ(Processor::encode_entry("menu", operands), expected);
    // Byte 9 is the 0x34 that opens the first operand; byte 11 is the first zero of the second.
    EXPECT_EQ(Processor::offset_of_operand("menu", 0), 9);
    EXPECT_EQ(Processor::offset_of_operand("menu", 1), 11);
}

TEST_F(ProcessorTest, FixedUpOperandIsWhatTheRoutineSees) {
    uint16_t seen = 0;
    m.processor.register_routine("seg", [&](NativeCall& call) {
        seen = call.operands[0];
        return RoutineResult{};
    });
    // The operand starts as zero, so adding the segment leaves exactly the segment.
    const uint16_t operands[] = {0x0000};
    m.processor.write_entry(code, "seg", operands);
    // A fix-up adds a segment to the operand word in place.
    FarPtr word = code.plus(Processor::offset_of_operand("seg", 0));
    // The word lies at 3 + 1 + 3 + 1 = 8. Patching it between writing and calling shows that
    // operands are read from memory at each call.
    m.memory.write16(word, uint16_t(m.memory.read16(word) + layout::data_segment));
    ASSERT_TRUE(m.processor.call(code).ok);
    EXPECT_EQ(seen, layout::data_segment);
}

TEST_F(ProcessorTest, BadEntriesFailTheCallWithoutHarm) {
    // With this routine registered, the cases that spell "known" fail because of their bytes and
    // not because of the name.
    m.processor.register_routine("known", [](NativeCall&) { return RoutineResult{1, 0}; });
    // All but one of the cases are refused while decoding. "ghost" is well formed and fails only
    // when its name is looked up. The count 0xFF is 255, far over the limit of 32.
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        {"first byte not 55", {0x90, 0xCD, 0xFE, 0x05, 'k', 'n', 'o', 'w', 'n', 0x00, 0xCB}},
        {"unknown instruction", {0x55, 0x8B, 0xEC, 0xCB}},
        {"unknown routine", {0x55, 0xCD, 0xFE, 0x05, 'g', 'h', 'o', 's', 't', 0x00, 0xCB}},
        {"empty name", {0x55, 0xCD, 0xFE, 0x00, 0x00, 0xCB}},
        {"too many operands", {0x55, 0xCD, 0xFE, 0x05, 'k', 'n', 'o', 'w', 'n', 0xFF, 0xCB}},
        {"no retf", {0x55, 0xCD, 0xFE, 0x05, 'k', 'n', 'o', 'w', 'n', 0x00, 0xC3}},
        {"all zero", {0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, so a short case such as the four-byte one is
        // followed by zeros and not by the tail of a longer entry.
        m.memory.fill(code, 64, 0);
        m.memory.write_bytes(code, c.bytes);
        CallResult r = m.processor.call(code);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
    }
    // A null entry is refused before any memory is read.
    EXPECT_FALSE(m.processor.call(FarPtr{}).ok);
}

TEST_F(ProcessorTest, EntryRunningPastItsSegmentFails) {
    // Only eight bytes remain from 0xFFF8 to 0xFFFF, while the encoded entry needs 6 + 5 = 11.
    FarPtr near_end{0xFFF8, layout::image_segment};
    std::vector<uint8_t> bytes = Processor::encode_entry("known");
    // The eight bytes written end with the 'w' of "known", so the read that fails is the one for
    // the name's last letter.
    m.memory.write_bytes(near_end, std::span(bytes).first(8));
    // The routine exists, so a missing name can't be what makes the call fail.
    m.processor.register_routine("known", [](NativeCall&) { return RoutineResult{}; });
    EXPECT_FALSE(m.processor.call(near_end).ok);
}

TEST_F(ProcessorTest, RandomBytesFailCleanlyAndTouchNothing) {
    int calls = 0;
    m.processor.register_routine("known", [&](NativeCall&) { ++calls; return RoutineResult{}; });
    m.memory.write_string(FarPtr{0x100, layout::data_segment}, "shell data");
    // The fixed seed gives the same bytes on each run, so a failing case number can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        std::vector<uint8_t> bytes(48);
        for (auto& b : bytes) b = uint8_t(random());
        // Random bytes seldom begin with 55 CD FE. Every odd case is given that opening so
        // decoding gets as far as the name length and beyond.
        if (i % 2) bytes[0] = 0x55, bytes[1] = 0xCD, bytes[2] = 0xFE;
        m.memory.write_bytes(code, bytes);
        CallResult r = m.processor.call(code);
        if (bytes[0] != 0x55) {
            EXPECT_FALSE(r.ok) << "case " << i;
        }
        // A result is either ok with no error text or failed with one, whichever way the bytes
        // fell.
        EXPECT_EQ(r.ok, r.error.empty()) << "case " << i;
    }
    EXPECT_EQ(calls, 0);  // no random name is "known"
    // The string was placed in another segment beforehand; reading it back shows that the failed
    // calls did not write over it.
    EXPECT_EQ(m.memory.read_string(FarPtr{0x100, layout::data_segment}), "shell data");
}

TEST_F(ProcessorTest, InstalledRoutineGetsAStubAndKeepsItWhenReplaced) {
    FarPtr first = m.processor.install("handler", [](NativeCall&) { return RoutineResult{1, 0}; });
    ASSERT_FALSE(first.is_null());
    EXPECT_EQ(first.segment, layout::stub_segment);
    EXPECT_EQ(m.processor.call(first).value.ax, 1);
    FarPtr again = m.processor.install("handler", [](NativeCall&) { return RoutineResult{2, 0}; });
    // The same pointer comes back, and calling it now gives 2 although the stub's bytes were not
    // rewritten.
    EXPECT_EQ(again, first);
    EXPECT_EQ(m.processor.call(first).value.ax, 2);
}

TEST_F(ProcessorTest, RunawayRecursionIsStopped) {
    // The routine calls its own entry until the processor refuses. It turns the refused call into
    // 0, and each level above adds 1.
    FarPtr self = m.processor.install("self", [&](NativeCall& call) {
        CallResult inner = call.machine.processor.call(call.entry);
        return RoutineResult{uint16_t(inner.ok ? inner.value.ax + 1 : 0), 0};
    });
    CallResult r = m.processor.call(self);
    // Only the innermost call fails, and its caller absorbs that, so the outermost call still
    // succeeds. With 64 levels running, the deepest returns 0 and the outermost 63.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.value.ax, Processor::max_depth - 1);
}

}  // namespace
}  // namespace vrx::machine
