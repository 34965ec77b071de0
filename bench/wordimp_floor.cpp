// The floor of wordimp's import: a plain program that reads the text and
// writes the same page files, each opened, written in one write and
// closed, with nothing else asked of the host. Its paging is the awk
// script's of wordimp_bench.cpp: 55 blank lines, then up to 64 entries of
// a line and four blank lines, a line starting with a form feed beginning
// a new page: wordimp_floor TEXT OUT_DIR.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

bool write_page(const std::string& dir, int page, const std::string& bytes) {
    char name[32];
    std::snprintf(name, sizeof name, "/P%03d.wdf", page);
    const int fd = ::open((dir + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return ::close(fd) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int in = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (in < 0 || fstat(in, &st) != 0) return 1;
    std::string text(size_t(st.st_size), '\0');
    if (::read(in, text.data(), text.size()) != ssize_t(text.size())) return 1;
    ::close(in);
    const std::string blank = "\r\n", entry_end = "\r\n\r\n\r\n\r\n\r\n";
    std::string page;
    int number = 0, entries = 0;
    const auto start = [&] {
        ++number;
        entries = 0;
        page.clear();
        for (int i = 0; i < 55; ++i) page += blank;
    };
    const auto finish = [&] {
        for (; entries < 64; ++entries) page += entry_end;
        return write_page(argv[2], number, page);
    };
    start();
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (!line.empty() && line.front() == '\f') {
            if (!finish()) return 1;
            start();
            continue;
        }
        page.append(line);
        page += entry_end;
        if (++entries == 64) {
            if (!write_page(argv[2], number, page)) return 1;
            start();
        }
    }
    return finish() ? 0 : 1;
}
