#include "tap_rule.h"

namespace kavrel::keys {

bool TapRule::flagsChanged(std::int64_t keyCode, bool keyDown, bool othersDown, double at) {
  if (keyCode != keyCode_) {
    // Another modifier changed during the press: it is a chord, not a tap.
    if (downAt_) clean_ = false;
    return false;
  }
  if (keyDown) {
    // A second down while a press is in progress restarts the press and is
    // judged on its own.
    downAt_ = at;
    clean_ = !othersDown;
    return false;
  }
  // Differences are taken first; a NaN difference fails both comparisons.
  // Times far from zero (a clock's seconds since boot) differ by a little
  // more or less than the durations between them: the limits hold within a
  // tolerance far below the clocks' millisecond.
  const bool tap = downAt_ && clean_ && (at - *downAt_) <= maxHold + timeTolerance &&
                   (at - lastTap_) >= minGap - timeTolerance;
  // A release that fails any test leaves lastTap where it was, so the gap is
  // always measured from the last counted tap.
  if (tap) lastTap_ = at;
  downAt_.reset();
  clean_ = false;
  return tap;
}

void TapRule::otherInput() {
  if (downAt_) clean_ = false;
}

}  // namespace kavrel::keys
