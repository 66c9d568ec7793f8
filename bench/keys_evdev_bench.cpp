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
#include "process_figures.h"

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

  std::vector<double> startups;
  for (int i = 0; i < 30; ++i) {
    const auto started = Clock::now();
    ChildProcess watcher(KAVREL_EVDEV_WATCHER, {directory});
    if (watcher.readLine(5s) != "ready") { std::puts("no ready line"); return 1; }
    startups.push_back(ms(Clock::now() - started));
    watcher.closeInput();
    watcher.wait(5s);
  }
  std::printf("start-up to \"ready\": median %.2f ms, p95 %.2f ms (30 runs)\n", percentile(startups, 0.5),
              percentile(startups, 0.95));

  ChildProcess watcher(KAVREL_EVDEV_WATCHER, {directory});
  watcher.readLine(5s);
  const long idleBefore = cpuTicks(watcher.pid());
  std::this_thread::sleep_for(3s);
  const long idleTicks = cpuTicks(watcher.pid()) - idleBefore;
  std::printf("idle for 3 s: %ld clock ticks of CPU (1 tick = %.0f ms)\n", idleTicks,
              1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK)));
  std::printf("resident memory after ready:%s\n", residentKiB(watcher.pid()).c_str());

  // Taps of the two keys alternate, so each key's taps stay 0.32 s apart.
  std::vector<double> latencies;
  const std::uint16_t keys[] = {KEY_RIGHTMETA, KEY_LEFTMETA};
  const char* lines[] = {"tap", "tap-other"};
  for (int i = 0; i < 200; ++i) {
    key(device, keys[i % 2], 1);
    std::this_thread::sleep_for(10ms);
    const auto released = Clock::now();
    key(device, keys[i % 2], 0);
    if (watcher.readLine(2s) != lines[i % 2]) { std::puts("a tap was missed"); return 1; }
    latencies.push_back(ms(Clock::now() - released));
    std::this_thread::sleep_for(160ms);
  }
  std::printf("key release to tap line: median %.3f ms, p95 %.3f ms, max %.3f ms (200 taps)\n",
              percentile(latencies, 0.5), percentile(latencies, 0.95), percentile(latencies, 1.0));
  std::printf("resident memory after 200 taps:%s\n", residentKiB(watcher.pid()).c_str());
  watcher.closeInput();
  const int status = watcher.wait(5s);
  ::close(device);
  std::filesystem::remove_all(directory);
  return status == 0 ? 0 : 1;
}
