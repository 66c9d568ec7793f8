// What kavrel-keys on the kernel's devices costs its host: time to "ready",
// latency from a key release written to a device to the "tap" line, CPU
// while idle, resident memory. A pipe stands for the keyboard, as these
// machines have no input devices; the program is kavrel-keys but for the
// question of what a device is. Prints figures only.
#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "watcher_figures.h"

using kavrel::testing::ChildProcess;
using namespace std::chrono_literals;

namespace {

// A record as the kernel writes it, stamped now on the monotonic clock.
void write(int device, std::uint16_t type, std::uint16_t code, std::int32_t value) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  input_event record{};
  record.input_event_sec = static_cast<decltype(record.input_event_sec)>(now.tv_sec);
  record.input_event_usec = static_cast<decltype(record.input_event_usec)>(now.tv_nsec / 1000);
  record.type = type;
  record.code = code;
  record.value = value;
  if (::write(device, &record, sizeof record) != static_cast<ssize_t>(sizeof record)) std::perror("write");
}

void key(int device, std::uint16_t code, std::int32_t value) {
  write(device, EV_KEY, code, value);
  write(device, EV_SYN, SYN_REPORT, 0);
}

}  // namespace

int main() {
  char pattern[] = "/tmp/kavrel-evdev-bench-XXXXXX";
  const std::string directory = ::mkdtemp(pattern);
  const std::string node = directory + "/event0";
  ::mkfifo(node.c_str(), 0600);
  const int device = ::open(node.c_str(), O_RDWR | O_NONBLOCK);

  if (!printStartUp(KAVREL_EVDEV_WATCHER, {directory})) { std::puts("no ready line"); return 1; }

  ChildProcess watcher(KAVREL_EVDEV_WATCHER, {directory});
  watcher.readLine(5s);
  printIdleCost(watcher.pid());

  const std::uint16_t keys[] = {KEY_RIGHTMETA, KEY_LEFTMETA};
  const bool tapped = printTapLatencies(
      watcher,
      [&](int which) {
        key(device, keys[which], 1);
        std::this_thread::sleep_for(10ms);
      },
      [&](int which) { key(device, keys[which], 0); });
  if (!tapped) { std::puts("a tap was missed"); return 1; }
  watcher.closeInput();
  const int status = watcher.wait(5s);
  ::close(device);
  std::filesystem::remove_all(directory);
  return status == 0 ? 0 : 1;
}
