// VRX_FAULTS: drive faults set from the environment, so a whole-program
// run (a key script) can reach every retry question.
//
//   VRX_FAULTS=A:not-ready;C:full-after=1000,close-error@3
//
// Items are separated by ';', each a drive letter, a colon and one or more
// faults separated by ',':
//   not-ready          every access to the drive: drive not ready
//   write-protected    every change on the drive: write protected
//   full-after=N       the disk is full once N more bytes are written
//   read-error-at=N    a read covering file offset N: read fault
//   write-error-at=N   a write covering file offset N: write fault
//   close-error        every close of a file: write fault
//   close-error@N      only the N-th close (from 1): write fault
//   clear-after=N      the drive's faults clear once met N times in all
//                      (critical errors raised, writes cut short)
// A drive may appear in several items; its faults add up.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/dos/drive_faults.h"

namespace vrx::machine {

using FaultList = std::vector<std::pair<char, DriveFaults>>;  // upper-case letter, faults

// The faults of the text, one entry per drive named, in order of first
// mention; a one-line error ("VRX_FAULTS: ...") when it is malformed.
std::string parse_faults(const std::string& text, FaultList& out);

}  // namespace vrx::machine
