// The critical-error path and Ctrl-Break: the program's INT 24h and INT 23h
// handlers, reached through the processor, and the call's outcome.
#include <gtest/gtest.h>

#include "platform/dos/dos_test_support.h"

namespace vrx::machine {
namespace {

// An INT 24h handler that records its calls and answers with an action.
struct Handler {
    // The two arguments critical_error passes: ax holds the flags in its high byte and, for a
    // disk, the drive number from 0 in its low byte; di holds the critical-error code.
    struct Call { uint16_t ax, di; };
    std::vector<Call> calls;
    std::vector<uint8_t> actions;  // one per call; the last repeats
    // Runs after the call is recorded and before the action is returned, so calls.size() already
    // counts the current call and a change to the drive's faults is in place when a retry looks
    // again.
    std::function<void()> on_call;
};

// Each test gets a fresh machine with a ten-byte data.bin on C: and a recording INT 24h handler. A
// test sets faults on the drive, fills handler.actions, makes DOS calls, then checks both their
// results and what the handler was given.
class DosCritical : public ::testing::Test {
protected:
    void SetUp() override {
        // Ten bytes at offsets 0 to 9; the read and write fault offsets in the tests below are
        // chosen against this length.
        tm.write_host_file("C", "data.bin", "0123456789");
        FarPtr entry = m().processor.install("test_int24", [this](NativeCall& call) {
            handler.calls.push_back({call.args[0], call.args[1]});
            if (handler.on_call) handler.on_call();
            // The first call takes actions[0], the second actions[1], and calls beyond the list
            // take its last entry. The list must have an entry before a fault is met, because
            // size() - 1 wraps around on an empty vector.
            size_t i = std::min(handler.calls.size() - 1, handler.actions.size() - 1);
            return RoutineResult{handler.actions[i], 0};
        });
        ASSERT_FALSE(entry.is_null());
        // critical_error looks up vector 0x24 afresh at each fault, so a test can replace or clear
        // this entry later.
        m().dos.set_vector(0x24, entry);
    }
    Machine& m() { return tm.machine(); }
    test::TestMachine tm;
    Handler handler;
};

// The answers critical_error tells apart in the low byte of the returned AX. A value other than 0,
// 1 or 2 counts as fail, so 3 takes the default branch.
constexpr uint8_t ignore = 0, retry = 1, abort_program = 2, fail = 3;

TEST_F(DosCritical, ANotReadyDriveReachesTheHandlerAndTheCallFails) {
    m().dos.faults('C').not_ready = true;
    handler.actions = {fail};
    DosResult<uint16_t> h = m().dos.open("data.bin", 2);
    EXPECT_EQ(h.error, dos_error::fail_on_critical_error);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].di, critical_error::drive_not_ready);
    EXPECT_EQ(handler.calls[0].ax & 0xFF, 2);      // drive C:
    // 0x8000 is bit 7 of AH, set for a device, and 0x0100 is bit 0 of AH, set for a write.
    EXPECT_EQ(handler.calls[0].ax & 0x8100, 0);    // a disk, reading
    EXPECT_EQ(m().dos.find_first("*.*", 0).error, dos_error::fail_on_critical_error);
    // This service counts drives from 1, so 3 is C:, while the handler sees the same drive as 2.
    EXPECT_EQ(m().dos.disk_free(3).error, dos_error::fail_on_critical_error);
    EXPECT_EQ(m().dos.change_directory("\\").error, dos_error::fail_on_critical_error);
    EXPECT_EQ(handler.calls.size(), 4u);
}

// The handler answers retry each time, and drive_ready tests the fault again before it lets the
// call through. Calls 1 and 2 leave the fault in place, call 3 clears it, and the next test passes
// without a fourth call.
TEST_F(DosCritical, RetryRepeatsUntilTheDriveIsReady) {
    m().dos.faults('C').not_ready = true;
    handler.actions = {retry};
    handler.on_call = [&] {
        if (handler.calls.size() == 3) m().dos.faults('C').not_ready = false;  // the door is closed
    };
    DosResult<uint16_t> h = m().dos.open("data.bin", 0);
    EXPECT_TRUE(h.ok());
    EXPECT_EQ(handler.calls.size(), 3u);
    dos_test::close_files(m());
}

