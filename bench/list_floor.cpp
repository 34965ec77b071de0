// The floor of a file list: what any program showing a directory's first
// page must do at the least. It reads every name of the directory, sorts
// them byte-wise, looks at the first N (400 unless given, as many as the
// file list holds) and writes a line for each: list_floor DIR [N].
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int by_bytes(const void* a, const void* b) { return std::strcmp(*static_cast<char* const*>(a), *static_cast<char* const*>(b)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const long shown = argc > 2 ? std::atol(argv[2]) : 400;
    DIR* dir = opendir(argv[1]);
    if (!dir) return 1;
    size_t count = 0, room = 1024;
    char** names = static_cast<char**>(std::malloc(room * sizeof(char*)));
    while (dirent* d = readdir(dir)) {
        if (d->d_name[0] == '.') continue;
        if (count == room) names = static_cast<char**>(std::realloc(names, (room *= 2) * sizeof(char*)));
        names[count++] = strdup(d->d_name);
    }
    std::qsort(names, count, sizeof(char*), by_bytes);
    for (size_t i = 0; i < count && long(i) < shown; ++i) {
        struct stat st;
        if (fstatat(dirfd(dir), names[i], &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        std::printf("%-12s %10lld %ld\n", names[i], static_cast<long long>(st.st_size), static_cast<long>(st.st_mtime));
    }
    closedir(dir);
    return 0;
}
