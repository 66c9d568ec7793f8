// Pipes standing for input devices: what kind each is, by its name, the one
// thing a pipe cannot tell. For the evdev keyboard's tests and benchmark.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "evdev_device_queries.h"

namespace kavrel::keys {

class PipeDeviceQueries final : public DeviceQueries {
 public:
  std::map<std::string, DeviceKind> kinds;
  std::map<std::string, DeviceSnapshot> states;

  std::optional<DeviceKind> kind(int fd) override {
    const auto at = kinds.find(nameOf(fd));
    if (at == kinds.end()) return std::nullopt;
    return at->second;
  }
  std::optional<DeviceSnapshot> snapshot(int fd) override { return states[nameOf(fd)]; }
  void useMonotonicClock(int) override {}

 private:
  static std::string nameOf(int fd) {
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename().string();
  }
};

}  // namespace kavrel::keys
