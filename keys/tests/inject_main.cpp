// x11-inject STEPS...: fakes key and button input on DISPLAY, for the demo.
// Steps as X11Injector::play reads them, e.g. x11-inject "+RWIN -RWIN w320".
#include <cstdio>
#include <exception>

#include "x11_injector.h"

int main(int argc, char** argv) {
  try {
    kavrel::keys::X11Injector injector;
    for (int i = 1; i < argc; ++i) injector.play(argv[i]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "x11-inject: %s\n", e.what());
    return 1;
  }
}
