// Following a name's symbolic link, and telling of the links a file parts from.
#include "lib/files/file_links.h"
#include "lib/files/files_context.h"

#include <cctype>

#include "lib/dialogs/messages.h"
#include "lib/files/file_names.h"

namespace vrx {

namespace {

using Links = machine::Dos::Links;

Links links_of(FilesContext& ctx, std::string_view path) {
    machine::DosResult<Links> links = ctx.machine.dos.links(path);
    return links.ok() ? links.value : Links::none;
}

// Whether a true name leads to a file, or to nothing yet: not to a
// directory, and not to a link DOS could not follow (whose true name is
// its own, and so still a link).
bool file_or_nothing(FilesContext& ctx, std::string_view real) {
    machine::DosResult<uint8_t> attributes = ctx.machine.dos.get_attributes(real);
    if (attributes.ok() && (attributes.value & machine::file_attribute::directory)) return false;
    return links_of(ctx, real) != Links::symbolic;
}

}  // namespace

int follow_link(FilesContext& ctx, FileBlock& block) {
    const uint16_t status = ctx.files.file_status;
    int followed = 0;
    if (links_of(ctx, block.path()) == Links::symbolic) {
        machine::DosResult<std::string> real = ctx.machine.dos.true_name(block.path());
        FileBlock there;
        if (real.ok() && file_or_nothing(ctx, real.value)) {
            for (char& c : real.value) c = char(std::tolower(uint8_t(c)));
            if (parse_file_name(ctx, real.value, DIR_NONE, "", there)) {
                block.set_path(there.path());
                followed = 1;
            }
        }
    }
    ctx.files.file_status = status;
    return followed;
}

int parts_from_links(FilesContext& ctx, const FileBlock& block) {
    const uint16_t status = ctx.files.file_status;
    const int parts = links_of(ctx, block.path()) != Links::none ? 1 : 0;
    ctx.files.file_status = status;
    return parts;
}

void report_links_parted(FilesContext& ctx, const FileBlock& shown) {
    show_error(ctx, "Other links to \"" + display_name(shown) + "\" keep the old version");
}

}  // namespace vrx
