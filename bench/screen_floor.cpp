// The floor of a start to a first screen: a program that writes the bytes
// of the screen (a file of them) to its terminal in one write and waits to
// be ended: screen_floor FILE.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int in = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (in < 0 || fstat(in, &st) != 0) return 1;
    std::string bytes(size_t(st.st_size), '\0');
    if (::read(in, bytes.data(), bytes.size()) != ssize_t(bytes.size())) return 1;
    if (::write(1, bytes.data(), bytes.size()) != ssize_t(bytes.size())) return 1;
    for (;;) ::pause();
}
