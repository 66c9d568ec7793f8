/*
 * Answers questions about an input device from its descriptor alone: libevdev tells which codes
 * the device can report, and ioctls read the keys and lights as they are now, with nothing kept
 * between calls.
 */
#include "evdev_device_queries.h"

#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <sys/ioctl.h>

#include <ctime>

namespace kavrel::keys {

namespace {

class KernelDeviceQueries final : public DeviceQueries {
 public:
  std::optional<DeviceKind> kind(int fd) override {
    libevdev* device = nullptr;
    if (libevdev_new_from_fd(fd, &device) != 0) return std::nullopt;
    DeviceKind kind;
    // A keyboard has letters; power buttons, lid switches and the like,
    // which also report keys, have none.
    kind.keyboard = libevdev_has_event_code(device, EV_KEY, KEY_A) && libevdev_has_event_code(device, EV_KEY, KEY_Z);
    kind.pointer = libevdev_has_event_code(device, EV_KEY, BTN_LEFT);
    // Frees libevdev's own state only; the descriptor stays open and remains the caller's to
    // close.
    libevdev_free(device);
    return kind;
  }

  std::optional<DeviceSnapshot> snapshot(int fd) override {
    unsigned char keys[(evdevKeyCount + 7) / 8] = {};
    unsigned char leds[(LED_CNT + 7) / 8] = {};
    if (ioctl(fd, EVIOCGKEY(sizeof keys), keys) < 0) return std::nullopt;
    DeviceSnapshot snapshot;
    // One bit per key, lowest bit first: code 30 is bit 6 of byte 3.
    for (std::size_t code = 0; code < evdevKeyCount; ++code)
      if (keys[code / 8] & (1u << (code % 8))) snapshot.keysDown.set(code);
    // A failed light query still returns the keys, with the light taken as off.
    if (ioctl(fd, EVIOCGLED(sizeof leds), leds) >= 0) snapshot.capsLockLit = (leds[LED_CAPSL / 8] >> (LED_CAPSL % 8)) & 1;
    return snapshot;
  }

  void useMonotonicClock(int fd) override {
    int clock = CLOCK_MONOTONIC;
    ioctl(fd, EVIOCSCLOCKID, &clock);
  }
};

}  // namespace

std::unique_ptr<DeviceQueries> kernelDeviceQueries() { return std::make_unique<KernelDeviceQueries>(); }

}  // namespace kavrel::keys