// The fault stays set throughout: ignore makes drive_ready report the drive as usable, so the open
// reaches the real file.
TEST_F(DosCritical, IgnoreLetsTheCallGoOn) {
    m().dos.faults('C').not_ready = true;
    handler.actions = {ignore};
    EXPECT_TRUE(m().dos.open("data.bin", 0).ok());
    dos_test::close_files(m());
}

// Abort does not come back as an error code: critical_error throws, and the halt passes out
// through open.
TEST_F(DosCritical, AbortEndsTheProgram) {
    m().dos.faults('C').not_ready = true;
    handler.actions = {abort_program};
    EXPECT_THROW(m().dos.open("data.bin", 0), MachineHalt);
}

TEST_F(DosCritical, WithoutAHandlerTheCallFails) {
    // With a null vector critical_error answers fail without calling the processor.
    m().dos.set_vector(0x24, FarPtr{});
    m().dos.faults('C').not_ready = true;
    EXPECT_EQ(m().dos.open("data.bin", 0).error, dos_error::fail_on_critical_error);
}

TEST_F(DosCritical, AWriteProtectedDriveRefusesChangesWithTheWriteBit) {
    // Opened before the drive is protected, so that the write itself is the first call to meet the
    // fault.
    DosResult<uint16_t> h = m().dos.open("data.bin", 2);
    ASSERT_TRUE(h.ok());
    m().dos.faults('C').write_protected = true;
    handler.actions = {fail};
    std::array<uint8_t, 2> bytes{'x', 'y'};
    EXPECT_EQ(m().dos.write(h.value, bytes).error, dos_error::fail_on_critical_error);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].di, critical_error::write_protect);
    EXPECT_EQ(handler.calls[0].ax & 0x0100, 0x0100);
    EXPECT_EQ(m().dos.create("new.txt", 0).error, dos_error::fail_on_critical_error);
    EXPECT_EQ(m().dos.remove("data.bin").error, dos_error::fail_on_critical_error);
    EXPECT_EQ(m().dos.rename("data.bin", "x.bin").error, dos_error::fail_on_critical_error);
    EXPECT_EQ(m().dos.make_directory("newdir").error, dos_error::fail_on_critical_error);
    // Reading is fine.
    std::array<uint8_t, 4> in{};
    EXPECT_EQ(m().dos.read(h.value, in).value, 4);
    // One handler call for the write and one for each of create, remove, rename and mkdir. The
    // read adds none, since drive_ready looks at write protection just for writes.
    EXPECT_EQ(handler.calls.size(), 5u);
    EXPECT_EQ(tm.read_host_file("C", "data.bin"), "0123456789");
    EXPECT_FALSE(tm.read_host_file("C", "new.txt"));
    dos_test::close_files(m());
}

TEST_F(DosCritical, AReadErrorAtAnOffsetFaultsTheReadThatCoversIt) {
    // Offset 6 lies in the second four-byte read, which covers 4 to 7, and not in the first, which
    // covers 0 to 3.
    m().dos.faults('C').read_error_at = 6;
    handler.actions = {fail};
    DosResult<uint16_t> h = m().dos.open("data.bin", 0);
    ASSERT_TRUE(h.ok());
    std::array<uint8_t, 4> in{};
    EXPECT_EQ(m().dos.read(h.value, in).value, 4);  // 0 to 3: clear
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_EQ(m().dos.read(h.value, in).error, dos_error::fail_on_critical_error);  // 4 to 7
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].di, critical_error::read_fault);
    // Moves to the byte after the bad one; offsets 7, 8 and 9 remain, hence the count of 3.
    m().dos.seek(h.value, 7, 0);
    EXPECT_EQ(m().dos.read(h.value, in).value, 3);  // past the bad place
    dos_test::close_files(m());
}

