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
#include "x11_injector.h"

using kavrel::keys::X11Injector;
using kavrel::testing::ChildProcess;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

// utime + stime in clock ticks.
long cpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), {});
  std::istringstream fields(all.substr(all.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) { stime = std::stol(field); break; }
  }
  return utime + stime;
}

std::string residentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return line.substr(6);
  return "?";
}

}  // namespace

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
