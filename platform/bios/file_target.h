// Printer and serial ports whose output is appended to a host file.
#pragma once

#include <memory>
#include <string>

#include "platform/bios/port_targets.h"

namespace vrx::machine {

// Opens (creating it if need be) the file for appending; on failure nullptr
// and a one-line error naming the file.
std::unique_ptr<PrinterTarget> make_file_printer(const std::string& path, std::string& error);
std::unique_ptr<SerialTarget> make_file_serial(const std::string& path, std::string& error);

}  // namespace vrx::machine
