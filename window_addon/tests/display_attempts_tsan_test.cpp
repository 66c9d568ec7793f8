// Connecting to a display that never answers, under ThreadSanitizer: a
// socket that takes the connection and never sends the server's greeting.
// The first call gives up after the patience, a second one while that
// attempt still hangs gives up at once without a new connection, and once
// the hung attempt has ended (the socket closed), the next call lets it go
// and connects again. Exits 0 when that is what happened; ThreadSanitizer
// ends it when the hung attempt is used after it was let go.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "x11_display.h"

namespace {

using namespace std::chrono_literals;
using kavrel::window::displayPatience;
using kavrel::window::openDisplay;

// A listening socket where clients look for display `number`.
int listenAsDisplay(int number, std::string& path) {
  mkdir("/tmp/.X11-unix", 01777);
  path = "/tmp/.X11-unix/X" + std::to_string(number);
  unlink(path.c_str());
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 4) != 0)
    return -1;
  return listener;
}

// The connection a client made, if one came within a second.
int acceptWithin(int listener) {
  for (int i = 0; i < 100; ++i) {
    const int client = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK);
    if (client >= 0) return client;
    std::this_thread::sleep_for(10ms);
  }
  return -1;
}

bool check(bool holds, const char* what) {
  if (!holds) std::fprintf(stderr, "failed: %s\n", what);
  return holds;
}

}  // namespace

int main() {
  const int number = 500 + getpid() % 400;
  setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
  std::string path;
  const int listener = listenAsDisplay(number, path);
  if (listener < 0) {
    std::perror("listen");
    return 2;
  }
  // Accepting without blocking, so that a missing connection shows.
  fcntl(listener, F_SETFL, O_NONBLOCK);

  bool passed = true;
  xcb_window_t root = 0;
  const auto start = std::chrono::steady_clock::now();
  passed &= check(openDisplay(root) == nullptr, "a display that never greets gives no connection");
  passed &= check(std::chrono::steady_clock::now() - start >= displayPatience, "the wait lasts the patience");
  const int hung = acceptWithin(listener);
  passed &= check(hung >= 0, "the first call connected to the socket");

  const auto again = std::chrono::steady_clock::now();
  passed &= check(openDisplay(root) == nullptr, "a call while the attempt hangs gives no connection");
  passed &= check(std::chrono::steady_clock::now() - again < displayPatience, "and gives up at once");
  passed &= check(accept4(listener, nullptr, nullptr, 0) < 0, "without a second connection");

  // The hung attempt ends with the socket's end; its thread lets go of it.
  close(hung);
  std::this_thread::sleep_for(300ms);
  passed &= check(openDisplay(root) == nullptr, "a display that never greets still gives no connection");
  const int second = acceptWithin(listener);
  passed &= check(second >= 0, "once the hung attempt ended, the next call connects anew");

  close(second);
  std::this_thread::sleep_for(300ms);
  close(listener);
  unlink(path.c_str());
  // The attempts' threads were let go, not joined: ending without the exit
  // handlers keeps the authority library's own cleanup from racing the
  // last of them in ThreadSanitizer's eyes.
  std::fflush(nullptr);
  std::_Exit(passed ? 0 : 1);
}
