// kavrel-keys: watches the keyboard for a lone tap of one right-hand
// modifier key.
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "emit.h"
#include "evdev_keyboard.h"
#include "input_adapter.h"
#include "program.h"
#include "standard_descriptors.h"
#include "x11_keyboard.h"

int main(int argc, char** argv) {
  using namespace kavrel::keys;
  makeStandardDescriptorsSafe();
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine commandLine = parseCommandLine(args);
  StandardOutput out;
  int status = 0;
  if (chooseInputAdapter(std::getenv("KAVREL_KEYS_INPUT"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY")) ==
      InputAdapter::x11) {
    X11Keyboard keyboard;
    status = runProgram(commandLine, keyboard, out);
  } else {
    const std::unique_ptr<DeviceQueries> queries = kernelDeviceQueries();
    EvdevKeyboard keyboard("/dev/input", *queries);
    status = runProgram(commandLine, keyboard, out);
  }
  // Nothing is buffered, so nothing needs flushing; ending without static
  // destructors keeps the exit the same from every thread.
  _exit(status);
}
