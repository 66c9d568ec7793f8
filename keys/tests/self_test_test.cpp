/*
 * Runs the self-test against the real tap rule and against rules with one defect each, and
 * compares the printed lines and the exit status word for word. SelfTest takes the rule as a
 * template parameter, so BrokenRule can stand in for TapRule by offering the same calls. The real
 * rule must pass all checks, and each defect must fail exactly the listed ones.
 */
#include "self_test.h"

#include <gtest/gtest.h>

#include <functional>

#include "recording_writer.h"
#include "tap_rule.h"

namespace kavrel::keys {
namespace {

// Tap rules each missing one part of the real rule.
enum class Defect { neverTaps, noMinGap, noHoldLimit, alwaysClean, everyKeyIsItsOwn };

template <Defect defect>
class BrokenRule {
 public:
  explicit BrokenRule(std::int64_t keyCode) : keyCode_(keyCode) {}

  bool flagsChanged(std::int64_t keyCode, bool keyDown, bool othersDown, double at) {
    // With everyKeyIsItsOwn a foreign key falls through and is judged like the rule's own, so a
    // left-hand tap is counted for both sides.
    if (keyCode != keyCode_ && defect != Defect::everyKeyIsItsOwn) {
      if (defect != Defect::alwaysClean && held_) clean_ = false;
      return false;
    }
    if (keyDown) {
      held_ = true;
      downAt_ = at;
      // A press begun with another modifier down starts unclean and stays so until its release.
      clean_ = defect == Defect::alwaysClean || !othersDown;
      return false;
    }
    // held_ keeps a release without a press from counting. Both limits are inclusive, and each can
    // be switched off by its defect.
    const bool tap = defect != Defect::neverTaps && held_ && clean_ &&
                     (defect == Defect::noHoldLimit || at - downAt_ <= TapRule::maxHold) &&
                     (defect == Defect::noMinGap || at - lastTap_ >= TapRule::minGap);
    // Moved only by an accepted tap, so a rejected release does not lengthen the wait for the next
    // one.
    if (tap) lastTap_ = at;
    held_ = false;
    clean_ = false;
    return tap;
  }

  void otherInput() {
    if (defect != Defect::alwaysClean && held_) clean_ = false;
  }

 private:
  std::int64_t keyCode_;
  bool held_ = false;
  double downAt_ = 0;
  bool clean_ = false;
  // Far enough back for a first tap near time 0 to pass the gap test: a release at 0.1 is 10.1 s
  // after it.
  double lastTap_ = -10;
};

struct Report {
  std::vector<std::string> lines;
  int status;
};

template <class Rule>
Report reportOf() {
  RecordingWriter out;
  const int status = SelfTest<Rule>(out).run();
  return {out.lines, status};
}

TEST(SelfTest, TheRealRulePassesEveryCheck) {
  const Report report = reportOf<TapRule>();
  // The total is fixed here and in the summaries below, so adding or removing a self-test check
  // means changing them all.
  EXPECT_EQ(report.lines, std::vector<std::string>{"self-test ok 22/22"});
  EXPECT_EQ(report.status, 0);
}

TEST(SelfTest, ReportsEachBrokenRuleLineByLine) {
  const std::string spoiled = ": 1 taps, expected 0";
  const struct {
    const char* rule;
    std::function<Report()> run;
    // One line per failed check, in the order they run, then the summary, whose first number
    // equals the count of FAIL lines.
    std::vector<std::string> lines;
  } cases[] = {
      {"never taps",
       reportOf<BrokenRule<Defect::neverTaps>>,
       {"FAIL right-command a lone left-hand tap: 0 taps, 0 other taps",
        "FAIL right-option a lone left-hand tap: 0 taps, 0 other taps",
        "FAIL right-command a quick tap: 0 taps, expected 1",
        "FAIL right-command two taps 0.2 s apart count once: 0 taps, expected 1",
        "FAIL right-command two taps 0.6 s apart count twice: 0 taps, expected 2",
        "FAIL right-option a quick tap: 0 taps, expected 1",
        "FAIL right-option two taps 0.2 s apart count once: 0 taps, expected 1",
        "FAIL right-option two taps 0.6 s apart count twice: 0 taps, expected 2",
        "self-test failed 8/22"}},
      {"no minimum gap",
       reportOf<BrokenRule<Defect::noMinGap>>,
       {"FAIL right-command two taps 0.2 s apart count once: 2 taps, expected 1",
        "FAIL right-option two taps 0.2 s apart count once: 2 taps, expected 1", "self-test failed 2/22"}},
      {"no hold limit",
       reportOf<BrokenRule<Defect::noHoldLimit>>,
       {"FAIL right-command held too long is not a tap: 1 taps, expected 0",
        "FAIL right-option held too long is not a tap: 1 taps, expected 0", "self-test failed 2/22"}},
      {"always clean",
       reportOf<BrokenRule<Defect::alwaysClean>>,
       {"FAIL right-command a shortcut (\u2318C, Option+E) is not a tap" + spoiled,
        "FAIL right-command with another modifier already held is not a tap" + spoiled,
        "FAIL right-command Shift pressed during it is not a tap" + spoiled,
        "FAIL right-command a click while held is not a tap" + spoiled,
        "FAIL right-option a shortcut (\u2318C, Option+E) is not a tap" + spoiled,
        "FAIL right-option with another modifier already held is not a tap" + spoiled,
        "FAIL right-option Shift pressed during it is not a tap" + spoiled,
        "FAIL right-option a click while held is not a tap" + spoiled, "self-test failed 8/22"}},
      {"every key is its own",
       reportOf<BrokenRule<Defect::everyKeyIsItsOwn>>,
       {"FAIL right-command a lone left-hand tap: 1 taps, 1 other taps",
        "FAIL right-option a lone left-hand tap: 1 taps, 1 other taps", "self-test failed 2/22"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const Report report = c.run();
    EXPECT_EQ(report.lines, c.lines);
    // The status is 1 whether two checks fail or eight.
    EXPECT_EQ(report.status, 1);
  }
}

}  // namespace
}  // namespace kavrel::keys
