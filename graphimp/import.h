// graphimp's whole run: four questions on standard output and input (the
// table, a template, the destination, the graph's name), then one graph
// definition file, NAME.gdf, made from the table.
//
// Every fault of the answers, the template or the table is told on
// standard error after the program's name, with status 1, before the file
// is begun; a file the run replaces stays whole under its name until the
// new one takes it (platform/dos/whole_save.h), and stays as its backup,
// NAME.bgd, as after a save in Graphs.
#pragma once

#include <string_view>

#include "platform/standard_dialogue.h"

namespace vrx::graphimp {

// The DOS handles of the dialogue; the program uses the standard devices.
using machine::StandardHandles;

// Exit status: 0 after the file was written, 1 after a message. Each
// message begins with name; empty: "graphimp".
int run_import(machine::Machine& machine, StandardHandles handles = {}, std::string_view name = {});

// The program's body; it takes no arguments, and its messages begin with
// the name it was started by (argv[0]).
int graphimp_main(machine::Machine& machine, int argc, char** argv);

}  // namespace vrx::graphimp
