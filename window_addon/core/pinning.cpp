/*
 * Turns the bytes of a host's handle into a window and applies the pinned settings to it, working
 * only through the WindowSystem interface.
 */
#include "pinning.h"

#include <cstring>

namespace kavrel::window {

std::optional<NativeObject> handleAddress(const void* data, std::size_t length) {
  if (data == nullptr || length < sizeof(NativeObject)) return std::nullopt;
  NativeObject address = 0;
  // Copied rather than read through a cast pointer, as the buffer may not be aligned for an 8-byte
  // integer.
  std::memcpy(&address, data, sizeof address);
  if (address == 0) return std::nullopt;
  return address;
}

std::optional<Window> windowFromHandle(WindowSystem& windows, std::optional<NativeObject> address) {
  if (!address) return std::nullopt;
  if (windows.isWindow(*address)) return *address;
  if (windows.isView(*address)) return windows.windowOfView(*address);
  return std::nullopt;
}

void pin(WindowSystem& windows, Window window, bool raise, bool front) {
  windows.setCollectionBehavior(window, pinnedCollectionBehavior);
  windows.setHidesOnDeactivate(window, false);
  windows.setCanHide(window, false);
  if (windows.isPanel(window)) {
    windows.setFloatingPanel(window, true);
    windows.setBecomesKeyOnlyIfNeeded(window, false);
  }
  // Must follow setFloatingPanel: on X11 both change the same above state, so a lowered panel
  // would otherwise stay on top.
  windows.setLevel(window, raise ? raisedLevel : loweredLevel);
  if (front) windows.orderFrontRegardless(window);
}

}  // namespace kavrel::window
