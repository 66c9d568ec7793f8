// The evdev keyboard on pipes standing for devices, in a temporary directory
// standing for /dev/input, with the watcher on top: what the kernel's
// records make of taps, and devices that come and go while watching.
#include "evdev_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "line_writer.h"
#include "pipe_device_queries.h"
#include "watched_key.h"
#include "watcher.h"

namespace kavrel::keys {
namespace {

using PipeQueries = PipeDeviceQueries;

struct Lines final : LineWriter {
  std::vector<std::string> lines;
  void emit(std::string_view text) override { lines.emplace_back(text); }
};

// A directory of pipes, each kept open for writing by the test.
class Devices {
 public:
  Devices() {
    char pattern[] = "/tmp/kavrel-input-XXXXXX";
    directory = ::mkdtemp(pattern);
  }
  ~Devices() {
    for (const auto& [name, fd] : writers_) ::close(fd);
    std::filesystem::remove_all(directory);
  }
  void add(const std::string& name, DeviceKind kind, PipeQueries& queries) {
    const std::string path = directory + "/" + name;
    ::mkfifo(path.c_str(), 0600);
    writers_[name] = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    queries.kinds[name] = kind;
  }
  void remove(const std::string& name) {
    std::filesystem::remove(directory + "/" + name);
    ::close(writers_[name]);
    writers_.erase(name);
  }
  void write(const std::string& name, std::uint64_t ms, std::uint16_t type, std::uint16_t code, std::int32_t value) {
    input_event record{};
    record.input_event_sec = static_cast<decltype(record.input_event_sec)>(ms / 1000);
    record.input_event_usec = static_cast<decltype(record.input_event_usec)>(ms % 1000 * 1000);
    record.type = type;
    record.code = code;
    record.value = value;
    ASSERT_EQ(::write(writers_.at(name), &record, sizeof record), static_cast<ssize_t>(sizeof record));
  }
  std::string directory;

 private:
  std::map<std::string, int> writers_;
};

constexpr DeviceKind keyboardKind{true, false}, mouseKind{false, true};

// A watcher of right Super on the keyboard "event0" and the mouse "event1".
struct Watching {
  PipeQueries queries;
  Devices devices;
  std::unique_ptr<EvdevKeyboard> keyboard;
  Lines out;
  std::unique_ptr<Watcher> watcher;
  std::uint64_t now = 100'000;  // ms

  Watching() {
    devices.add("event0", keyboardKind, queries);
    devices.add("event1", mouseKind, queries);
    keyboard = std::make_unique<EvdevKeyboard>(devices.directory, queries);
    watcher = std::make_unique<Watcher>(rightCommand, *keyboard, out);
    watcher->tap = keyboard->createTap(watchedEventMask, tapCallback, watcher.get());
    keyboard->enableTap(watcher->tap);
  }

  // Lets the loop take in what is waiting.
  void settle() {
    for (int i = 0; i < 3; ++i) keyboard->runOnce(2);
  }

