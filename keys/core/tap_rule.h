// The tap decision for one key: a short press and release of that key alone,
// with nothing else pressed, typed or clicked during it, and not too soon
// after the previous counted tap.
#pragma once

#include <cstdint>
#include <optional>

namespace kavrel::keys {

class TapRule {
 public:
  // Longest press, release time minus press time, that still counts (inclusive).
  static constexpr double maxHold = 0.45;
  // Shortest time from the last counted tap's release to a new one (inclusive).
  static constexpr double minGap = 0.3;
  // Both limits are met within a microsecond: far below any clock's
  // resolution, far above the rounding of times in seconds.
  static constexpr double timeTolerance = 1e-6;

  explicit constexpr TapRule(std::int64_t keyCode) : keyCode_(keyCode) {}

  // One change of the modifier flags, produced by `keyCode`. `keyDown` says
  // whether this rule's key is down after the change, `othersDown` whether
  // another modifier or the twin is held. True exactly when this call
  // completed a tap.
  bool flagsChanged(std::int64_t keyCode, bool keyDown, bool othersDown, double at);

  // A key was typed or a mouse button went down.
  void otherInput();

  std::int64_t keyCode() const { return keyCode_; }
  std::optional<double> downAt() const { return downAt_; }
  bool clean() const { return clean_; }
  double lastTap() const { return lastTap_; }

 private:
  std::int64_t keyCode_;
  // Invariant: clean_ is false whenever downAt_ is absent.
  std::optional<double> downAt_;
  bool clean_ = false;
  // Far enough in the past that the first tap always passes the gap test.
  double lastTap_ = -10;
};

}  // namespace kavrel::keys
