// The real kavrel-keys binary as the host runs it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "child_process.h"

namespace {

using kavrel::testing::runToEnd;

// scripts/test runs these with DISPLAY naming a private Xvfb display.
std::string testDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr ? display : "";
}

TEST(KavrelKeysBinary, SelfTestIgnoresEveryOtherOption) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--self-test"}, {"--check", "--self-test"}, {"--self-test", "--key", "right-option"}}) {
    const auto run = runToEnd(KAVREL_KEYS, args, {{"DISPLAY", std::nullopt}});
    EXPECT_EQ(run.out, "self-test ok 22/22\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

TEST(KavrelKeysBinary, CheckWithoutADisplayIsNotAllowed) {
  for (const std::optional<std::string>& display : {std::optional<std::string>{}, std::optional<std::string>{":4999"}}) {
    const auto run = runToEnd(KAVREL_KEYS, {"--check", "--request"}, {{"DISPLAY", display}});
    EXPECT_EQ(run.out, "not-allowed\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

TEST(KavrelKeysBinary, CheckOnAnXInputDisplayIsAllowed) {
  ASSERT_NE(testDisplay(), "") << "needs the X display that scripts/test starts";
  const auto run = runToEnd(KAVREL_KEYS, {"--check"});
  EXPECT_EQ(run.out, "allowed\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