TEST_F(DosCritical, AWriteErrorAtAnOffsetFaultsTheWriteThatCoversItAndWritesNothing) {
    m().dos.faults('C').write_error_at = 12;
    handler.actions = {fail};
    DosResult<uint16_t> h = m().dos.open("data.bin", 2);
    ASSERT_TRUE(h.ok());
    // Origin 2 is the end of the file, so the first two-byte write covers offsets 10 and 11 and
    // the second starts right on the faulty offset 12.
    m().dos.seek(h.value, 0, 2);
    std::array<uint8_t, 2> out{'a', 'b'};
    EXPECT_EQ(m().dos.write(h.value, out).value, 2);  // 10 and 11: clear
    EXPECT_EQ(m().dos.write(h.value, out).error, dos_error::fail_on_critical_error);  // 12 and 13
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].di, critical_error::write_fault);
    EXPECT_EQ(handler.calls[0].ax & 0x0100, 0x0100);  // writing
    // The ten original bytes and the first write; the failed write left neither of its bytes.
    EXPECT_EQ(tm.read_host_file("C", "data.bin"), "0123456789ab");
    m().dos.close(h.value);
}

// Each fault met counts, whatever kind; the last one the count allows
// clears every fault of the drive, so the program's own retry succeeds.
TEST_F(DosCritical, FaultsThatClearAfterNMeetingsLetTheNextTryThrough) {
    // set puts one kind of fault on the drive; attempt makes one complete try and tells whether it
    // succeeded, closing the handle it opened so that tries do not affect each other.
    struct Case { const char* name; std::function<void(DriveFaults&)> set; std::function<bool()> attempt; };
    std::array<uint8_t, 4> bytes{'w', 'x', 'y', 'z'};
    // A failed open or create has no handle to close, so the close is skipped and the attempt
    // counts as failed.
    auto closed = [&](DosResult<uint16_t> h) { return h.ok() && m().dos.close(h.value).ok(); };
    const Case cases[] = {
        {"not ready", [](DriveFaults& f) { f.not_ready = true; },
         [&] { return closed(m().dos.open("data.bin", 0)); }},
        {"write protected", [](DriveFaults& f) { f.write_protected = true; },
         [&] { return closed(m().dos.create("new.txt", 0)); }},
        {"read error", [](DriveFaults& f) { f.read_error_at = 0; },
         [&] {
             DosResult<uint16_t> h = m().dos.open("data.bin", 0);
             std::array<uint8_t, 4> in{};
             bool ok = m().dos.read(h.value, in).ok();
             m().dos.close(h.value);
             return ok;
         }},
        {"full disk", [](DriveFaults& f) { f.full_after_bytes = 2; },
         [&] {
             DosResult<uint16_t> h = m().dos.create("full.txt", 0);
             // Success is judged by the byte count: the fault's limit of 2 is less than the four
             // bytes offered, so a short write counts as a failure.
             bool whole = m().dos.write(h.value, bytes).value == bytes.size();
             m().dos.close(h.value);
             return whole;
         }},
    };
    // With fail, an attempt meets its fault once. A retry answer would use up several meetings
    // within a single attempt.
    handler.actions = {fail};
    for (const Case& c : cases) {
        DriveFaults& faults = m().dos.faults('C');
        faults = DriveFaults{};
        c.set(faults);
        // The first meeting takes the count from 2 to 1. The second takes it to 0 and resets the
        // whole DriveFaults, but that call still goes to the handler and fails. The third attempt
        // finds no fault.
        faults.clear_after = 2;
        EXPECT_FALSE(c.attempt()) << c.name;
        EXPECT_FALSE(c.attempt()) << c.name;
        EXPECT_TRUE(c.attempt()) << c.name;
        EXPECT_EQ(m().dos.faults('C').clear_after, 0u) << c.name;
    }
}

