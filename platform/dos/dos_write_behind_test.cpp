// Writes that follow each other are gathered into one host write. What a
// program can see never differs for it: every service that looks at the
// file finds the bytes there, a full disk is still met by the write that
// fills it, and the space set aside ahead of the writes is given back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/dos/dos_test_support.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/unique_fd.h"
#include "platform/frontend/frontend.h"
#include "platform/terminal/run_on_machine.h"
#include "tests/harness/test_waits.h"

namespace vrx::machine {
namespace {

constexpr size_t chunk = 4096;  // as the Utilities' copy moves a file

std::string pattern(size_t from, size_t count) {
    std::string out;
    for (size_t i = from; i < from + count; ++i) out.push_back(char('A' + i % 23));
    return out;
}

std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class DosWriteBehind : public ::testing::Test {
public:
    Dos& dos() { return tm->dos; }
    // Writes `chunks` chunks of the pattern through the handle.
    void write_chunks(uint16_t handle, size_t chunks) {
        for (size_t k = 0; k < chunks; ++k)
            ASSERT_EQ(dos().write(handle, bytes_of(pattern(k * chunk, chunk))).value, chunk);
    }
    std::string read(uint16_t handle, size_t count) { return dos_test::read_text(dos(), handle, count); }
    size_t host_size(const char* name) {
        std::optional<std::string> host = tm.read_host_file("C", name);
        return host ? host->size() : 0;
    }
    test::TestMachine tm;
};

// Of three chunks written to a file, only the first is on the host yet;
// whatever looks at the file next finds all of them there.
TEST_F(DosWriteBehind, EveryServiceThatLooksAtTheFileFindsTheBytesWritten) {
    struct Case {
        const char* what;
        // Looks at the file "out.bin" written through `handle`; returns the
        // length it found.
        std::function<size_t(DosWriteBehind&, uint16_t)> look;
    };
    const Case cases[] = {
        {"a second handle opened and read",
         [](DosWriteBehind& t, uint16_t) {
             DosResult<uint16_t> other = t.dos().open("out.bin", 0);
             EXPECT_TRUE(other.ok());
             size_t got = t.read(other.value, 3 * chunk + 10).size();
             t.dos().close(other.value);
             return got;
         }},
        {"a handle opened before the writes, read",
         [](DosWriteBehind& t, uint16_t) {
             DosResult<uint16_t> early = t.dos().open("early.bin", 0);  // the same host file, by a link
             EXPECT_TRUE(early.ok());
             size_t got = t.read(early.value, 3 * chunk + 10).size();
             t.dos().close(early.value);
             return got;
         }},
        {"the same handle, read after a seek back",
         [](DosWriteBehind& t, uint16_t handle) {
             t.dos().seek(handle, 0, 0);
             return t.read(handle, 3 * chunk + 10).size();
         }},
        {"a seek from the end",
         [](DosWriteBehind& t, uint16_t handle) { return size_t(t.dos().seek(handle, 0, 2).value); }},
        {"a search that lists it",
         [](DosWriteBehind& t, uint16_t) {
             t.dos().set_transfer_address(dos_test::scratch(0x7000));
             EXPECT_TRUE(t.dos().find_first("out.bin", 0).ok());
             return size_t(t.tm->memory.read32(t.dos().transfer_address().plus(find_record::file_size)));
         }},
        {"the host, after a service that looks at another file",
         [](DosWriteBehind& t, uint16_t) {
             t.dos().get_attributes("other.bin");
             return t.host_size("out.bin");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tm.write_host_file("C", "out.bin", "");
        std::filesystem::remove(tm.host_path("C", "early.bin"));
        std::filesystem::create_hard_link(tm.host_path("C", "out.bin"), tm.host_path("C", "early.bin"));
        DosResult<uint16_t> early = dos().open("early.bin", 0);
        DosResult<uint16_t> handle = dos().open("out.bin", 2);
        ASSERT_TRUE(handle.ok() && early.ok());
        dos().close(early.value);
        write_chunks(handle.value, 3);
        EXPECT_EQ(host_size("out.bin"), chunk) << "the stream's later writes were gathered";
        EXPECT_EQ(c.look(*this, handle.value), 3 * chunk);
        EXPECT_EQ(tm.read_host_file("C", "out.bin"), pattern(0, 3 * chunk));
        dos().close(handle.value);
    }
}

// Two handles writing one file in turn: the file holds the writes in the
// order they were made.
TEST_F(DosWriteBehind, TwoHandlesWritingOneFileInTurn) {
    tm.write_host_file("C", "both.bin", std::string(20, '.'));
    DosResult<uint16_t> a = dos().open("both.bin", 1), b = dos().open("both.bin", 1);
    ASSERT_TRUE(a.ok() && b.ok());
    dos().write(a.value, bytes_of("aaaa"));
    dos().seek(b.value, 2, 0);
    dos().write(b.value, bytes_of("bb"));
    dos().write(a.value, bytes_of("AA"));  // after b's write, over its end
    dos().seek(b.value, 10, 0);
    dos().write(b.value, bytes_of("BBBB"));
    dos().close(a.value);
    dos().close(b.value);
    EXPECT_EQ(tm.read_host_file("C", "both.bin"), "aabbAA....BBBB......");
}

// The pages of a range of a host file that are still to reach the disk
// (dirty in the host's cache, or being written), as the kernel tells;
// nothing where it cannot.
std::optional<uint64_t> pages_not_on_disk(const std::string& path, uint64_t from, uint64_t count) {
    struct Range {
        uint64_t offset, length;
    } range{from, count};
    struct Pages {
        uint64_t cached, dirty, writeback, evicted, recently_evicted;
    } pages{};
    constexpr long cachestat_call = 451;  // the same number on every architecture
    dos::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid() || ::syscall(cachestat_call, fd.get(), &range, &pages, 0) != 0) return std::nullopt;
    return pages.dirty + pages.writeback;
}

// A stream of writes that fills its gathered run has the host write the
// run to the disk at once, before any commit: its pages come clean while
// the file is still open and written, where otherwise they wait for the
// host's own write-back (half a minute or more).
TEST_F(DosWriteBehind, AFilledRunIsWrittenToTheDiskWhileTheStreamGoesOn) {
    const std::string path = tm.host_path("C", "stream.bin");
    DosResult<uint16_t> handle = dos().create("stream.bin", 0);
    ASSERT_TRUE(handle.ok());
    write_chunks(handle.value, 1);  // the stream's first write goes to the host itself
    const std::optional<uint64_t> first = pages_not_on_disk(path, 0, chunk);
    if (!first || *first == 0) {
        dos().close(handle.value);
        GTEST_SKIP() << "the host does not tell which pages of this drive's files are yet to be written";
    }
    const size_t run = dos::WriteBehind::capacity;
    write_chunks(handle.value, run / chunk + 2);  // the run fills, is handed over, and a new one begins
    EXPECT_EQ(host_size("stream.bin"), chunk + run);
    EXPECT_TRUE(test::eventually([&] { return pages_not_on_disk(path, chunk, run) == 0u; }, 10000))
        << pages_not_on_disk(path, chunk, run).value_or(0) << " pages of the filled run still to be written";
    dos().close(handle.value);
}

// A machine of the test's own on a host directory that outlives it.
struct OwnMachine {
    explicit OwnMachine(const std::string& root) {
        Config config;
        config.frontend = FrontendKind::headless;
        config.drives.push_back(DriveMapping{'C', root});
        machine = std::make_unique<Machine>(config, make_frontend(config));
        machine->start();
    }
    ~OwnMachine() { machine->stop(); }
    std::unique_ptr<Machine> machine;
};

std::optional<std::string> host_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program's end hands its gathered writes over, as DOS closes what a
// program leaves open; a stop (a halt at a chosen call, as when the
// program is killed) loses them (the stream's first write went to the host
// itself).
TEST(DosWriteBehindEnd, TheProgramsEndKeepsTheWritesAStopLosesThem) {
    for (bool power_cut : {false, true}) {
        SCOPED_TRACE(power_cut ? "a stop" : "the program's end");
        char dir[] = "/tmp/vrx-left-open-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        {
            OwnMachine own(dir);
            Dos& dos = own.machine->dos;
            DosResult<uint16_t> h = dos.create("left.bin", 0);
            ASSERT_TRUE(h.ok());
            ASSERT_EQ(dos.write(h.value, bytes_of("written, ")).value, 9u);
            ASSERT_EQ(dos.write(h.value, bytes_of("never closed")).value, 12u);
            if (power_cut) {
                dos.halt_at_call(1);
                EXPECT_THROW(dos.get_attributes("left.bin"), MachineHalt);
            }
        }
        EXPECT_EQ(host_file(std::string(dir) + "/left.bin"), power_cut ? "written, " : "written, never closed");
        std::filesystem::remove_all(dir);
    }
}

// The program's end gives back the space set aside for a file it left
// open, as a close does: the file it keeps takes what its bytes need.
TEST(DosWriteBehindEnd, TheProgramsEndGivesBackTheSpaceSetAsideForAFileLeftOpen) {
    char dir[] = "/tmp/vrx-left-open-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string path = std::string(dir) + "/left.bin";
    struct stat during {}, after {};
    {
        OwnMachine own(dir);
        Dos& dos = own.machine->dos;
        DosResult<uint16_t> h = dos.create("left.bin", 0);
        ASSERT_TRUE(h.ok());
        for (size_t k = 0; k < 2; ++k) ASSERT_EQ(dos.write(h.value, bytes_of(pattern(k * chunk, chunk))).value, chunk);
        ASSERT_EQ(stat(path.c_str(), &during), 0);
    }
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    std::filesystem::remove_all(dir);
    EXPECT_GT(uint64_t(during.st_blocks) * 512, 2 * chunk) << "space was set aside ahead";
    EXPECT_EQ(after.st_size, off_t(2 * chunk));
    EXPECT_LE(uint64_t(after.st_blocks) * 512, 2 * chunk + 4096);
}

// A file deleted while a handle still has it open gives back the space set
// aside past its end at the delete, as DOS frees a deleted file's clusters
// there and then; only the bytes written stay, while the handle holds them.
TEST_F(DosWriteBehind, ADeleteGivesBackTheSpaceSetAsideForAFileStillOpen) {
    DosResult<uint16_t> h = dos().create("gone.bin", 0);
    ASSERT_TRUE(h.ok());
    write_chunks(h.value, 2);
    // The host's own look at the file, which outlives its name.
    const int look = ::open(tm.host_path("C", "gone.bin").c_str(), O_RDONLY);
    ASSERT_GE(look, 0);
    struct stat during {}, deleted {};
    ASSERT_EQ(fstat(look, &during), 0);
    ASSERT_TRUE(dos().remove("gone.bin").ok());
    ASSERT_EQ(fstat(look, &deleted), 0);
    ::close(look);
    EXPECT_GT(uint64_t(during.st_blocks) * 512, 2 * chunk) << "space was set aside ahead";
    EXPECT_EQ(deleted.st_size, off_t(2 * chunk));
    EXPECT_LE(uint64_t(deleted.st_blocks) * 512, 2 * chunk + 4096);
    // The handle goes on as before: a write past the end sets space aside
    // again and is on the host at the close.
    write_chunks(h.value, 1);
    ASSERT_TRUE(dos().seek(h.value, 0, 0).ok());
    EXPECT_EQ(read(h.value, 3 * chunk), pattern(0, 2 * chunk) + pattern(0, chunk));
    EXPECT_TRUE(dos().close(h.value).ok());
}

// The space set aside ahead of the writes is given back at the close: the
// file takes what its bytes need, not the step set aside.
TEST_F(DosWriteBehind, TheSpaceSetAsideIsGivenBackAtTheClose) {
    DosResult<uint16_t> h = dos().create("small.bin", 0);
    ASSERT_TRUE(h.ok());
    write_chunks(h.value, 2);
    struct stat during {}, after {};
    ASSERT_EQ(stat(tm.host_path("C", "small.bin").c_str(), &during), 0);
    ASSERT_TRUE(dos().close(h.value).ok());
    ASSERT_EQ(stat(tm.host_path("C", "small.bin").c_str(), &after), 0);
    EXPECT_GT(uint64_t(during.st_blocks) * 512, 2 * chunk) << "space was set aside ahead";
    EXPECT_EQ(after.st_size, off_t(2 * chunk));
    EXPECT_LE(uint64_t(after.st_blocks) * 512, 2 * chunk + 4096);
}

// Space is set aside where the writes go, and no further back: the hole a
// seek past the end leaves stays a hole, before the close and after it.
TEST_F(DosWriteBehind, SpaceIsSetAsideOnlyFromWhereTheWritesGo) {
    constexpr uint32_t hole = 8u << 20;
    DosResult<uint16_t> h = dos().create("sparse.bin", 0);
    ASSERT_TRUE(h.ok());
    ASSERT_EQ(dos().seek(h.value, int32_t(hole), 0).value, hole);
    write_chunks(h.value, 2);
    struct stat during {}, after {};
    ASSERT_EQ(stat(tm.host_path("C", "sparse.bin").c_str(), &during), 0);
    ASSERT_TRUE(dos().close(h.value).ok());
    ASSERT_EQ(stat(tm.host_path("C", "sparse.bin").c_str(), &after), 0);
    EXPECT_GT(uint64_t(during.st_blocks) * 512, 2 * chunk) << "space was set aside ahead";
    EXPECT_LT(uint64_t(during.st_blocks) * 512, uint64_t(hole) / 2) << "the hole was set aside too";
    EXPECT_EQ(after.st_size, off_t(hole + 2 * chunk));
    EXPECT_LE(uint64_t(after.st_blocks) * 512, 2 * chunk + 4096);
}

// What a child process found writing chunks to a new file until a write
// came back short: on a small disk of its own, or under a limit on the
// size of its files.
struct ShortWriteRun {
    int status = 0;                // 0 ran; 1 the host allows no such child
    uint64_t free_before = 0, free_after = 0;
    uint64_t reported = 0;         // bytes the writes said they wrote
    uint32_t full_writes = 0;
    int64_t short_write = -1;      // what the write that met the end returned
    int64_t next_write = -1;       // and the write after it
    uint64_t host_size = 0;
    bool same_bytes = false;
};

uint64_t free_bytes(const std::string& path) {
    struct statvfs fs {};
    return statvfs(path.c_str(), &fs) == 0 ? uint64_t(fs.f_bavail) * fs.f_frsize : 0;
}

// Drive C on `root`: chunks written to full.bin until one comes back short,
// the file closed, read back and deleted.
void write_until_short(const std::string& root, ShortWriteRun& run) {
    run.free_before = free_bytes(root);
    OwnMachine own(root);
    Machine& m = *own.machine;
    DosResult<uint16_t> h = m.dos.create("full.bin", 0);
    if (!h.ok()) return;
    for (int k = 0; k < 200 && run.short_write < 0; ++k) {
        DosResult<uint16_t> w = m.dos.write(h.value, bytes_of(pattern(run.reported, chunk)));
        if (!w.ok()) break;
        run.reported += w.value;
        if (w.value == chunk) ++run.full_writes;
        else run.short_write = w.value;
    }
    run.next_write = m.dos.write(h.value, bytes_of(pattern(run.reported, chunk))).value;
    m.dos.close(h.value);
    std::string host = host_file(root + "/full.bin").value_or("");
    run.host_size = host.size();
    run.same_bytes = host == pattern(0, run.reported);
    m.dos.remove("full.bin");
    run.free_after = free_bytes(root);
}

// In a user and mount namespace of its own, a memory disk of `size` is
// mounted over `root`; false when the host allows no such thing.
bool mount_small_disk(const std::string& root, const std::string& size) {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    auto put = [](const char* file, const std::string& text) {
        std::ofstream out(file);
        out << text;
        return bool(out.flush());
    };
    put("/proc/self/setgroups", "deny");
    return put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") &&
           mount("none", root.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
}

// A 256 KiB memory disk.
ShortWriteRun fill_a_small_disk(const std::string& root) {
    if (!mount_small_disk(root, "256k")) return {1};
    ShortWriteRun run;
    write_until_short(root, run);
    return run;
}

// Two handles on one file, both with space set aside past its end; the
// first one's close gives all of it back, and another file then fills the
// disk. The second handle's next write past the end (its stream goes on)
// meets the full disk itself: short_write is what it returned, next_write
// what its close gave (0 or a DOS error).
ShortWriteRun write_after_another_close(const std::string& root) {
    if (!mount_small_disk(root, "4m")) return {1};
    ShortWriteRun run;
    OwnMachine own(root);
    Dos& dos = own.machine->dos;
    DosResult<uint16_t> a = dos.create("both.bin", 0);
    if (!a.ok()) return {2};
    for (size_t k = 0; k < 2; ++k) dos.write(a.value, bytes_of(pattern(k * chunk, chunk)));  // a sets space aside
    DosResult<uint16_t> b = dos.open("both.bin", 2);
    if (!b.ok() || dos.seek(b.value, 0, 2).value != 2 * chunk) return {2};
    for (size_t k = 2; k < 4; ++k) dos.write(b.value, bytes_of(pattern(k * chunk, chunk)));  // and so does b
    if (!dos.close(a.value).ok()) return {2};
    {
        dos::UniqueFd filler(::open((root + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        const std::string block(65536, 'f');
        while (::write(filler.get(), block.data(), block.size()) > 0) {
        }
    }
    run.short_write = dos.write(b.value, bytes_of(pattern(4 * chunk, chunk))).value;
    run.next_write = dos.close(b.value).error;
    const std::string host = host_file(root + "/both.bin").value_or("");
    run.host_size = host.size();
    run.same_bytes = host == pattern(0, host.size());
    return run;
}

constexpr uint64_t size_limit = 10000;

ShortWriteRun write_under_a_size_limit(const std::string& root) {
    signal(SIGXFSZ, SIG_IGN);  // the write past the limit fails instead
    rlimit limit{size_limit, size_limit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return {1};
    ShortWriteRun run;
    write_until_short(root, run);
    return run;
}

// Runs `body` on a fresh host directory in a child process and hands its
// findings back.
ShortWriteRun in_child(ShortWriteRun (*body)(const std::string&)) {
    char dir[] = "/tmp/vrx-short-write-XXXXXX";
    if (!mkdtemp(dir)) return {2};
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {2};
    pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        ShortWriteRun run = body(dir);
        ssize_t ignored = write(pipe_ends[1], &run, sizeof run);
        (void)ignored;
        _exit(0);
    }
    close(pipe_ends[1]);
    ShortWriteRun run{2};
    if (child > 0 && read(pipe_ends[0], &run, sizeof run) != ssize_t(sizeof run)) run = {2};
    close(pipe_ends[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    std::filesystem::remove_all(dir);
    return run;
}

TEST(DosWriteBehindFullDisk, TheWriteThatFillsTheDiskIsToldSo) {
    ShortWriteRun run = in_child(fill_a_small_disk);
    ASSERT_NE(run.status, 2) << "the child on the small disk failed";
    if (run.status == 1) GTEST_SKIP() << "this host lets no test mount a disk of its own";
    EXPECT_GT(run.full_writes, 10u);
    EXPECT_GE(run.short_write, 0) << "no write was told the disk was full";
    EXPECT_LT(run.short_write, int64_t(chunk));
    EXPECT_EQ(run.next_write, 0);
    EXPECT_EQ(run.host_size, run.reported) << "the file holds exactly what the writes said";
    EXPECT_TRUE(run.same_bytes);
    EXPECT_EQ(run.free_after, run.free_before) << "nothing set aside is left behind";
}

// The space a handle had set aside is gone once another handle's close
// has cut the file to its length: the handle sets it aside again before
// it gathers, so the write that meets the full disk is told so, and the
// close does not meet it later.
TEST(DosWriteBehindFullDisk, SpaceAnotherHandlesCloseGaveBackIsSetAsideAgain) {
    ShortWriteRun run = in_child(write_after_another_close);
    ASSERT_NE(run.status, 2) << "the child on the small disk failed";
    if (run.status == 1) GTEST_SKIP() << "this host lets no test mount a disk of its own";
    EXPECT_LT(run.short_write, int64_t(chunk)) << "the write past the end of a full disk was not told";
    EXPECT_EQ(run.next_write, 0) << "the close met the full disk";
    EXPECT_EQ(run.host_size, 4 * chunk + uint64_t(std::max<int64_t>(run.short_write, 0)));
    EXPECT_TRUE(run.same_bytes);
}

// No space set aside covers a write past the host's limit on file sizes:
// the write that meets the limit is told so, as the one that fills a disk.
TEST(DosWriteBehindFullDisk, TheWriteThatMeetsTheFileSizeLimitIsToldSo) {
    ShortWriteRun run = in_child(write_under_a_size_limit);
    ASSERT_EQ(run.status, 0) << "the child under the size limit failed";
    EXPECT_EQ(run.full_writes, size_limit / chunk);
    EXPECT_EQ(run.short_write, int64_t(size_limit % chunk));
    EXPECT_EQ(run.next_write, 0);
    EXPECT_EQ(run.host_size, size_limit);
    EXPECT_TRUE(run.same_bytes);
}

}  // namespace
}  // namespace vrx::machine
