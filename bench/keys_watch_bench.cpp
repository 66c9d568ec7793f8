// What the watching kavrel-keys costs its host: time to "ready", latency
// from a key release to the "tap" line, CPU while idle, resident memory.
// Needs DISPLAY (scripts/bench provides a private one). Prints figures only.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "process_figures.h"
#include "x11_injector.h"

using kavrel::keys::X11Injector;
using kavrel::testing::ChildProcess;
using namespace std::chrono_literals;

int main() {
  std::vector<double> startups;
  for (int i = 0; i < 30; ++i) {
    const auto started = Clock::now();
    ChildProcess watcher(KAVREL_KEYS, {});
    if (watcher.readLine(5s) != "ready") { std::puts("no ready line: is DISPLAY an X display?"); return 1; }
    startups.push_back(ms(Clock::now() - started));
    watcher.closeInput();
    watcher.wait(5s);
  }
  std::printf("start-up to \"ready\": median %.2f ms, p95 %.2f ms (30 runs)\n", percentile(startups, 0.5),
              percentile(startups, 0.95));

  X11Injector injector;
  ChildProcess watcher(KAVREL_KEYS, {});
  watcher.readLine(5s);

  const long idleBefore = cpuTicks(watcher.pid());
  std::this_thread::sleep_for(3s);
  const long idleTicks = cpuTicks(watcher.pid()) - idleBefore;
  std::printf("idle for 3 s: %ld clock ticks of CPU (1 tick = %.0f ms)\n", idleTicks, 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK)));
  std::printf("resident memory after ready:%s\n", residentKiB(watcher.pid()).c_str());

  // Taps of the two keys alternate, so each key's taps stay 0.32 s apart.
  std::vector<double> latencies;
  const char* keys[] = {"RWIN", "LWIN"};
  const char* lines[] = {"tap", "tap-other"};
  for (int i = 0; i < 200; ++i) {
    injector.press(keys[i % 2]);
    injector.sync();
    const auto released = Clock::now();
    injector.release(keys[i % 2]);
    injector.flush();
    if (watcher.readLine(2s) != lines[i % 2]) { std::puts("a tap was missed"); return 1; }
    latencies.push_back(ms(Clock::now() - released));
    std::this_thread::sleep_for(160ms);
  }
  std::printf("key release to tap line: median %.3f ms, p95 %.3f ms, max %.3f ms (200 taps)\n",
              percentile(latencies, 0.5), percentile(latencies, 0.95), percentile(latencies, 1.0));
  std::printf("resident memory after 200 taps:%s\n", residentKiB(watcher.pid()).c_str());
  watcher.closeInput();
  return watcher.wait(5s) == 0 ? 0 : 1;
}
