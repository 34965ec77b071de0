// Whether two names lead to one file, told by DOS's canonical names so that
// "devices.$", "c:devices.$" and "C:\DEVICES.$" at the root are one file.
#include <cctype>

#include "lib/files/file_names.h"
#include "lib/files/files_context.h"

namespace vrx {

namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
    return true;
}

}  // namespace

int same_file(FilesContext& ctx, std::string_view a, std::string_view b) {
    machine::DosResult<std::string> first = ctx.machine.dos.true_name(a);
    machine::DosResult<std::string> second = ctx.machine.dos.true_name(b);
    if (first.ok() && second.ok()) return first.value == second.value ? 1 : 0;
    // A directory that is not there holds no file: only the same spelling
    // can still be the same name.
    return equal_ignoring_case(a, b) ? 1 : 0;
}

int names_device(FilesContext& ctx, std::string_view name) {
    machine::DosResult<std::string> canonical = ctx.machine.dos.true_name(name);
    // DOS names a device "C:/CON", a file always with a backslash after the colon.
    return canonical.ok() && canonical.value.size() > 2 && canonical.value[2] == '/' ? 1 : 0;
}

}  // namespace vrx
