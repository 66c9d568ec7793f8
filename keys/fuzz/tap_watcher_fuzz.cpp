// Arbitrary event streams through the whole watching mode: whatever arrives,
// the watcher writes at most one line per event, "tap" only on a release of
// the watched key and "tap-other" only on a release of its twin, never two
// counted taps of one key closer than the minimum gap, and both rules keep
// their invariant after every step.
//
// Input: one byte choosing the key, then records of 9 bytes:
//   type   u8   0-6 pick from the types below, anything else is the type itself
//   key    i8   the key code
//   flags  u16  bit i sets flagBits[i]
//   clock  u8   0 forward, 1 backward, 2 jump to step << 32 ns, else forward
//   step   u32  microseconds (little-endian)
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_property.h"
#include "keyboard.h"
#include "line_writer.h"
#include "watcher.h"

using kavrel::requireProperty;

namespace {

using namespace kavrel::keys;

constexpr EventType eventTypes[] = {eventLeftMouseDown,         eventRightMouseDown, eventKeyDown,
                                    eventFlagsChanged,          eventOtherMouseDown, eventTapDisabledByTimeout,
                                    eventTapDisabledByUserInput};
// Side bits, the device-independent masks, and two bits that are no modifier.
constexpr EventFlags flagBits[16] = {0x01,    0x02,    0x04,    0x08,    0x10,     0x20,     0x40,     0x2000,
                                     0x10000, 0x20000, 0x40000, 0x80000, 0x100000, 0x800000, 0x200000, 0x400000};
constexpr std::size_t recordSize = 9;

// Plays the input as the platform's event loop and checks every step.
class FuzzKeyboard final : public Keyboard, public LineWriter {
 public:
  FuzzKeyboard(const WatchedKey& key, const std::uint8_t* records, std::size_t size)
      : key_(key), records_(records), size_(size) {}

  bool preflightListenAccess() override { return true; }
  void requestListenAccess() override {}
  Tap* createTap(std::uint64_t eventMask, TapCallback callback, void* userData) override {
    requireProperty(eventMask == watchedEventMask, "the tap asks for the watched events");
    callback_ = callback;
    watcher_ = static_cast<Watcher*>(userData);
    return reinterpret_cast<Tap*>(&tapToken_);
  }
  void addToRunLoop(Tap*) override {}
  void enableTap(Tap* tap) override {
    requireProperty(tap == reinterpret_cast<Tap*>(&tapToken_), "the tap enabled is the one made");
    ++enables_;
  }
  void startInputReader() override {}
  void emit(std::string_view text) override { lines_.emplace_back(text); }

  void runLoop() override {
    requireProperty(lines_.size() == 1 && lines_[0] == "ready", "\"ready\" alone before the first event");
    requireProperty(enables_ == 1, "the tap is enabled once at start");
    std::uint64_t now = 0;
    for (std::size_t at = 0; at + recordSize <= size_; at += recordSize) {
      const std::uint8_t* r = records_ + at;
      const EventType type = r[0] < std::size(eventTypes) ? eventTypes[r[0]] : r[0];
      const std::int64_t keyCode = static_cast<std::int8_t>(r[1]);
      const unsigned bits = r[2] | (r[3] << 8);
      EventFlags flags = 0;
      for (unsigned i = 0; i < 16; ++i)
        if (bits & (1u << i)) flags |= flagBits[i];
      std::uint32_t step = 0;
      std::memcpy(&step, r + 5, sizeof step);
      if (r[4] == 1)
        now -= std::uint64_t{step} * 1000;
      else if (r[4] == 2)
        now = std::uint64_t{step} << 32;
      else
        now += std::uint64_t{step} * 1000;
      deliver(type, {flags, keyCode, now});
    }
  }

 private:
  void deliver(EventType type, const KeyboardEvent& event) {
    const std::size_t linesBefore = lines_.size();
    const int enablesBefore = enables_;
    callback_(type, event, watcher_);

    const bool disabled = type == eventTapDisabledByTimeout || type == eventTapDisabledByUserInput;
    requireProperty(enables_ - enablesBefore == (disabled ? 1 : 0),
                    "the tap is enabled again after each disabled notice only");
    requireProperty(lines_.size() - linesBefore <= 1, "at most one line per event");
    for (const TapRule* rule : {&watcher_->rule, &watcher_->otherRule})
      requireProperty(!rule->clean() || rule->downAt().has_value(), "a clean press is always a press in progress");
    if (lines_.size() == linesBefore) return;

    const std::string& line = lines_.back();
    const bool own = line == "tap";
    requireProperty(own || line == "tap-other", "only \"tap\" and \"tap-other\" while watching");
    requireProperty(type == eventFlagsChanged, "a tap is counted on a modifier change");
    requireProperty(event.keyCode == (own ? key_.keyCode : key_.otherKeyCode), "a tap is counted on its own key");
    requireProperty((event.flags & (own ? key_.ownSide : key_.otherSide)) == 0, "a tap is counted on a release");
    const double at = static_cast<double>(event.timestamp) / 1e9;
    double& last = own ? lastTap_ : lastOtherTap_;
    requireProperty(!counted(own) || at - last >= TapRule::minGap, "counted taps of one key are the minimum gap apart");
    last = at;
    (own ? tapped_ : otherTapped_) = true;
  }

  bool counted(bool own) const { return own ? tapped_ : otherTapped_; }

  const WatchedKey& key_;
  const std::uint8_t* records_;
  std::size_t size_;
  int tapToken_ = 0;
  TapCallback callback_ = nullptr;
  Watcher* watcher_ = nullptr;
  int enables_ = 0;
  std::vector<std::string> lines_;
  bool tapped_ = false, otherTapped_ = false;
  double lastTap_ = 0, lastOtherTap_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const WatchedKey& key = (data[0] & 1) ? rightOption : rightCommand;
  FuzzKeyboard keyboard(key, data + 1, size - 1);
  requireProperty(watch(key, false, keyboard, keyboard) == 0, "watching ends with status 0 when the loop stops");
  return 0;
}
