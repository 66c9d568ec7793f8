#include "command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "keyboard.h"
#include "program.h"
#include "recording_writer.h"

namespace kavrel::keys {
namespace {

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
    std::string joined;
    for (auto a : c.args) joined += std::string(a) + " ";
    SCOPED_TRACE(joined);
    EXPECT_EQ(parsed.mode, c.mode);
    EXPECT_EQ(parsed.watched.name, c.key);
    EXPECT_EQ(parsed.request, c.request);
  }
}

// Counts what the program asks of the platform.
class CountingKeyboard final : public Keyboard {
 public:
  explicit CountingKeyboard(bool allowed) : allowed_(allowed) {}
  bool preflightListenAccess() override { ++preflights; return allowed_; }
  void requestListenAccess() override { ++requests; }
  int preflights = 0, requests = 0;

 private:
  bool allowed_;
};

TEST(CommandLine, CheckOnlyReportsAndNeverAsks) {
  for (const bool allowed : {true, false}) {
    const std::vector<std::string_view> args{"--check", "--request"};
    CountingKeyboard keyboard(allowed);
    RecordingWriter out;
    EXPECT_EQ(runProgram(parseCommandLine(args), keyboard, out), 0);
    EXPECT_EQ(out.lines, std::vector<std::string>{allowed ? "allowed" : "not-allowed"});
    EXPECT_EQ(keyboard.preflights, 1);
    EXPECT_EQ(keyboard.requests, 0);
  }
}

TEST(CommandLine, SelfTestNeedsNothingFromThePlatform) {
  const std::vector<std::string_view> args{"--check", "--self-test"};
  CountingKeyboard keyboard(false);
  RecordingWriter out;
  EXPECT_EQ(runProgram(parseCommandLine(args), keyboard, out), 0);
  EXPECT_EQ(out.lines, std::vector<std::string>{"self-test ok 22/22"});
  EXPECT_EQ(keyboard.preflights + keyboard.requests, 0);
}

}  // namespace
}  // namespace kavrel::keys