TEST_F(DosCritical, ABreakCallsTheBreakHandlerAtTheNextService) {
    int breaks = 0;
    m().dos.set_vector(0x23, m().processor.install("test_int23", [&](NativeCall&) {
        ++breaks;
        return RoutineResult{};
    }));
    // This just marks the break as pending. The handler runs when the next service goes through
    // enter, which is why the count is still 0 on the next line.
    m().dos.request_break();
    EXPECT_EQ(breaks, 0);
    EXPECT_TRUE(m().dos.open("data.bin", 0).ok());  // the program goes on
    EXPECT_EQ(breaks, 1);
    EXPECT_FALSE(m().dos.break_pending());
    // Another service call, to show that the break is delivered once: deliver_break clears the
    // pending mark before it calls the handler.
    m().dos.get_break_state();
    EXPECT_EQ(breaks, 1);
    dos_test::close_files(m());
}

TEST_F(DosCritical, ABreakWithoutAHandlerEndsTheProgram) {
    m().dos.request_break();
    // Caught by hand because the reason and the exit status are checked as well as the throw.
    // SetUp installs no INT 23h handler, so deliver_break finds a null vector.
    try {
        m().dos.get_time();
        FAIL() << "no halt";
    } catch (const MachineHalt& halt) {
        EXPECT_EQ(halt.reason, "^C");
        EXPECT_EQ(halt.exit_status, 1);
    }
}

TEST_F(DosCritical, VectorsLiveInTheInterruptTable) {
    m().dos.set_vector(0x1C, FarPtr{0x1234, 0x5678});
    // A vector takes four bytes, so 0x1C is at 0x1C * 4 = 0x70, with the offset word first and the
    // segment word at 0x72.
    EXPECT_EQ(m().memory.read16(FarPtr{0x70, 0}), 0x1234);
    EXPECT_EQ(m().memory.read16(FarPtr{0x72, 0}), 0x5678);
    EXPECT_EQ(m().dos.get_vector(0x1C), (FarPtr{0x1234, 0x5678}));
}

// Delete, rename and close meet the drive's faults through the handler,
// each with the error code of its fault, and leave the files as they were.
TEST_F(DosCritical, DeleteRenameAndCloseMeetTheDrivesFaults) {
    struct Case {
        const char* what;
        bool not_ready, write_protected;
        uint16_t code;
    } cases[] = {
        {"not ready", true, false, critical_error::drive_not_ready},
        {"write protected", false, true, critical_error::write_protect},
    };
    handler.actions = {fail};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DosResult<uint16_t> h = m().dos.open("data.bin", 2);
        ASSERT_TRUE(h.ok());
        // The same character that data.bin already has at offset 0, so the file's content compares
        // equal whether or not this byte has reached the host.
        std::array<uint8_t, 1> byte{'0'};
        ASSERT_EQ(m().dos.write(h.value, byte).value, 1);  // the close must write its entry back
        m().dos.faults('C').not_ready = c.not_ready;
        m().dos.faults('C').write_protected = c.write_protected;
        // The fixture lives through both cases, so the records of the first must go before the
        // three calls of the second are counted.
        handler.calls.clear();
        EXPECT_EQ(m().dos.remove("data.bin").error, dos_error::fail_on_critical_error);
        EXPECT_EQ(m().dos.rename("data.bin", "moved.bin").error, dos_error::fail_on_critical_error);
        EXPECT_EQ(m().dos.close(h.value).error, dos_error::fail_on_critical_error);
        ASSERT_EQ(handler.calls.size(), 3u);
        for (const Handler::Call& call : handler.calls) {
            EXPECT_EQ(call.di, c.code);
            EXPECT_EQ(call.ax & 0x0100, 0x0100);  // a write
        }
        EXPECT_EQ(tm.read_host_file("C", "data.bin"), "0123456789");
        EXPECT_FALSE(tm.read_host_file("C", "moved.bin"));
        // Clears the faults so that the handle can be closed for good and the next case can open
        // the file.
        m().dos.faults('C') = {};
        EXPECT_TRUE(m().dos.close(h.value).ok()) << "the failed close left the handle open";
    }
}

