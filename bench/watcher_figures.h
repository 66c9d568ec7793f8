// The figures both keyboard benchmarks print of a watching kavrel-keys,
// whichever adapter it listens through: start-up, idle cost, memory, and
// the latency from a key release to its tap line.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "process_figures.h"

// Start-up to "ready" over 30 runs of `program`; false when it never says so.
inline bool printStartUp(const std::string& program, const std::vector<std::string>& args) {
  using namespace std::chrono_literals;
  std::vector<double> startups;
  for (int i = 0; i < 30; ++i) {
    const auto started = Clock::now();
    kavrel::testing::ChildProcess watcher(program, args);
    if (watcher.readLine(5s) != "ready") return false;
    startups.push_back(ms(Clock::now() - started));
    watcher.closeInput();
    watcher.wait(5s);
  }
  std::printf("start-up to \"ready\": median %.2f ms, p95 %.2f ms (30 runs)\n", percentile(startups, 0.5),
              percentile(startups, 0.95));
  return true;
}

// CPU over 3 s of a watcher that has said "ready" and is left alone, and its memory.
inline void printIdleCost(pid_t watcher) {
  using namespace std::chrono_literals;
  const long idleBefore = cpuTicks(watcher);
  std::this_thread::sleep_for(3s);
  const long idleTicks = cpuTicks(watcher) - idleBefore;
  std::printf("idle for 3 s: %ld clock ticks of CPU (1 tick = %.0f ms)\n", idleTicks,
              1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK)));
  std::printf("resident memory after ready:%s\n", residentKiB(watcher).c_str());
}

// 200 taps, of the watched key (0) and its twin (1) in turn, so that each
// key's taps stay 0.32 s apart: from the moment `release` returns to the
// line. `press` holds the key down for the watcher. False when a tap is missed.
inline bool printTapLatencies(kavrel::testing::ChildProcess& watcher, const std::function<void(int)>& press,
                              const std::function<void(int)>& release) {
  using namespace std::chrono_literals;
  std::vector<double> latencies;
  const char* lines[] = {"tap", "tap-other"};
  for (int i = 0; i < 200; ++i) {
    press(i % 2);
    const auto released = Clock::now();
    release(i % 2);
    if (watcher.readLine(2s) != lines[i % 2]) return false;
    latencies.push_back(ms(Clock::now() - released));
    std::this_thread::sleep_for(160ms);
  }
  std::printf("key release to tap line: median %.3f ms, p95 %.3f ms, max %.3f ms (200 taps)\n",
              percentile(latencies, 0.5), percentile(latencies, 0.95), percentile(latencies, 1.0));
  std::printf("resident memory after 200 taps:%s\n", residentKiB(watcher.pid()).c_str());
  return true;
}
