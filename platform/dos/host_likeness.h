// How a new host file takes the mode and owner of another (Dos::create_like).
//
// Example, with the umask 022:
//   plan.pal 0600, a save's temporary file:  made 0600 (owner only), then
//                                            given plan.pal's owner, group
//                                            and mode 0600
//   plan.pal 0640, a copy of it, new name:   made 0640 less the umask: 0640
//   plan.pal 0666, a copy of it, new name:   made 0666 less the umask: 0644
//   vrx.exe 0755, a copy of it, new name:    made 0644: no execute bits
//   plan.pal 0444 (read-only), a save:       0644: read-only is DOS's
//                                            attribute, left off at a create
#pragma once

#include <sys/stat.h>

#include "platform/dos/dos.h"

namespace vrx::machine::dos {

struct HostLikeness {
    struct stat like {};  // what the other file's name leads to
    Dos::ModeOf how = Dos::ModeOf::replaced_file;
};

// The mode a create asks the host for: 0666 for a plain one (less the
// umask, as every program's); owner-only for a file that takes another's
// mode once it has its owner; a copy's own mode (less the umask).
mode_t creation_mode(const HostLikeness* like);

// Gives the file just opened on fd the owner and mode it takes; `made_new`
// when the open created it (a file that was there is never left more open
// than it was and than its source is).
void take_likeness(int fd, const HostLikeness& like, bool made_new);

}  // namespace vrx::machine::dos
