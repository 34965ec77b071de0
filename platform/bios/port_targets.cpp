// Port targets from their configuration text, "KIND:ARGUMENT":
//
//   ""                  the port is absent
//   "file:/tmp/lpt1"    bytes appended to /tmp/lpt1 (created if missing)
//   "pipe:lp -d office" bytes piped into a command run by /bin/sh -c
//   "tty:/dev/ttyS0"    a host serial line, set from the BIOS parameter byte
//
// Each kind is one row of the table below, with its two factories.
#include <string>

#include "platform/bios/file_target.h"
#include "platform/bios/pipe_target.h"
#include "platform/bios/port_targets.h"
#include "platform/bios/tty_target.h"

namespace vrx::machine {

namespace {

struct TargetKind {
    std::string_view prefix;  // up to and including the colon
    std::unique_ptr<PrinterTarget> (*make_printer)(const std::string& argument, std::string& error);
    std::unique_ptr<SerialTarget> (*make_serial)(const std::string& argument, std::string& error);
};

constexpr TargetKind target_kinds[] = {
    {"file:", make_file_printer, make_file_serial},
    {"pipe:", make_pipe_printer, make_pipe_serial},
    {"tty:", make_tty_printer, make_tty_serial},
};

const TargetKind* find_kind(std::string_view setting, std::string& error) {
    for (const TargetKind& kind : target_kinds)
        if (setting.starts_with(kind.prefix)) return &kind;
    std::string known;
    for (const TargetKind& kind : target_kinds) known += (known.empty() ? "" : ", ") + std::string(kind.prefix);
    error = "unknown port target \"" + std::string(setting) + "\" (known: " + known + ")";
    return nullptr;
}

}  // namespace

std::unique_ptr<PrinterTarget> make_printer_target(std::string_view setting, std::string& error) {
    error.clear();
    if (setting.empty()) return nullptr;
    const TargetKind* kind = find_kind(setting, error);
    return kind ? kind->make_printer(std::string(setting.substr(kind->prefix.size())), error) : nullptr;
}

std::unique_ptr<SerialTarget> make_serial_target(std::string_view setting, std::string& error) {
    error.clear();
    if (setting.empty()) return nullptr;
    const TargetKind* kind = find_kind(setting, error);
    return kind ? kind->make_serial(std::string(setting.substr(kind->prefix.size())), error) : nullptr;
}

}  // namespace vrx::machine
