// The window seam on X11: windows are top-level client windows, views are
// the windows inside them, panels are utility windows. X11 keeps no record
// of the AppKit attributes, so each one set is also stored in a property of
// its own on the window, and read back from there.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "uncovered_area.h"
#include "window_system.h"

namespace kavrel::window {

class X11WindowSystem final : public WindowSystem {
 public:
  X11WindowSystem() = default;
  ~X11WindowSystem() override;
  X11WindowSystem(const X11WindowSystem&) = delete;
  X11WindowSystem& operator=(const X11WindowSystem&) = delete;

  void beginCall() override;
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
    wmState, netSupportingWmCheck, netSupported, netCurrentDesktop, netWmWindowType, netWmWindowTypeUtility,
    netWmState, netWmStateAbove, netWmStateSticky, netWmStateSkipTaskbar, netWmStateSkipPager, netWmStateHidden,
    netWmDesktop, netRestackWindow, netClientListStacking, netWmUserTime, netWmUserTimeWindow,
    kavrelLevel, kavrelCollectionBehavior, kavrelHidesOnDeactivate, kavrelCanHide, atomCount
  };

 private:
  // The attributes this system keeps on a window, in the order of `Facts::stored`.
  static constexpr Atom storedAtoms[] = {kavrelLevel, kavrelCollectionBehavior, kavrelHidesOnDeactivate,
                                         kavrelCanHide};

  // Everything one call of the host needs to know of a window, asked in one
  // round trip the first time the call names the window, and kept up to date
  // with what the call writes, so that only what changes is written.
  struct Facts {
    xcb_window_t window = XCB_NONE;
    bool exists = false;
    bool topLevel = false;
    bool overrideRedirect = false;
    std::uint8_t mapState = XCB_MAP_STATE_UNMAPPED;
    xcb_window_t parent = XCB_NONE;
    std::optional<std::uint32_t> wmState;  // WM_STATE's state: withdrawn 0, normal 1, iconic 3
    std::vector<std::uint32_t> netStates;
    std::optional<std::uint32_t> desktop;
    std::optional<std::uint32_t> stored[std::size(storedAtoms)];
    std::vector<std::uint32_t> types;
    std::vector<std::uint32_t> hints;
    std::optional<xcb_window_t> userTimeWindow;
    // Where it is, asked along with the rest for the first window a call
    // names, which inspect then needs no second round trip for.
    std::shared_ptr<xcb_get_geometry_reply_t> geometry;
    std::shared_ptr<xcb_translate_coordinates_reply_t> origin;
  };
  // The screen as the first window of a call found it.
  struct Screen {
    bool read = false;
    std::shared_ptr<xcb_get_geometry_reply_t> geometry;
    std::shared_ptr<xcb_query_tree_reply_t> stack;  // the root's children, bottom to top
    std::optional<std::uint32_t> currentDesktop;
  };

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
  xcb_get_property_cookie_t askProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
  std::vector<std::uint32_t> values32(xcb_get_property_cookie_t cookie, xcb_atom_t type);

  // The window's facts for this call; null when the display does not answer.
  Facts* facts(xcb_window_t window);
  bool windowManagerRunning();
  // Whether the window manager manages the window and shows it: it then
  // takes changes through its messages only. Any other window also gets the
  // property, which a window manager reads when it adopts the window.
  static bool managedAndShown(const Facts& facts);
  void storeCardinal(Facts& facts, std::size_t stored, std::uint32_t value);
  void changeState(Facts& facts, bool add, Atom first, Atom second = atomCount);
  void sendToRoot(xcb_window_t window, Atom message, std::array<std::uint32_t, 5> data);
  bool onCurrentDesktop(const Facts& facts, std::optional<std::uint32_t> current);
  std::vector<PixelRect> coversAbove(xcb_window_t frame, const xcb_query_tree_reply_t& stack);

  xcb_connection_t* connection_ = nullptr;
  bool unanswered_ = false;
  std::chrono::steady_clock::time_point deadline_{};
  xcb_window_t root_ = 0;
  std::array<xcb_atom_t, atomCount> atoms_{};
  std::deque<Facts> known_;  // this call's windows, where they stay put as more are added
  Screen screen_;             // this call's screen
};

}  // namespace kavrel::window
