// Printer and serial ports whose output is piped into a host command.
#pragma once

#include <memory>
#include <string>

#include "platform/bios/port_targets.h"

namespace vrx::machine {

// How long a pipe port waits, and when a print job ends.
struct PipeTiming {
    int write_bound_ms = 2000;     // a byte the command does not take within this is a time-out
    int job_gap_ms = 10000;        // nothing sent for this long ends the job: the command sees its end
    int start_grace_ms = 50;       // a command that ends this soon after starting could not run
    int broken_hold_ms = 150;      // after a break the port stays not ready this long before a new try
};

// The command runs with /bin/sh -c, started on the first byte of a job, its
// standard input the pipe and its standard output and error /dev/null. On
// an empty command, nullptr and a one-line error.
std::unique_ptr<PrinterTarget> make_pipe_printer(const std::string& command, std::string& error);
std::unique_ptr<SerialTarget> make_pipe_serial(const std::string& command, std::string& error);
std::unique_ptr<PrinterTarget> make_pipe_printer(const std::string& command, const PipeTiming& timing,
                                                 std::string& error);
std::unique_ptr<SerialTarget> make_pipe_serial(const std::string& command, const PipeTiming& timing,
                                               std::string& error);

}  // namespace vrx::machine
