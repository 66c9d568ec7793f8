/*
 * Checks how argument strings become a mode, a watched key and a request flag, and what a run with
 * them does. The first test compares the parsed values alone; the others pass them to runProgram
 * with one ScriptedKeyboard filling both remaining parameters. Answers and deliveries are scripted
 * before the run, and the object's log or lines are compared after it.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "keyboard.h"
#include "program.h"
#include "scripted_keyboard.h"

namespace kavrel::keys {
namespace {

// Self-test beats check. The word after the first --key is taken as its value even when it is
// itself an option, and that option still counts: --key --request right-option sets request and
// leaves the key at right-command.
TEST(CommandLine, ChoosesModeKeyAndRequestFromWholeArguments) {
  const struct {
    std::vector<std::string_view> args;
    Mode mode;
    std::string_view key;
    bool request;
  } cases[] = {
      {{}, Mode::watch, "right-command", false},
      {{"--check", "--self-test"}, Mode::selfTest, "right-command", false},
      {{"--self-test", "--key", "right-option"}, Mode::selfTest, "right-option", false},
      {{"--check", "--request"}, Mode::check, "right-command", true},
      {{"--key", "--check"}, Mode::check, "right-command", false},
      {{"--key", "right-option"}, Mode::watch, "right-option", false},
      {{"--key", "right-command"}, Mode::watch, "right-command", false},
      {{"--key", "RIGHT-OPTION"}, Mode::watch, "right-command", false},
      {{"--key=right-option"}, Mode::watch, "right-command", false},
      {{"right-option", "--key"}, Mode::watch, "right-command", false},
      {{"--key", "right-command", "--key", "right-option"}, Mode::watch, "right-command", false},
      {{"--key", "--request", "right-option"}, Mode::watch, "right-command", true},
      {{"--request", "--key", "right-option"}, Mode::watch, "right-option", true},
      {{"stray", "--Check", "--self-test=1", "-request"}, Mode::watch, "right-command", false},
      {{"--check", "--check"}, Mode::check, "right-command", false},
  };
  for (const auto& c : cases) {
    const CommandLine parsed = parseCommandLine(c.args);
    // The rows carry no label, so a failure is traced by its arguments.
    std::string joined;
    for (auto a : c.args) joined += std::string(a) + " ";
    SCOPED_TRACE(joined);
    EXPECT_EQ(parsed.mode, c.mode);
    EXPECT_EQ(parsed.watched.name, c.key);
    EXPECT_EQ(parsed.request, c.request);
  }
}

TEST(CommandLine, CheckOnlyReportsAndNeverAsks) {
  for (const bool allowed : {true, false}) {
    const std::vector<std::string_view> args{"--check", "--request"};
    ScriptedKeyboard keyboard;
    keyboard.preflightAnswers = {allowed};
    EXPECT_EQ(runProgram(parseCommandLine(args), keyboard, keyboard), 0);
    // The whole log is compared, so a "request" entry would fail here. Being not allowed shows in
    // the emitted line, while the status stays 0.
    EXPECT_EQ(keyboard.log, (std::vector<std::string>{"preflight", allowed ? "emit allowed" : "emit not-allowed"}));
  }
}

TEST(CommandLine, SelfTestNeedsNothingFromThePlatform) {
  const std::vector<std::string_view> args{"--check", "--self-test"};
  ScriptedKeyboard keyboard;
  EXPECT_EQ(runProgram(parseCommandLine(args), keyboard, keyboard), 0);
  EXPECT_EQ(keyboard.log, std::vector<std::string>{"emit self-test ok 22/22"});
}

TEST(CommandLine, WatchesTheChosenKeyAfterAskingWhenRequested) {
  const std::vector<std::string_view> args{"--key", "right-option", "--request"};
  ScriptedKeyboard keyboard;
  // The refusal comes first so that the program has a reason to ask; the second answer lets it go
  // on to watch.
  keyboard.preflightAnswers = {false, true};
  keyboard.deliveries = {{eventFlagsChanged, 0x80040, 61, 0}, {eventFlagsChanged, 0, 61, 100}};
  EXPECT_EQ(runProgram(parseCommandLine(args), keyboard, keyboard), 0);
  EXPECT_EQ(keyboard.lines, (std::vector<std::string>{"ready", "tap"}));
  EXPECT_EQ(keyboard.log[1], "request");
}

}  // namespace
}  // namespace kavrel::keys
