// vrx-export's work: a picture (NAME.cgm) or a project's pictures
// (NAME.pro) drawn into a PDF, SVG or PNG file.
#pragma once

#include <string>
#include <vector>

namespace vrx::exporter {

// The command's words after its name (--help and --version are answered
// before): INPUT OUTPUT. The result is the exit status: 0 done, 1 an input
// that cannot be read or drawn or an output that cannot be written (one
// line on standard error, beginning with name), 2 words that are no
// command line of it. The output is written whole under its name or not
// at all; an earlier file of that name stays until the new one is complete.
int export_command(const std::string& name, const std::vector<std::string>& words);

}  // namespace vrx::exporter
