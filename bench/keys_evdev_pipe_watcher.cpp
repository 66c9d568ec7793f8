// kavrel-keys watching on the kernel's devices adapter, with the pipes of
// the directory given standing for devices (event0 a keyboard): the same
// program but for the question of what a device is, which a pipe cannot
// answer. For the benchmark only.
#include <unistd.h>

#include <string_view>
#include <vector>

#include "command_line.h"
#include "emit.h"
#include "evdev_keyboard.h"
#include "pipe_device_queries.h"
#include "program.h"
#include "standard_descriptors.h"

int main(int argc, char** argv) {
  using namespace kavrel::keys;
  if (argc < 2) return 2;
  makeStandardDescriptorsSafe();
  PipeDeviceQueries queries;
  queries.kinds["event0"] = DeviceKind{true, false};
  EvdevKeyboard keyboard(argv[1], queries);
  StandardOutput out;
  _exit(runProgram(parseCommandLine(std::vector<std::string_view>{}), keyboard, out));
}
