// What pinning and inspection need from the platform's windows. A native
// object is named by the address (on X11: the id) that the host's handle
// holds; the window system says what kind of object it is.
#pragma once

#include <cstdint>
#include <optional>

namespace kavrel::window {

using NativeObject = std::uint64_t;  // never 0: a zero handle names nothing
using Window = std::uint64_t;

// A window's current values, read without adjustment.
struct WindowState {
  std::int64_t level;
  std::uint64_t collectionBehavior;
  bool hidesOnDeactivate;
  bool canHide;
  bool isVisible;             // ordered in on screen, even if covered
  std::uint64_t occlusionState;  // bit occlusionStateVisible: some part can be seen
};

inline constexpr std::uint64_t occlusionStateVisible = 2;

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // A call of the host begins: what was read of windows before may have
  // changed since.
  virtual void beginCall() {}

  // Kind tests: a panel is also a window; a view is any object inside a window.
  virtual bool isWindow(NativeObject object) = 0;
  virtual bool isView(NativeObject object) = 0;
  virtual bool isPanel(Window window) = 0;
  // The window that holds the view, if any.
  virtual std::optional<Window> windowOfView(NativeObject view) = 0;

  virtual void setCollectionBehavior(Window window, std::uint64_t behavior) = 0;
  virtual void setHidesOnDeactivate(Window window, bool hides) = 0;
  virtual void setCanHide(Window window, bool canHide) = 0;
  virtual void setFloatingPanel(Window panel, bool floating) = 0;
  virtual void setBecomesKeyOnlyIfNeeded(Window panel, bool onlyIfNeeded) = 0;
  virtual void setLevel(Window window, std::int64_t level) = 0;
  // Brings the window to the front of its level without activating anything.
  virtual void orderFrontRegardless(Window window) = 0;

  // Nothing when the window has gone.
  virtual std::optional<WindowState> state(Window window) = 0;
};

// The platform's window system, made on first use and kept for the life of
// the process. Its calls share one display connection and are not
// synchronised: whoever calls it holds the addon's one lock.
WindowSystem& windowSystem();

}  // namespace kavrel::window