  // Tokens as in the X11 end-to-end table: +KEY/-KEY press and release, rKEY
  // a repeat, bN a button, wN a wait of N ms, cN Caps Lock's light, D events
  // dropped (the next report resynchronises). 20 ms pass between tokens.
  void play(const std::string& script) {
    static const std::map<std::string, std::uint16_t> keys{
        {"RWIN", KEY_RIGHTMETA}, {"LWIN", KEY_LEFTMETA}, {"RALT", KEY_RIGHTALT}, {"LALT", KEY_LEFTALT},
        {"LFSH", KEY_LEFTSHIFT}, {"RCTL", KEY_RIGHTCTRL}, {"CAPS", KEY_CAPSLOCK}, {"AC01", KEY_A}};
    static const std::map<std::string, std::uint16_t> buttons{
        {"1", BTN_LEFT}, {"2", BTN_MIDDLE}, {"3", BTN_RIGHT}, {"8", BTN_SIDE}};
    std::istringstream words(script);
    for (std::string word; words >> word;) {
      now += 20;
      const char op = word[0];
      const std::string rest = word.substr(1);
      if (op == 'w') {
        now += std::stoull(rest);
      } else if (op == 'b' && (rest == "4" || rest == "5")) {
        devices.write("event1", now, EV_REL, REL_WHEEL, rest == "4" ? 1 : -1);
        devices.write("event1", now, EV_SYN, SYN_REPORT, 0);
      } else if (op == 'b') {
        devices.write("event1", now, EV_KEY, buttons.at(rest), 1);
        devices.write("event1", now, EV_SYN, SYN_REPORT, 0);
        devices.write("event1", now + 5, EV_KEY, buttons.at(rest), 0);
        devices.write("event1", now + 5, EV_SYN, SYN_REPORT, 0);
      } else if (op == 'c') {
        devices.write("event0", now, EV_LED, LED_CAPSL, std::stoi(rest));
        devices.write("event0", now, EV_SYN, SYN_REPORT, 0);
      } else if (op == 'D') {
        devices.write("event0", now, EV_SYN, SYN_DROPPED, 0);
      } else {
        devices.write("event0", now, EV_KEY, keys.at(rest), op == '+' ? 1 : op == '-' ? 0 : 2);
        devices.write("event0", now, EV_SYN, SYN_REPORT, 0);
      }
      // Each token is read before the next is written, as a person's keys
      // and clicks come one after another across devices.
      settle();
    }
  }
};

TEST(EvdevKeyboard, TapsOfRightSuperAsTheXServerSeesThem) {
  struct Case {
    const char* script;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"+RWIN -RWIN", {"tap"}},
      {"+LWIN -LWIN", {"tap-other"}},
      {"+LFSH +RWIN -RWIN -LFSH", {}},
      {"+RWIN +LFSH -LFSH -RWIN", {}},
      {"+RWIN +LWIN -RWIN -LWIN", {}},
      {"+RWIN +AC01 -AC01 -RWIN", {}},
      {"+RWIN b1 -RWIN", {}},
      {"+RWIN b2 -RWIN", {}},
      {"+RWIN b3 -RWIN", {}},
      {"+RWIN b8 -RWIN", {}},
      {"+RWIN b4 b5 -RWIN", {"tap"}},
      {"+RWIN w500 -RWIN", {}},
      {"+RWIN -RWIN w100 +RWIN -RWIN", {"tap"}},
      {"+RWIN rRWIN rRWIN rRWIN -RWIN", {"tap"}},        // autorepeat while held
      {"+CAPS c1 -CAPS +RWIN -RWIN +CAPS c0 -CAPS", {}},  // Caps Lock locked meanwhile
      {"+RWIN D -RWIN", {}},                              // the release lost, then found
  };
  for (const Case& c : cases) {
    Watching w;
    w.settle();
    w.play(c.script);
    EXPECT_EQ(w.out.lines, c.lines) << c.script;
  }
}

TEST(EvdevKeyboard, DevicesComeAndGoWhileWatching) {
  Watching w;
  EXPECT_EQ(w.keyboard->deviceCount(), 2u);
  // A second keyboard plugged in: its Shift held spoils a tap on the first.
  w.devices.add("event2", keyboardKind, w.queries);
  // Something that is neither keyboard nor pointer is left alone.
  w.devices.add("event3", DeviceKind{}, w.queries);
  w.settle();
  EXPECT_EQ(w.keyboard->deviceCount(), 3u);
  w.now += 500;
  w.devices.write("event2", w.now, EV_KEY, KEY_LEFTSHIFT, 1);
  w.devices.write("event2", w.now, EV_SYN, SYN_REPORT, 0);
  w.settle();
  w.play("+RWIN -RWIN");
  EXPECT_EQ(w.out.lines, std::vector<std::string>{});
  w.devices.write("event2", w.now, EV_KEY, KEY_LEFTSHIFT, 0);
  w.devices.write("event2", w.now, EV_SYN, SYN_REPORT, 0);
  w.settle();
  // The mouse unplugged: dropped, and watching goes on.
  w.devices.remove("event1");
  w.settle();
  EXPECT_EQ(w.keyboard->deviceCount(), 2u);
  w.play("w500 +RWIN -RWIN");
  EXPECT_EQ(w.out.lines, std::vector<std::string>{"tap"});
}

TEST(EvdevKeyboard, WithoutAReadableKeyboardThereIsNoTap) {
  PipeQueries queries;
  Devices devices;
  devices.add("event0", mouseKind, queries);
  EvdevKeyboard keyboard(devices.directory, queries);
  EXPECT_FALSE(keyboard.preflightListenAccess());
  EXPECT_EQ(keyboard.createTap(watchedEventMask, tapCallback, nullptr), nullptr);
  devices.add("event1", keyboardKind, queries);
  EXPECT_TRUE(keyboard.preflightListenAccess());
}

}  // namespace
}  // namespace kavrel::keys
