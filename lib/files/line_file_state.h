// The shell-wide settings of safe saving: the type code under which the
// previous version survives a save, and whether it survives at all.
#pragma once

#include <cstdint>
#include <string>

namespace vrx {

struct LineFileState {
    std::string backup_type_code = "=bbb";  // at most 4 characters
    uint16_t backups_enabled = 1;           // 0: the old version is deleted
};

}  // namespace vrx
