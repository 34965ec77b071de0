// The import programs' whole run: the dialogue on standard output and input,
// then one word definition file per page of the text.
//
// Limits this implementation enforces, each refused with a message on
// standard error and status 1 before any output file is created:
// - an answer longer than its buffer (text file 49, template 45,
//   destination 48, marker 49 characters); the prefix is cut to 5;
// - an output path longer than 49 characters;
// - a template with fewer than 55 lines, or with a line of more than 131
//   characters among them (it would shift the general information).
// A write that fails (a full disk) ends the run with a message and status 1,
// and leaves every page file on disk complete. A page that replaces a chart
// is written under a temporary name that takes the chart's name only once
// it is whole (platform/dos/whole_save.h), so the chart stays as it was
// after any failure or stop, and stays as its backup, NAME.bwd, once
// replaced. A page of a new name is written under its name and deleted
// when a write fails.
#pragma once

#include <string_view>

#include "platform/standard_dialogue.h"
#include "wordimp/variant.h"

namespace vrx::wordimp {

// The DOS handles of the dialogue; the programs use the standard devices.
using machine::StandardHandles;

// Exit status: 0 after a complete import, 1 after an error message. Each
// message begins with name; empty, the variant's own ("wordimp").
int run_import(machine::Machine& machine, Variant variant, StandardHandles handles = {},
               std::string_view name = {});

// The programs' body; they take no arguments, and their messages begin
// with the name they were started by (argv[0]).
int wordimp_main(machine::Machine& machine, int argc, char** argv, Variant variant);

}  // namespace vrx::wordimp
