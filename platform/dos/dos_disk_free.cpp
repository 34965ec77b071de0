// Disk free space: the host file system's figures in DOS's units.
//
// DOS reports sectors per cluster, bytes per sector and free and total
// clusters, each a 16-bit word, and programs multiply them in 16 and 32
// bits. So sectors are 512 bytes, a cluster is the smallest power of two of
// 1 to 64 sectors that keeps the cluster count within 65,535, and larger
// disks are reported as 65,535 clusters of 32 KiB (2 GiB, the most DOS
// can tell). Example: 100 MiB with 40 MiB free gives 4 sectors per cluster,
// 51,200 total and 20,480 free clusters.
#include <sys/statvfs.h>

#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/dos/dos_disk_free.h"
#include "platform/dos/dos_state.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace dos {

DiskFree disk_free_figures(uint64_t total_bytes, uint64_t free_bytes) {
    constexpr uint64_t sector = 512, max_clusters = 0xFFFF;
    uint16_t sectors_per_cluster = 1;
    while (sectors_per_cluster < 64 && total_bytes / (sector * sectors_per_cluster) > max_clusters)
        sectors_per_cluster = uint16_t(sectors_per_cluster * 2);
    uint64_t cluster = sector * sectors_per_cluster;
    uint64_t total = std::min(total_bytes / cluster, max_clusters);
    uint64_t free = std::min(free_bytes / cluster, total);
    return DiskFree{sectors_per_cluster, uint16_t(sector), uint16_t(free), uint16_t(total)};
}

}  // namespace dos

DosResult<DiskFree> Dos::disk_free(uint8_t drive) {
    enter();
    uint8_t number = drive == 0 ? state_->current_drive : uint8_t(drive - 1);
    dos::DriveState* state = state_->drive(number);
    if (!state) return {{}, dos_error::invalid_drive};
    if (!drive_ready(number, false)) return {{}, dos_error::fail_on_critical_error};
    struct statvfs vfs {};
    if (state->host.space(vfs) != 0) return {{}, dos_error::invalid_drive};
    uint64_t total = uint64_t(vfs.f_blocks) * vfs.f_frsize;
    uint64_t free = uint64_t(vfs.f_bavail) * vfs.f_frsize;
    free = std::min(free, state_->full[number].room_left(state_->faults[number]));
    return {dos::disk_free_figures(total, free), 0};
}

}  // namespace vrx::machine
