/*
 * Plays short input sequences through TapRule and compares its answer and its whole visible state
 * after every step. The sequences are rows of a table; apply turns a row's input into the matching
 * call, and one test walks the table with a fresh rule for each case. Times are in seconds and are
 * compared exactly, so the rule has to store the times it is given unchanged.
 */
#include "tap_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace kavrel::keys {
namespace {

constexpr std::int64_t ownKey = 54;
constexpr std::int64_t shiftKey = 56;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// down and chordDown both press the rule's own key; chordDown also reports another modifier held.
// foreignKey is a different modifier changing, and other is input that goes through otherInput.
enum class Input { down, chordDown, up, foreignKey, other };

struct Step {
  Input input;
  double at;
  bool tapped;                   // what flagsChanged answers (false for other input)
  std::optional<double> downAt;  // state afterwards
  bool clean;
  // Stays at -10 until a tap is accepted, then holds the time of that release.
  double lastTap;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

// otherInput returns nothing, so its steps answer false and must have false in the tapped column.
bool apply(TapRule& rule, const Step& step) {
  switch (step.input) {
    case Input::down: return rule.flagsChanged(ownKey, true, false, step.at);
    case Input::chordDown: return rule.flagsChanged(ownKey, true, true, step.at);
    case Input::up: return rule.flagsChanged(ownKey, false, false, step.at);
    case Input::foreignKey: return rule.flagsChanged(shiftKey, true, true, step.at);
    case Input::other: rule.otherInput(); return false;
  }
  return false;
}

using enum Input;
// Stands in the downAt column for no press in progress.
constexpr auto idle = std::nullopt;

// A server time in milliseconds, as the X11 adapter hands it on (whole
// nanoseconds) and the watcher turns it into seconds.
double serverTime(std::uint64_t ms) { return static_cast<double>(ms * 1'000'000u) / 1e9; }

// The gap runs from release to release: 0.08 to 0.28 is 0.2 s, too short, though 0 to 0.3 passes.
// A rejected release leaves lastTap alone, so after 1.0 and a rejected 1.2, 1.4 counts with a gap
// of 0.4. A second down restarts the hold: down at 0.3 and up at 0.7 is 0.4 s, not 0.7. Near 2532
// s doubles lie about 4.5e-13 apart, so a difference meant as 0.45 can miss it by a hair, and the
// rule must still accept it.
const std::vector<Case> cases = {
    {"an up with no down", {{up, 1, false, idle, false, -10}}},
    {"other input and foreign keys while idle change nothing",
     {{other, 0, false, idle, false, -10},
      {foreignKey, 0.05, false, idle, false, -10},
      {down, 0.1, false, 0.1, true, -10},
      {up, 0.2, true, idle, false, 0.2}}},
    {"a hold of exactly 0.45 s counts",
     {{down, 0, false, 0.0, true, -10}, {up, 0.45, true, idle, false, 0.45}}},
    {"a hold of 0.46 s does not",
     {{down, 0, false, 0.0, true, -10}, {up, 0.46, false, idle, false, -10}}},
    {"a fresh rule's first tap passes the gap test from -9.7 on",
     {{down, -9.8, false, -9.8, true, -10}, {up, -9.7, true, idle, false, -9.7}}},
    {"but not before it",
     {{down, -9.8, false, -9.8, true, -10}, {up, -9.71, false, idle, false, -10}}},
    {"releases 0.2 s apart count once",
     {{down, 0, false, 0.0, true, -10},
      {up, 0.08, true, idle, false, 0.08},
      {down, 0.2, false, 0.2, true, 0.08},
      {up, 0.28, false, idle, false, 0.08}}},
    {"releases exactly 0.3 s apart count twice",
     {{down, -0.1, false, -0.1, true, -10},
      {up, 0, true, idle, false, 0},
      {down, 0.2, false, 0.2, true, 0},
      {up, 0.3, true, idle, false, 0.3}}},
    {"releases 0.6 s apart count twice",
     {{down, 0, false, 0.0, true, -10},
      {up, 0.08, true, idle, false, 0.08},
      {down, 0.6, false, 0.6, true, 0.08},
      {up, 0.68, true, idle, false, 0.68}}},
    {"a rejected tap does not move the last tap",
     {{down, 0.9, false, 0.9, true, -10},
      {up, 1.0, true, idle, false, 1.0},
      {down, 1.1, false, 1.1, true, 1.0},
      {up, 1.2, false, idle, false, 1.0},
      {down, 1.3, false, 1.3, true, 1.0},
      {up, 1.4, true, idle, false, 1.4}}},
    {"another modifier changing spoils the press, the next is judged afresh",
     {{down, 0, false, 0.0, true, -10},
      {foreignKey, 0.05, false, 0.0, false, -10},
      {up, 0.1, false, idle, false, -10},
      {down, 0.5, false, 0.5, true, -10},
      {up, 0.6, true, idle, false, 0.6}}},
    {"other input spoils the press",
     {{down, 0, false, 0.0, true, -10},
      {other, 0.05, false, 0.0, false, -10},
      {other, 0.06, false, 0.0, false, -10},
      {up, 0.1, false, idle, false, -10}}},
    {"a press begun with another modifier held is never a tap",
     {{chordDown, 0, false, 0.0, false, -10}, {up, 0.1, false, idle, false, -10}}},
    {"a second down restarts the press and takes clean from itself",
     {{chordDown, 0, false, 0.0, false, -10},
      {down, 0.3, false, 0.3, true, -10},
      {up, 0.7, true, idle, false, 0.7}}},
    {"a second down with another modifier held makes a clean press unclean",
     {{down, 0, false, 0.0, true, -10},
      {chordDown, 0.1, false, 0.1, false, -10},
      {up, 0.2, false, idle, false, -10}}},
    {"a hold of exactly 0.450 s counts at server times far from zero",
     {{down, serverTime(2532638), false, serverTime(2532638), true, -10},
      {up, serverTime(2533088), true, idle, false, serverTime(2533088)}}},
    {"a hold of 0.451 s does not",
     {{down, serverTime(2532638), false, serverTime(2532638), true, -10},
      {up, serverTime(2533089), false, idle, false, -10}}},
    {"releases exactly 0.300 s apart count twice at server times far from zero",
     {{down, serverTime(2531907), false, serverTime(2531907), true, -10},
      {up, serverTime(2532007), true, idle, false, serverTime(2532007)},
      {down, serverTime(2532207), false, serverTime(2532207), true, serverTime(2532007)},
      {up, serverTime(2532307), true, idle, false, serverTime(2532307)}}},
    {"releases 0.299 s apart count once",
     {{down, serverTime(2531907), false, serverTime(2531907), true, -10},
      {up, serverTime(2532007), true, idle, false, serverTime(2532007)},
      {down, serverTime(2532206), false, serverTime(2532206), true, serverTime(2532007)},
      {up, serverTime(2532306), false, idle, false, serverTime(2532007)}}},
    {"a time that is not a number fails both time tests",
     {{down, 0, false, 0.0, true, -10},
      {up, nan, false, idle, false, -10},
      {down, nan, false, nan, true, -10},
      {up, 0.1, false, idle, false, -10}}},
};

TEST(TapRule, StartsIdleWithLastTapFarInThePast) {
  const TapRule rule(ownKey);
  EXPECT_EQ(rule.keyCode(), ownKey);
  EXPECT_FALSE(rule.downAt());
  EXPECT_FALSE(rule.clean());
  EXPECT_EQ(rule.lastTap(), -10);
}

TEST(TapRule, FollowsItsTransitionsAndKeepsItsInvariant) {
  for (const Case& c : cases) {
    // The steps of one case share this rule, since each expected state follows from the steps
    // before it.
    TapRule rule(ownKey);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE(::testing::Message() << c.name << ", step " << i + 1);
      // Must come first: the checks below read the state this call leaves behind.
      EXPECT_EQ(apply(rule, step), step.tapped);
      // Stops the test on a mismatch, because the lines below dereference both values.
      ASSERT_EQ(rule.downAt().has_value(), step.downAt.has_value());
      if (step.downAt) {
        // NaN is unequal even to itself, so EXPECT_EQ would fail on a press that rightly stored
        // it.
        if (std::isnan(*step.downAt)) EXPECT_TRUE(std::isnan(*rule.downAt()));
        else EXPECT_EQ(*rule.downAt(), *step.downAt);
      }
      EXPECT_EQ(rule.clean(), step.clean);
      EXPECT_EQ(rule.lastTap(), step.lastTap);
      // Checked apart from the table, so a row that wrongly expected clean while idle would fail
      // here even if the rule agreed with it.
      EXPECT_TRUE(rule.downAt() || !rule.clean()) << "clean without a press in progress";
      EXPECT_EQ(rule.keyCode(), ownKey);
    }
  }
}

}  // namespace
}  // namespace kavrel::keys
