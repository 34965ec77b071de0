// The device driver channel: the packets a driver receives, the results
// of short writes, empty slots and bad slot numbers.
#include "lib/output/device_driver.h"

#include <array>
#include <string>
#include <vector>

#include "lib/utilities/utilities_context.h"
#include "lib/screen/library_test_fixture.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

using Bytes = std::vector<uint8_t>;

class DeviceDriverTest : public test::LibraryTest {
protected:
    // A driver in slot 0 that keeps every piece it is handed and accepts
    // accept_bytes of it (all when negative).
    DeviceDriverTest() {
        ctx.output.device_driver_table[0] =
            tm->processor.install("test_device_driver", [this](machine::NativeCall& call) {
                EXPECT_EQ(call.args.size(), 4u);
                EXPECT_EQ(call.args[0], driver_write_function);
                machine::FarPtr buffer{call.args[1], call.args[2]};
                Bytes piece(call.args[3]);
                call.machine.memory.read_bytes(buffer, piece);
                pieces.push_back(piece);
                uint16_t count = call.args[3];
                return machine::RoutineResult{accept_bytes < 0 ? count : uint16_t(accept_bytes), status_given};
            });
    }

    // The extra 0 byte ends the text for %s and also keeps the block non-empty when there are no
    // bytes.
    machine::FarPtr far_bytes(const Bytes& bytes) {
        machine::FarPtr p = test_block(uint32_t(bytes.size() + 1));
        tm->memory.write_bytes(p, bytes);
        tm->memory.write8(p.plus(uint16_t(bytes.size())), 0);
        return p;
    }
    machine::FarPtr far_string(std::string_view text) { return far_bytes(Bytes(text.begin(), text.end())); }

    std::vector<Bytes> pieces;
    int accept_bytes = -1;
    uint16_t status_given = 0;  // in DX
};

// A driver tells why it took less (DX of its entry); the slot's status
// record keeps that beside the command word.
TEST_F(DeviceDriverTest, TheDriversStatusGoesIntoTheSlotsRecord) {
    accept_bytes = 0;
    status_given = 4;
    EXPECT_EQ(send_device_command(ctx, 0, 0, "%h%d", device_args(0x0101, 16)), device_took_nothing);
    EXPECT_EQ(ctx.output.device_status_table[0].command, 0x0101);
    EXPECT_EQ(ctx.output.device_status_table[0].status, 4);
}

TEST_F(DeviceDriverTest, CloseSendsTheClosingHeaderAndClearsTheStatus) {
    // A non-zero status beforehand, so that the clearing can be seen.
    ctx.output.device_status_table[0] = DeviceStatus{0x0123, 7};
    EXPECT_EQ(close_device(ctx, 0), 0);
    // The command word 0x0F03 with its low byte first, then a body length of 0.
    EXPECT_EQ(pieces, std::vector<Bytes>{Bytes({0x03, 0x0F, 0x00, 0x00})});
    EXPECT_EQ(ctx.output.device_status_table[0].status, 0);
    EXPECT_EQ(ctx.output.current_device_command, device_close_command);
}

