// Handles keep their own position and read ahead for small reads; what
// the program reads is always what the file holds, whatever it wrote,
// truncated or sought through this handle or another.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dos/dos_test_support.h"
#include "tests/harness/joined.h"

namespace vrx::machine {
namespace {

// Checks that buffering inside a handle stays invisible to the program. Each Case receives two
// read-write handles on the same file, runs its steps and returns the text of its last read, which
// is compared with what the file should hold; the host file's size is checked before the handles
// are closed. The file's contents are a function of the offset, so a read from a wrong position or
// from stale data shows up as wrong letters. A separate test mixes handles on two different files.
constexpr size_t file_bytes = 10000;  // more than one read-ahead

// The letter at offset i depends on i alone, so pattern(50, 134) is just what a read at 50 must
// give; it starts with 'y', as 50 % 26 is 24.
std::string pattern(size_t from, size_t count) {
    std::string out;
    for (size_t i = from; i < from + count; ++i) out.push_back(char('a' + i % 26));
    return out;
}

// Members are public because the steps in Case are lambdas that reach them through a DosReadAhead
// reference, which protected members would not allow.
class DosReadAhead : public ::testing::Test {
public:
    void SetUp() override { tm.write_host_file("C", "data.bin", pattern(0, file_bytes)); }
    Dos& dos() { return tm.machine().dos; }
    std::string read(uint16_t handle, size_t count) { return dos_test::read_text(dos(), handle, count); }
    void write(uint16_t handle, std::string_view text) {
        auto bytes = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        // The whole text must be taken. An empty text makes a write of no bytes, which cuts the
        // file at the position.
        EXPECT_EQ(dos().write(handle, bytes).value, text.size());
    }
    void seek(uint16_t handle, int32_t offset, uint8_t whence) { EXPECT_TRUE(dos().seek(handle, offset, whence).ok()); }
    test::TestMachine tm;
};

struct Case {
    const char* what;
    // Works on two handles of the same file; returns what the last read gave.
    std::function<std::string(DosReadAhead&, uint16_t, uint16_t)> steps;
    std::string read;
    // Steps that change the file's length must state the new size; the rest keep this default.
    size_t host_size = file_bytes;  // the host file's size after the steps
};

TEST_F(DosReadAhead, ReadsGiveWhatTheFileHolds) {
    const Case cases[] = {
        {"a line reader stepping back",
         [](DosReadAhead& t, uint16_t h, uint16_t) {
             t.read(h, 134);
             // Goes back from 134 to 50, into bytes that were already read.
             t.seek(h, 50, 0);
             return t.read(h, 134);
         },
         pattern(50, 134)},
        {"a small read across the end of the read-ahead",
         [](DosReadAhead& t, uint16_t h, uint16_t) {
             t.read(h, 134);
             t.seek(h, 4000, 0);
             return t.read(h, 134);
         },
         pattern(4000, 134)},
        {"a large read after small ones",
         [](DosReadAhead& t, uint16_t h, uint16_t) {
             t.read(h, 10);
             return t.read(h, 5000);
         },
         pattern(10, 5000)},
        {"a stream of large reads, written into ahead of it",
         [](DosReadAhead& t, uint16_t h, uint16_t other) {
             t.read(h, 4096);
             t.read(h, 4096);  // the stream is read ahead from here on
             // Two reads of 4096 put h at 8192, the very byte the other handle now overwrites.
             // Data read ahead before the write would begin with 'c', not 'W'.
             t.seek(other, 8192, 0);
             t.write(other, "W");
             return t.read(h, 4096).substr(0, 3);
         },
         test::joined("W", pattern(8193, 2))},
        {"a stream of large reads to the end",
         [](DosReadAhead& t, uint16_t h, uint16_t) {
             t.read(h, 4096);
             t.read(h, 4096);
             // 1808 bytes are left after 8192, so this read comes back short.
             return t.read(h, 4096);
         },
         pattern(8192, file_bytes - 8192)},
        {"a write through the same handle",
         [](DosReadAhead& t, uint16_t h, uint16_t) {
             t.read(h, 10);
             t.seek(h, 5, 0);
             // Replaces f and g at offsets 5 and 6, which the read before it had already passed
             // over.
             t.write(h, "XY");
             t.seek(h, 0, 0);
             return t.read(h, 10);
         },
         "abcdeXYhij"},
        {"a write through another handle",
         [](DosReadAhead& t, uint16_t h, uint16_t other) {
             t.read(h, 10);
             t.seek(other, 2, 0);
             t.write(other, "ZZ");
             t.seek(h, 0, 0);
             return t.read(h, 10);
         },
         "abZZefghij"},
        {"a truncation by a write of nothing",
         [](DosReadAhead& t, uint16_t h, uint16_t) {
             t.read(h, 10);
             t.seek(h, 5, 0);
             // Cuts the file at 5. Bytes 5 to 9 were read before, and must not come back from
             // memory.
             t.write(h, "");
             t.seek(h, 0, 0);
             return t.read(h, 10);
         },
         "abcde", 5},
        {"a write past the end, read back",
         [](DosReadAhead& t, uint16_t h, uint16_t) {
             t.seek(h, 0, 2);
             t.write(h, "END");
             // The file is now 10003 bytes long, so this lands at 9998: two old bytes, then END.
             t.seek(h, -5, 2);
             return t.read(h, 100);
         },
         test::joined(pattern(file_bytes - 2, 2), "END"), file_bytes + 3},
        {"a line reader stepping back near the end of the file",
         [](DosReadAhead& t, uint16_t h, uint16_t) {
             t.seek(h, 9900, 0);
             EXPECT_EQ(t.read(h, 134), pattern(9900, 100));
             t.seek(h, 9960, 0);
             return t.read(h, 134);
         },
         pattern(9960, 40)},
        {"the file grown on the host after a read to its end",
         [](DosReadAhead& t, uint16_t h, uint16_t) {
             t.seek(h, 9990, 0);
             EXPECT_EQ(t.read(h, 134), pattern(9990, 10));
             // Appends behind the handle's back. Its position is at the old end, and the next read
             // must ask the host again instead of remembering that the file had ended.
             t.tm.write_host_file("C", "data.bin", pattern(0, file_bytes) + "MORE");
             return t.read(h, 134);
         },
         "MORE", file_bytes + 4},
        {"a seek before the start, refused",
         [](DosReadAhead& t, uint16_t h, uint16_t) {
             t.read(h, 4);
             // From 4 this would give -6. The refused seek must leave the position at 4, so the
             // next read gives "ef".
             EXPECT_EQ(t.dos().seek(h, -10, 1).error, dos_error::invalid_function);
             return t.read(h, 2);
         },
         "ef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases change, cut or extend the file, so each one starts from fresh contents.
        tm.write_host_file("C", "data.bin", pattern(0, file_bytes));
        DosResult<uint16_t> h = dos().open("data.bin", 2), other = dos().open("data.bin", 2);
        ASSERT_TRUE(h.ok() && other.ok());
        EXPECT_EQ(c.steps(*this, h.value, other.value), c.read);
        // What the steps wrote is on the host by their last read.
        std::optional<std::string> host = tm.read_host_file("C", "data.bin");
        ASSERT_TRUE(host);
        EXPECT_EQ(host->size(), c.host_size);
        dos().close(h.value);
        dos().close(other.value);
    }
}

// A file a create made new shares nothing with the handles opened before
// it, but does with those opened after: their read-ahead goes at its writes.
TEST_F(DosReadAhead, ANewFileWrittenAfterAnotherHandleOpenedIt) {
    DosResult<uint16_t> older = dos().open("data.bin", 0);
    DosResult<uint16_t> made = dos().create("new.bin", 0);
    ASSERT_TRUE(older.ok() && made.ok());
    write(made.value, pattern(0, 200));
    DosResult<uint16_t> reader = dos().open("new.bin", 0);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(read(older.value, 10), pattern(0, 10));
    EXPECT_EQ(read(reader.value, 10), pattern(0, 10));
    seek(made.value, 10, 0);
    // The reader stands at 10 after its first read, where these 3 bytes land; it must see them and
    // then the old bytes 13 and 14.
    write(made.value, "NEW");
    EXPECT_EQ(read(reader.value, 5), "NEW" + pattern(13, 2));
    // The handle on data.bin also stands at 10, and must be untouched by the write to new.bin.
    EXPECT_EQ(read(older.value, 5), pattern(10, 5));
    for (uint16_t h : {older.value, made.value, reader.value}) dos().close(h);
}

}  // namespace
}  // namespace vrx::machine
