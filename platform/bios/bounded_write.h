// One byte written to a host port's descriptor without ever waiting longer
// than its bound: a pipe, a named pipe or a line that does not take it in
// time is a time-out, one whose reader has gone is broken, and neither
// stops the program.
#pragma once

#include <cstdint>

namespace vrx::machine {

enum class BytePut { sent, timed_out, broken };

// fd must be non-blocking. The byte waits at most bound_ms for room; a
// write into a pipe whose reader has gone raises SIGPIPE, which would end
// the whole program: the signal is blocked around the write, and the one
// it raised is taken back before the mask is restored.
BytePut write_bounded(int fd, uint8_t byte, int bound_ms);

}  // namespace vrx::machine
