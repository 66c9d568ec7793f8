// The window seam on X11: windows are top-level client windows, views are
// the windows inside them, panels are utility windows. X11 keeps no record
// of the AppKit attributes, so each one set is also stored in a property of
// its own on the window, and read back from there.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "window_system.h"

namespace kavrel::window {

class X11WindowSystem final : public WindowSystem {
 public:
  X11WindowSystem() = default;
  ~X11WindowSystem() override;
  X11WindowSystem(const X11WindowSystem&) = delete;
  X11WindowSystem& operator=(const X11WindowSystem&) = delete;

  bool isWindow(NativeObject object) override;
  bool isView(NativeObject object) override;
  bool isPanel(Window window) override;
  std::optional<Window> windowOfView(NativeObject view) override;
  void setCollectionBehavior(Window window, std::uint64_t behavior) override;
  void setHidesOnDeactivate(Window window, bool hides) override;
  void setCanHide(Window window, bool canHide) override;
  void setFloatingPanel(Window panel, bool floating) override;
  void setBecomesKeyOnlyIfNeeded(Window panel, bool onlyIfNeeded) override;
  void setLevel(Window window, std::int64_t level) override;
  void orderFrontRegardless(Window window) override;
  std::optional<WindowState> state(Window window) override;

  enum Atom : std::size_t {
    wmState, netSupportingWmCheck, netWmWindowType, netWmWindowTypeUtility, netWmState, netWmStateAbove,
    netWmStateSticky, netWmStateSkipTaskbar, netWmStateSkipPager, netWmDesktop, netRestackWindow, netWmUserTime,
    kavrelLevel, kavrelCollectionBehavior, kavrelHidesOnDeactivate, kavrelCanHide, atomCount
  };

 private:
  // The connection, opened on first use and again after it broke or stopped
  // answering; null without a display. Each call of the seam starts here,
  // which gives it its own time to get its replies in.
  xcb_connection_t* connection();
  struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
  };
  template <class T>
  using Reply = std::unique_ptr<T, FreeDeleter>;
  // The reply to a request sent before, null for an error (dropped), or for
  // every request once one reply was late.
  template <class T, class Cookie>
  Reply<T> await(Cookie cookie);
  struct Placement {
    bool exists = false;
    bool topLevel = false;
    xcb_window_t parent = XCB_NONE;
  };
  Placement placement(xcb_window_t window);
  // Requests are sent first and their replies taken after, so that several
  // cost one round trip.
  xcb_get_property_cookie_t askProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
  std::vector<std::uint32_t> values32(xcb_get_property_cookie_t cookie, xcb_atom_t type);
  xcb_get_property_cookie_t askManaged(xcb_window_t window);
  bool managedFrom(xcb_get_property_cookie_t cookie);
  bool windowManagerRunning();
  std::optional<xcb_window_t> parentOf(xcb_window_t window);
  std::vector<std::uint32_t> cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
  void storeCardinal(xcb_window_t window, Atom property, std::uint32_t value);
  void changeState(xcb_window_t window, bool add, Atom first, Atom second = atomCount);
  void sendToRoot(xcb_window_t window, Atom message, std::array<std::uint32_t, 5> data);
  bool occlusionVisible(xcb_window_t window);

  xcb_connection_t* connection_ = nullptr;
  bool unanswered_ = false;
  std::chrono::steady_clock::time_point deadline_{};
  xcb_window_t root_ = 0;
  std::array<xcb_atom_t, atomCount> atoms_{};
};

}  // namespace kavrel::window