TEST_F(DeviceDriverTest, PacketsArriveInTheirPieces) {
    const Bytes array8{1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes three{0xAA, 0xBB, 0xCC};
    struct Case {
        const char* format;
        std::vector<DeviceArg> args;
        std::vector<Bytes> expected;
    };
    // The third and fourth header bytes hold the body length. In the first case it is 6: 2 for the
    // word 7, 2 for the string's length and 2 for "AB". Two items of %l%a count 8, and a word with
    // three %b%p bytes counts 5. The lone %l of 3 still counts 12, or 0x0C. Without %h the words
    // go out with no header at all.
    const std::vector<Case> cases{
        {"%h%d%s", device_args(0x0102, 7, far_string("AB")),
         {{0x02, 0x01, 0x06, 0x00, 0x07, 0x00, 0x02, 0x00, 0x41, 0x42}}},
        {"%h%l%a", device_args(5, 2, far_bytes(array8)), {{0x05, 0x00, 0x08, 0x00}, array8}},
        // Items behind an array go as a piece without a header, and the
        // header's length leaves them out.
        {"%h%d%b%p%d", device_args(9, 0x0201, 3, far_bytes(three), 0x1234),
         {{0x09, 0x00, 0x05, 0x00, 0x01, 0x02}, three, {0x34, 0x12}}},
        {"%h%f", device_args(1, 1.5), {{0x01, 0x00, 0x08, 0x00, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}}},
        {"%h%s", device_args(2, far_string("")), {{0x02, 0x00, 0x02, 0x00, 0x00, 0x00}}},
        {"%d%d", device_args(1, 2), {{0x01, 0x00, 0x02, 0x00}}},
        // Other characters are skipped; an unknown item takes no argument.
        {"<%h %q%d>%", device_args(7, 3), {{0x07, 0x00, 0x02, 0x00, 0x03, 0x00}}},
        // A count at the end of the format: the header counts the array,
        // but no array follows.
        {"%h%l", device_args(4, 3), {{0x04, 0x00, 0x0C, 0x00}}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        pieces.clear();
        // Taken after the arguments are built, so the comparison below covers just what the
        // command itself allocates.
        uint32_t heap_before = tm->heap.bytes_in_use();
        EXPECT_EQ(send_device_command(ctx, 0, 0, c.format, c.args), 0) << c.format;
        EXPECT_EQ(pieces, c.expected) << c.format;
        EXPECT_EQ(tm->heap.bytes_in_use(), heap_before) << c.format;
    }
}

// What went before the faulty item stays sent; the command ends there.
TEST_F(DeviceDriverTest, AFaultyFormatOrArgumentListEndsTheCommand) {
    machine::FarPtr bytes = far_bytes({1, 2, 3, 4});
    struct Case {
        const char* format;
        std::vector<DeviceArg> args;
        std::vector<Bytes> expected;
    };
    // In the first three cases the header has gone out before the item after the count is looked
    // at, so it stands alone and announces 4 bytes that never come. %l pairs with %a and %b with
    // %p, and even a character that is skipped elsewhere breaks a pair. In the other cases the
    // fault shows while everything is still in the buffer, so nothing is sent.
    const std::vector<Case> cases{
        {"%h%l%d", device_args(6, 1, 9), {{0x06, 0x00, 0x04, 0x00}}},
        {"%h%b%a", device_args(6, 4, bytes), {{0x06, 0x00, 0x04, 0x00}}},
        {"%h%bx", device_args(6, 4, bytes), {{0x06, 0x00, 0x04, 0x00}}},
        {"%h%d%d", device_args(6, 1), {}},               // an argument short
        {"%h%d", device_args(6, bytes), {}},             // a pointer for a word
        {"%h%s", device_args(6, 1), {}},                 // a word for a pointer
        {"%h%s", device_args(6, far_string(std::string(300, 'x'))), {}},  // more than the buffer
    };
    for (const Case& c : cases) {
        pieces.clear();
        EXPECT_EQ(send_device_command(ctx, 0, 0, c.format, c.args), device_format_error) << c.format;
        EXPECT_EQ(pieces, c.expected) << c.format;
    }
}

TEST_F(DeviceDriverTest, TheItemsBetweenTwoSendsFillTheBufferAtMost) {
    // Words behind the header and the command's result.
    using Case = test::TestCase<int, int16_t>;
    for (const Case& c : {Case{126, 0}, Case{127, device_format_error}}) {
        pieces.clear();
        std::string format = "%h";
        std::vector<DeviceArg> args{DeviceArg{uint16_t(1)}};
        for (int i = 0; i < c.input; ++i) {
            format += "%d";
            args.emplace_back(uint16_t(i));
        }
        EXPECT_TRUE(test::gives(c, send_device_command(ctx, 0, 0, format, args)));
        ASSERT_EQ(pieces.size(), c.expected == 0 ? 1u : 0u) << c.input;
        if (c.expected == 0) {
            EXPECT_EQ(pieces[0].size(), 256u);
        }
    }
}

TEST_F(DeviceDriverTest, ADriverThatTakesLessGivesMinusWhatItTook) {
    machine::FarPtr buffer = far_string("0123456789");
    accept_bytes = 3;
    EXPECT_EQ(write_device(ctx, 0, 0, buffer, 10), -3);
    accept_bytes = 0;
    // Minus 0 would read as success, so a piece refused whole has a value of its own.
    EXPECT_EQ(write_device(ctx, 0, 0, buffer, 10), device_took_nothing);  // never 0, which is success
    accept_bytes = -1;
    EXPECT_EQ(write_device(ctx, 0, 0, buffer, 10), 0);
    // The lower call gives the plain number of bytes accepted, where write_device turns a full
    // write into 0.
    EXPECT_EQ(call_device_driver(ctx, 0, buffer, 4), 4);
}

TEST_F(DeviceDriverTest, TheCommandGivesTheResultOfItsLastSend) {
    machine::FarPtr array = far_bytes({1, 2, 3, 4, 5, 6, 7, 8});
    accept_bytes = 2;
    // The driver takes 2 of the header's 4 bytes and 2 of the array's 8. The short header does not
    // stop the array from being sent, and the result comes from the array alone.
    EXPECT_EQ(send_device_command(ctx, 0, 0, "%h%l%a", device_args(5, 2, array)), -2);
    EXPECT_EQ(pieces.size(), 2u);
}

// A slot without a driver, or whose entry cannot be run, takes nothing.
TEST_F(DeviceDriverTest, AnEmptySlotRecordsStatus25) {
    machine::FarPtr broken = test_block(16);  // no entry code there
    ctx.output.device_driver_table[4] = broken;
    machine::FarPtr buffer = far_string(std::string(25, 'z'));
    // Slot 3 has no driver, slot 4 a pointer to memory that holds no routine; both must behave
    // alike.
    for (uint16_t slot : {uint16_t(3), uint16_t(4)}) {
        ctx.output.current_device_command = 0x0777;
        EXPECT_EQ(write_device(ctx, slot, 0, buffer, 10), -25) << slot;
        // Here the status 25 equals the count asked for. Comparing the two alone would take it for
        // a complete write, so the missing driver has to be told apart.
        EXPECT_EQ(write_device(ctx, slot, 0, buffer, 25), -25) << slot;
        EXPECT_EQ(ctx.output.device_status_table[slot].command, 0x0777) << slot;
        EXPECT_EQ(ctx.output.device_status_table[slot].status, device_no_driver) << slot;
        EXPECT_EQ(call_device_driver(ctx, slot, buffer, 10), device_no_driver) << slot;
        EXPECT_EQ(send_device_command(ctx, slot, 0, "%h%d", device_args(0x0555, 1)), -25) << slot;
        // The header's command word has replaced 0x0777 as the current command, and the failed
        // send records it.
        EXPECT_EQ(ctx.output.device_status_table[slot].command, 0x0555) << slot;
    }
    EXPECT_TRUE(pieces.empty());
    EXPECT_EQ(close_device(ctx, 3), -25);
    EXPECT_EQ(ctx.output.device_status_table[3].command, device_close_command);
    // Closing clears the status after the failed send, so the 25 survives in the result but not in
    // the record, which keeps the command.
    EXPECT_EQ(ctx.output.device_status_table[3].status, 0);
}

TEST_F(DeviceDriverTest, ASlotOutsideZeroToSevenGives20) {
    machine::FarPtr buffer = far_string("x");
    // 8 is the first number past the table and 0xFFFF the largest a word can hold. If 8 were cut
    // to three bits it would reach the driver in slot 0, which the empty pieces below rule out.
    for (uint16_t slot : {uint16_t(8), uint16_t(20), uint16_t(0xFFFF)}) {
        EXPECT_EQ(write_device(ctx, slot, 0, buffer, 1), device_bad_slot) << slot;
        // The positive 20 passes unchanged through the command and the close, unlike the negative
        // results of a short write.
        EXPECT_EQ(send_device_command(ctx, slot, 0, "%h%d", device_args(1, 2)), device_bad_slot) << slot;
        EXPECT_EQ(close_device(ctx, slot), device_bad_slot) << slot;
    }
    EXPECT_TRUE(pieces.empty());
}

TEST_F(DeviceDriverTest, NoRoomForThePacketBufferSendsNothing) {
    tm->heap.fail_after(0);
    // A missing buffer gives the same result as a faulty format, so the caller cannot tell them
    // apart by the value.
    EXPECT_EQ(send_device_command(ctx, 0, 0, "%h", device_args(1)), device_format_error);
    tm->heap.fail_after(-1);
    EXPECT_TRUE(pieces.empty());
}

}  // namespace
}  // namespace vrx
