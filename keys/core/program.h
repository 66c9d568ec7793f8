// kavrel-keys from its parsed command line to its exit status.
#pragma once

#include "command_line.h"
#include "keyboard.h"
#include "line_writer.h"

namespace kavrel::keys {

// Runs the selected mode and answers the status the process must end with.
// In watching mode it returns only when the event loop stops or the tap
// cannot be installed.
int runProgram(const CommandLine& commandLine, Keyboard& keyboard, LineWriter& out);

}  // namespace kavrel::keys
