#include "input_adapter.h"

#include <gtest/gtest.h>

namespace kavrel::keys {
namespace {

TEST(InputAdapter, TheSessionChoosesUnlessTheEnvironmentForcesOne) {
  constexpr auto x11 = InputAdapter::x11, evdev = InputAdapter::evdev;
  struct Case {
    const char* forced;
    const char* wayland;
    const char* display;
    InputAdapter expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, ":0", x11},                // an X11 session
      {nullptr, "wayland-0", ":0", evdev},          // Wayland, with XWayland's display
      {nullptr, "wayland-0", nullptr, evdev},       // Wayland alone
      {nullptr, nullptr, nullptr, evdev},           // a console
      {nullptr, "", ":0", x11},                     // empty is unset
      {nullptr, nullptr, "", evdev},
      {"x11", "wayland-0", ":0", x11},              // forced either way
      {"x11", nullptr, nullptr, x11},
      {"evdev", nullptr, ":0", evdev},
      {"X11", nullptr, ":0", x11},                  // not a value it knows: the session chooses
      {"wayland", "wayland-0", ":0", evdev},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chooseInputAdapter(c.forced, c.wayland, c.display), c.expected)
        << (c.forced ? c.forced : "-") << " " << (c.wayland ? c.wayland : "-") << " " << (c.display ? c.display : "-");
}

}  // namespace
}  // namespace kavrel::keys
