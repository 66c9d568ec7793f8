// The keyboard seam on the kernel's input devices: every keyboard and
// pointer in a directory (/dev/input), read as they come and go, in one poll
// loop on the main thread. It sees every key whatever the session (Wayland,
// X11, a console), and needs read access to the devices: that is this
// platform's permission.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "evdev_device_queries.h"
#include "evdev_event_reader.h"
#include "keyboard.h"
#include "raw_event_translator.h"
#include "tap.h"

namespace kavrel::keys {

class EvdevKeyboard final : public Keyboard {
 public:
  EvdevKeyboard(std::string directory, DeviceQueries& queries);
  ~EvdevKeyboard() override;
  EvdevKeyboard(const EvdevKeyboard&) = delete;
  EvdevKeyboard& operator=(const EvdevKeyboard&) = delete;

  // True when at least one keyboard in the directory can be read.
  bool preflightListenAccess() override;
  // Access is granted by the system (the input group, or a udev rule's ACL):
  // nobody can be asked from here.
  void requestListenAccess() override {}
  // Opens every keyboard and pointer and watches the directory for more;
  // null when no keyboard can be read.
  Tap* createTap(std::uint64_t eventMask, TapCallback callback, void* userData) override;
  void addToRunLoop(Tap*) override {}
  void enableTap(Tap* tap) override { tap->enabled = true; }
  void startInputReader() override { startStandardInputReader(); }
  // Devices come and go; the loop only ends if the directory cannot be
  // watched any more.
  void runLoop() override;

  // One turn of the loop, waiting up to `timeoutMs` (-1: for ever); false
  // when there is nothing left to wait on.
  bool runOnce(int timeoutMs);
  std::size_t deviceCount() const { return devices_.size(); }

 private:
  struct Device {
    std::string name;
    int fd = -1;
    bool keyboard = false;
    std::unique_ptr<EvdevEventReader> reader;
    std::vector<unsigned char> partial;  // the start of a record not yet whole
  };

  void scan();
  void open(const std::string& name);
  void close(const std::string& name);
  // False when the device has gone.
  bool read(Device& device);
  void watchDirectory();
  void directoryChanged();

  std::string directory_;
  DeviceQueries& queries_;
  int inotify_ = -1;
  std::vector<std::unique_ptr<Device>> devices_;
  RawEventTranslator translator_;
  Tap tap_;
};

}  // namespace kavrel::keys
