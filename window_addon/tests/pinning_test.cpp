/*
 * Checks how a native handle's bytes become a window and which calls pinning that window makes, in
 * which order. FakeWindows stands in for the window system: number ranges decide what an object
 * is, and the setters write to a log that the tests compare as a whole, so a missing, extra or
 * reordered call fails.
 */
#include "pinning.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace kavrel::window {
namespace {

// Windows 1 to 9, panels 10 to 19, views 20 to 29 (inside window 1), 30 a view
// in no window; the rest name nothing. Every call is logged.
class FakeWindows final : public WindowSystem {
 public:
  std::vector<std::string> log;

  // Panels count as windows too, so 12 passes both this and isPanel.
  bool isWindow(NativeObject o) override { return o >= 1 && o < 20; }
  bool isView(NativeObject o) override { return o >= 20 && o <= 30; }
  bool isPanel(Window w) override { return w >= 10 && w < 20; }
  std::optional<Window> windowOfView(NativeObject v) override {
    if (v == 30) return std::nullopt;
    return 1;
  }
  void setCollectionBehavior(Window w, std::uint64_t b) override { note("behavior", w, b); }
  void setHidesOnDeactivate(Window w, bool v) override { note("hidesOnDeactivate", w, v); }
  void setCanHide(Window w, bool v) override { note("canHide", w, v); }
  void setFloatingPanel(Window w, bool v) override { note("floatingPanel", w, v); }
  void setBecomesKeyOnlyIfNeeded(Window w, bool v) override { note("becomesKeyOnlyIfNeeded", w, v); }
  void setLevel(Window w, std::int64_t l) override { note("level", w, l); }
  void orderFrontRegardless(Window w) override { note("orderFront", w, 1); }
  std::optional<WindowState> state(Window) override { return std::nullopt; }

 private:
  // Flags arrive here as 0 or 1, so setCanHide(3, false) logs "canHide 3 0". The queries above do
  // not come through here and leave no trace.
  void note(const std::string& what, Window w, std::int64_t value) {
    log.push_back(what + " " + std::to_string(w) + " " + std::to_string(value));
  }
};

TEST(Handle, TakesTheFirstEightBytesAndIgnoresTheRest) {
  const std::uint64_t id = 0x1234567;
  unsigned char sixteen[16] = {};
  std::memcpy(sixteen, &id, 8);
  // Filler that would change the address if anything past the eighth byte were read.
  std::memset(sixteen + 8, 0xAB, 8);
  const unsigned char zeros[8] = {};
  EXPECT_EQ(handleAddress(sixteen, 16), id);
  EXPECT_EQ(handleAddress(sixteen, 8), id);
  EXPECT_EQ(handleAddress(sixteen, 7), std::nullopt);
  EXPECT_EQ(handleAddress(zeros, 8), std::nullopt);
  EXPECT_EQ(handleAddress(nullptr, 8), std::nullopt);
}

TEST(Handle, ResolvesWindowsPanelsAndTheWindowsOfViews) {
  FakeWindows windows;
  const struct {
    std::optional<NativeObject> address;
    std::optional<Window> window;
  } cases[] = {{std::nullopt, std::nullopt}, {3, 3}, {12, 12}, {25, 1}, {30, std::nullopt}, {31, std::nullopt}};
  // 25 is a view and resolves to its window, 1; 30 is a view without a window, and 31 is neither
  // window nor view.
  for (const auto& c : cases) EXPECT_EQ(windowFromHandle(windows, c.address), c.window);
  // Resolving a handle must not change any window.
  EXPECT_TRUE(windows.log.empty());
}

TEST(Pin, RunsItsStepsInOrder) {
  using Log = std::vector<std::string>;
  // raise chooses between level 1000 and level 0 and leaves the other steps alone; front adds one
  // last call, after the level is set.
  const struct {
    const char* name;
    Window window;
    bool raise, front;
    Log log;
  } cases[] = {
      {"a window, defaults", 3, true, false,
       {"behavior 3 266577", "hidesOnDeactivate 3 0", "canHide 3 0", "level 3 1000"}},
      {"lowered is no undo", 3, false, false,
       {"behavior 3 266577", "hidesOnDeactivate 3 0", "canHide 3 0", "level 3 0"}},
      {"ordered front", 3, true, true,
       {"behavior 3 266577", "hidesOnDeactivate 3 0", "canHide 3 0", "level 3 1000", "orderFront 3 1"}},
      {"a panel: its settings before the level", 12, true, false,
       {"behavior 12 266577", "hidesOnDeactivate 12 0", "canHide 12 0", "floatingPanel 12 1",
        "becomesKeyOnlyIfNeeded 12 0", "level 12 1000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindows windows;
    pin(windows, c.window, c.raise, c.front);
    EXPECT_EQ(windows.log, c.log);
  }
}

}  // namespace
}  // namespace kavrel::window
