// Disk free space: the figures clamped to DOS's words, and injected room.
#include "platform/dos/dos_disk_free.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_test_support.h"

namespace vrx::machine {
namespace {

// Checks the conversion of byte sizes to clusters on its own with a table, then the whole
// disk_free call on a machine with an injected limit. The host's real disk size is unknown, so the
// second test compares its figures with a first reading instead of fixed numbers.
TEST(DosDiskFree, FiguresStayInTheirWords) {
    constexpr uint64_t MiB = 1 << 20, GiB = 1ull << 30;
    // The inputs are total then free, but DiskFree lists free clusters before total: 10 MiB is
    // 20,480 sectors, which fits at one sector per cluster.
    struct Case { uint64_t total, free; DiskFree expected; } cases[] = {
        {100 * MiB, 40 * MiB, {4, 512, 20480, 51200}},
        {10 * MiB, 10 * MiB, {1, 512, 20480, 20480}},
        {2 * GiB, 1 * GiB, {64, 512, 32768, 65535}},   // 2 GiB is one cluster more than DOS counts
        {500 * GiB, 300 * GiB, {64, 512, 65535, 65535}},
        {1 * MiB, 5 * MiB, {1, 512, 2048, 2048}},        // never more free than total
        {0, 0, {1, 512, 0, 0}},
    };
    for (const Case& c : cases) {
        DiskFree got = dos::disk_free_figures(c.total, c.free);
        EXPECT_EQ(got.sectors_per_cluster, c.expected.sectors_per_cluster) << c.total;
        EXPECT_EQ(got.bytes_per_sector, c.expected.bytes_per_sector) << c.total;
        EXPECT_EQ(got.free_clusters, c.expected.free_clusters) << c.total;
        EXPECT_EQ(got.total_clusters, c.expected.total_clusters) << c.total;
        EXPECT_LE(uint32_t(got.sectors_per_cluster) * got.bytes_per_sector, 0xFFFFu);
    }
}

TEST(DosDiskFree, ADriveMadeFullReportsTheRoomLeft) {
    test::TestMachine tm;
    Dos& dos = tm->dos;
    DosResult<DiskFree> before = dos.disk_free(0);
    ASSERT_TRUE(before.ok());
    EXPECT_GT(before.value.total_clusters, 0);
    // Room for exactly three clusters of the size just reported: at 64 sectors that is 98,304
    // bytes, and 98,304 / 32,768 = 3.
    dos.faults('C').full_after_bytes = 3 * 512 * uint64_t(before.value.sectors_per_cluster);
    DosResult<DiskFree> full = dos.disk_free(3);
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(full.value.free_clusters, 3);
    EXPECT_EQ(full.value.total_clusters, before.value.total_clusters);
    EXPECT_EQ(dos.disk_free(2).error, dos_error::invalid_drive);  // B: is not mapped
    // Drive 27 becomes number 26, one past Z.
    EXPECT_EQ(dos.disk_free(27).error, dos_error::invalid_drive);
}

}  // namespace
}  // namespace vrx::machine
