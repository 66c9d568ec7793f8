// The built-in acceptance run of the tap rule. It is generic over the rule so
// that a deliberately broken rule can be run through it and its report read.
#pragma once

#include <cstdint>
#include <string>

#include "line_writer.h"
#include "self_test_scenarios.h"
#include "watched_key.h"

namespace kavrel::keys {

template <class Rule>
class SelfTest {
 public:
  explicit SelfTest(LineWriter& out) : out_(out) {}

  // Runs every check for both keys, right Command first, writes a line for
  // each failed check and the summary, and answers the exit status.
  int run() {
    loneLeftHandTap(rightCommand);
    loneLeftHandTap(rightOption);
    for (const WatchedKey* key : {&rightCommand, &rightOption}) {
      for (const Scenario& scenario : scenarios) check(*key, scenario);
    }
    if (failures_ == 0) {
      out_.emit("self-test ok " + std::to_string(checks_) + "/" + std::to_string(checks_));
      return 0;
    }
    out_.emit("self-test failed " + std::to_string(failures_) + "/" + std::to_string(checks_));
    return 1;
  }

 private:
  // A tap of the twin must be reported for the twin only, as the live watcher
  // keeps one rule for each key of the pair.
  void loneLeftHandTap(const WatchedKey& key) {
    ++checks_;
    Rule rule(key.keyCode);
    Rule otherRule(key.otherKeyCode);
    std::int64_t taps = 0, otherTaps = 0;
    for (const auto& [keyDown, at] : {std::pair{true, 0.0}, std::pair{false, 0.1}}) {
      if (rule.flagsChanged(key.otherKeyCode, keyDown, false, at)) ++taps;
      if (otherRule.flagsChanged(key.otherKeyCode, keyDown, false, at)) ++otherTaps;
    }
    if (taps == 0 && otherTaps == 1) return;
    ++failures_;
    out_.emit("FAIL " + std::string(key.name) + " a lone left-hand tap: " + std::to_string(taps) +
              " taps, " + std::to_string(otherTaps) + " other taps");
  }

  void check(const WatchedKey& key, const Scenario& scenario) {
    ++checks_;
    const std::int64_t twin = key.keyCode == rightCommand.keyCode ? 55 : 58;
    Rule rule(key.keyCode);
    std::int64_t taps = 0;
    for (const ScriptedEvent& event : scenario.events) {
      bool tapped = false;
      switch (event.kind) {
        case ScriptedKind::down: tapped = rule.flagsChanged(key.keyCode, true, false, event.at); break;
        case ScriptedKind::chordDown: tapped = rule.flagsChanged(key.keyCode, true, true, event.at); break;
        case ScriptedKind::up: tapped = rule.flagsChanged(key.keyCode, false, false, event.at); break;
        case ScriptedKind::otherMod: tapped = rule.flagsChanged(leftShiftKeyCode, true, true, event.at); break;
        case ScriptedKind::otherSide:
        case ScriptedKind::otherSideUp: tapped = rule.flagsChanged(twin, false, false, event.at); break;
        case ScriptedKind::key: rule.otherInput(); break;
      }
      if (tapped) ++taps;
    }
    if (taps == scenario.expected) return;
    ++failures_;
    out_.emit("FAIL " + std::string(key.name) + " " + std::string(scenario.name) + ": " + std::to_string(taps) +
              " taps, expected " + std::to_string(scenario.expected));
  }

  LineWriter& out_;
  std::int64_t checks_ = 0;
  std::int64_t failures_ = 0;
};

}  // namespace kavrel::keys