TEST_F(DosCritical, ACloseFaultIsAWriteFaultAndTheHandleStaysOpen) {
    DosResult<uint16_t> h = m().dos.open("data.bin", 0);
    ASSERT_TRUE(h.ok());
    m().dos.faults('C').close_error = true;
    handler.actions = {fail};
    EXPECT_EQ(m().dos.close(h.value).error, dos_error::fail_on_critical_error);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].di, critical_error::write_fault);
    // AH is 0x38 for the allowed answers, 0x06 for the data area and 0x01 for a write, together
    // 0x3F; AL is 2 for C:.
    EXPECT_EQ(handler.calls[0].ax, 0x3F02);  // a write on disk C:, fail, retry and ignore allowed
    EXPECT_EQ(m().dos.close(h.value).error, dos_error::fail_on_critical_error);
    // Retry after the handler has cleared the fault: the close goes on.
    handler.actions = {retry};
    // After a retry close_fault_passes looks at close_error again, so clearing it here ends the
    // loop; left set, the handler would be called over and over.
    handler.on_call = [&] { m().dos.faults('C').close_error = false; };
    EXPECT_TRUE(m().dos.close(h.value).ok());
    EXPECT_EQ(m().dos.close(h.value).error, dos_error::invalid_handle);
    // Devices have nothing to write back.
    m().dos.faults('C').close_error = true;
    DosResult<uint16_t> nul = m().dos.open("nul", 2);
    EXPECT_TRUE(m().dos.close(nul.value).ok());
}

TEST_F(DosCritical, ACloseFaultAtNFaultsOnlyTheNthCloseFromWhenItIsSet) {
    std::vector<uint16_t> handles;
    for (int i = 0; i < 3; ++i) handles.push_back(m().dos.open("data.bin", 0).value);
    DosResult<uint16_t> before = m().dos.open("data.bin", 0);
    EXPECT_TRUE(m().dos.close(before.value).ok());  // not counted: the fault is not set yet
    m().dos.faults('C').close_error = true;
    // Counting starts here: handles[0] is close 1 and passes, handles[1] is close 2 and fails. Its
    // handle stays open, so closing it again is close 3, which passes although close_error was not
    // cleared.
    m().dos.faults('C').close_error_at = 2;
    handler.actions = {fail};
    EXPECT_TRUE(m().dos.close(handles[0]).ok());
    EXPECT_EQ(m().dos.close(handles[1]).error, dos_error::fail_on_critical_error);
    EXPECT_TRUE(m().dos.close(handles[1]).ok());  // the third close
    EXPECT_TRUE(m().dos.close(handles[2]).ok());
    EXPECT_EQ(handler.calls.size(), 1u);
}

TEST_F(DosCritical, CommitWritesTheFileOrMeetsTheDrivesFault) {
    DosResult<uint16_t> h = m().dos.create("new.txt", 0);
    ASSERT_TRUE(h.ok());
    std::array<uint8_t, 3> bytes{'a', 'b', 'c'};
    ASSERT_EQ(m().dos.write(h.value, bytes).value, 3);
    EXPECT_TRUE(m().dos.commit(h.value).ok());
    // Read while the handle is still open, so it is the commit and not a close that must have put
    // the bytes on the host.
    EXPECT_EQ(tm.read_host_file("C", "new.txt"), "abc");
    EXPECT_TRUE(m().dos.commit(1).ok());  // the console: nothing to write
    EXPECT_EQ(m().dos.commit(17).error, dos_error::invalid_handle);
    handler.actions = {fail};
    // Nothing was written since the last commit, yet a commit still has to meet the drive's fault.
    m().dos.faults('C').write_protected = true;
    EXPECT_EQ(m().dos.commit(h.value).error, dos_error::fail_on_critical_error);
    // Leaves not_ready as the single fault for the next commit, so each recorded code belongs to
    // one cause.
    m().dos.faults('C') = {};
    m().dos.faults('C').not_ready = true;
    EXPECT_EQ(m().dos.commit(h.value).error, dos_error::fail_on_critical_error);
    ASSERT_EQ(handler.calls.size(), 2u);
    EXPECT_EQ(handler.calls[0].di, critical_error::write_protect);
    EXPECT_EQ(handler.calls[1].di, critical_error::drive_not_ready);
    m().dos.faults('C') = {};
    EXPECT_TRUE(m().dos.close(h.value).ok());
}

}  // namespace
}  // namespace vrx::machine
