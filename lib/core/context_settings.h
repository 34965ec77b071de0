// What differs between the programs that link the library: the shell and
// the installer run the same code with these settings.
#pragma once

namespace vrx {

struct ContextSettings {
    // The installer's key read has no macro playback or recording.
    bool macros_enabled = true;
    // The installer's field checks 1 to 9, A, t, u, v and w accept every text.
    bool lenient_field_checks = false;
};

inline ContextSettings installer_settings() { return ContextSettings{false, true}; }

}  // namespace vrx
