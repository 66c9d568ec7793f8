#include <unistd.h>

#include <cerrno>
#include <thread>

#include "tap.h"

namespace kavrel::keys {

void startStandardInputReader() {
  // What the host writes is never read for meaning; only its end matters.
  // _exit ends the process at once from this thread, whatever the main
  // thread is doing, without running destructors under it.
  std::thread([] {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n > 0 || (n < 0 && errno == EINTR)) continue;
      _exit(0);
    }
  }).detach();
}

}  // namespace kavrel::keys
