// The standard descriptors, made safe before the program opens anything.
#pragma once

namespace kavrel::keys {

// Opens /dev/null onto each of descriptors 0, 1 and 2 that is closed, so
// that nothing opened later (the X connection) takes their numbers: a closed
// standard input then reads as its end, a closed standard output swallows
// the lines. And a write to an output whose reader has gone fails instead
// of ending the process with a signal.
void makeStandardDescriptorsSafe();

}  // namespace kavrel::keys
