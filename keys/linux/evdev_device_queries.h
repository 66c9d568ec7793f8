// The questions only a real input device can answer, behind a seam, so that
// the evdev keyboard can be tried on pipes: what kind of device it is, and
// what its keys and Caps Lock's light are now.
#pragma once

#include <memory>
#include <optional>

#include "evdev_event_reader.h"

namespace kavrel::keys {

struct DeviceKind {
  bool keyboard = false;  // has the keys of a keyboard
  bool pointer = false;   // has a pointer's buttons
};

class DeviceQueries {
 public:
  virtual ~DeviceQueries() = default;
  // Nothing when `fd` is no input device.
  virtual std::optional<DeviceKind> kind(int fd) = 0;
  virtual std::optional<DeviceSnapshot> snapshot(int fd) = 0;
  // Event times from the monotonic clock, as every other time here.
  virtual void useMonotonicClock(int fd) = 0;
};

// The kernel's answers, through libevdev and the evdev ioctls.
std::unique_ptr<DeviceQueries> kernelDeviceQueries();

}  // namespace kavrel::keys
