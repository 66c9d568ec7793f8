/*
 * Turns the parsed mode into an exit status: the self-test and the permission check return
 * directly, and watching is handed to watch().
 */
#include "program.h"

#include "self_test.h"
#include "tap_rule.h"
#include "watcher.h"

namespace kavrel::keys {

int runProgram(const CommandLine& commandLine, Keyboard& keyboard, LineWriter& out) {
  switch (commandLine.mode) {
    case Mode::selfTest:
      return SelfTest<TapRule>(out).run();
    case Mode::check:
      // Only reports: --request has no effect here.
      out.emit(keyboard.preflightListenAccess() ? "allowed" : "not-allowed");
      // Zero for either answer; only the line tells them apart.
      return 0;
    case Mode::watch:
      break;
  }
  return watch(commandLine.watched, commandLine.request, keyboard, out);
}

}  // namespace kavrel::keys
