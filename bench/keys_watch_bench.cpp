// What the watching kavrel-keys costs its host: time to "ready", latency
// from a key release to the "tap" line, CPU while idle, resident memory.
// Needs DISPLAY (scripts/bench provides a private one). Prints figures only.
#include <cstdio>

#include "child_process.h"
#include "watcher_figures.h"
#include "x11_injector.h"

using kavrel::keys::X11Injector;
using kavrel::testing::ChildProcess;
using namespace std::chrono_literals;

int main() {
  if (!printStartUp(KAVREL_KEYS, {})) { std::puts("no ready line: is DISPLAY an X display?"); return 1; }

  X11Injector injector;
  ChildProcess watcher(KAVREL_KEYS, {});
  watcher.readLine(5s);
  printIdleCost(watcher.pid());

  const char* keys[] = {"RWIN", "LWIN"};
  const bool tapped = printTapLatencies(
      watcher,
      [&](int key) {
        injector.press(keys[key]);
        injector.sync();
      },
      [&](int key) {
        injector.release(keys[key]);
        injector.flush();
      });
  if (!tapped) { std::puts("a tap was missed"); return 1; }
  watcher.closeInput();
  return watcher.wait(5s) == 0 ? 0 : 1;
}
