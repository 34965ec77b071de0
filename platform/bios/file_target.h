// Printer and serial ports whose output is appended to a host file.
#pragma once

#include <memory>
#include <string>

#include "platform/bios/port_targets.h"

namespace vrx::machine {

struct FileTiming {
    int write_bound_ms = 2000;  // a byte a named pipe or device does not take within this is a time-out
};

// Checks that the path can ever be written (it is no folder, its folder is
// there, it may be written); on failure nullptr and a one-line error naming
// the file. The file itself is opened (and made, if missing) by the first
// byte sent; a named pipe or a device already when the port's status is
// asked, which is how its readiness is told.
std::unique_ptr<PrinterTarget> make_file_printer(const std::string& path, std::string& error);
std::unique_ptr<SerialTarget> make_file_serial(const std::string& path, std::string& error);
std::unique_ptr<PrinterTarget> make_file_printer(const std::string& path, const FileTiming& timing,
                                                 std::string& error);
std::unique_ptr<SerialTarget> make_file_serial(const std::string& path, const FileTiming& timing,
                                               std::string& error);

}  // namespace vrx::machine
