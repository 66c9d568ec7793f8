// The real kavrel-keys binary as the host runs it.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include "child_process.h"
#include "x11_injector.h"

namespace {

using kavrel::keys::X11Injector;
using kavrel::testing::ChildProcess;
using kavrel::testing::runToEnd;
using namespace std::chrono_literals;

// scripts/test runs these with DISPLAY naming a private Xvfb display.
std::string testDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr ? display : "";
}

TEST(KavrelKeysBinary, SelfTestIgnoresEveryOtherOption) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--self-test"}, {"--check", "--self-test"}, {"--self-test", "--key", "right-option"}}) {
    const auto run = runToEnd(KAVREL_KEYS, args, {{"DISPLAY", std::nullopt}});
    EXPECT_EQ(run.out, "self-test ok 22/22\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

TEST(KavrelKeysBinary, CheckWithoutADisplayIsNotAllowed) {
  // The X11 adapter asked for: without a display the kernel's devices would
  // be read instead, which this machine may or may not offer.
  for (const std::optional<std::string>& display : {std::optional<std::string>{}, std::optional<std::string>{":4999"}}) {
    const auto run =
        runToEnd(KAVREL_KEYS, {"--check", "--request"}, {{"DISPLAY", display}, {"KAVREL_KEYS_INPUT", "x11"}});
    EXPECT_EQ(run.out, "not-allowed\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

TEST(KavrelKeysBinary, CheckOnAnXInputDisplayIsAllowed) {
  ASSERT_NE(testDisplay(), "") << "needs the X display that scripts/test starts";
  const auto run = runToEnd(KAVREL_KEYS, {"--check"});
  EXPECT_EQ(run.out, "allowed\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(KavrelKeysBinary, WatchingWithoutADisplayNeedsPermission) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--request", "--key", "right-option"}}) {
    const auto run = runToEnd(KAVREL_KEYS, args, {{"DISPLAY", ":4999"}});
    EXPECT_EQ(run.out, "needs-permission\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 2);
  }
}

TEST(KavrelKeysBinary, InputAlreadyClosedEndsTheWatchWithStatusZero) {
  ASSERT_NE(testDisplay(), "") << "needs the X display that scripts/test starts";
  const auto run = runToEnd(KAVREL_KEYS, {});
  EXPECT_TRUE(run.out == "" || run.out == "ready\n") << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// How a host may leave the watcher's standard descriptors.
enum class Descriptors { inputClosed, outputClosed, outputReaderGone };

struct Ending {
  int status;  // -1: ended by a signal, or still running after the time-out (then killed)
  std::string err;
};

// Starts the watcher with its descriptors left as `how` says; an open
// standard input stays open for `inputOpenFor`, then closes.
Ending watchWith(Descriptors how, std::chrono::milliseconds inputOpenFor) {
  int input[2], output[2], error[2];
  if (::pipe(input) != 0 || ::pipe(output) != 0 || ::pipe(error) != 0) return {-1, "no pipes"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (how == Descriptors::inputClosed) posix_spawn_file_actions_addclose(&actions, 0);
  else posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  if (how == Descriptors::outputClosed) posix_spawn_file_actions_addclose(&actions, 1);
  else posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_adddup2(&actions, error[1], 2);
  for (const int fd : {input[0], input[1], output[0], output[1], error[0], error[1]})
    posix_spawn_file_actions_addclose(&actions, fd);
  // The reader of standard output goes before the watcher starts.
  if (how == Descriptors::outputReaderGone) ::close(output[0]);
  char* argv[] = {const_cast<char*>(KAVREL_KEYS), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, KAVREL_KEYS, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  ::close(output[1]);
  ::close(error[1]);
  if (spawned != 0) return {-1, "not started"};

  int status = 0;
  bool ended = false;
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + inputOpenFor + 5s;
  for (; !ended && std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(10ms)) {
    if (input[1] >= 0 && std::chrono::steady_clock::now() >= start + inputOpenFor) {
      ::close(input[1]);
      input[1] = -1;
    }
    ended = ::waitpid(pid, &status, WNOHANG) == pid;
  }
  if (input[1] >= 0) ::close(input[1]);
  if (how != Descriptors::outputReaderGone) ::close(output[0]);
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  std::string err;
  char buffer[256];
  for (ssize_t n; (n = ::read(error[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
  ::close(error[0]);
  return {ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(KavrelKeysBinary, EndsCleanlyWhateverItsStandardDescriptors) {
  ASSERT_NE(testDisplay(), "") << "needs the X display that scripts/test starts";
  const struct {
    const char* what;
    Descriptors how;
  } cases[] = {
      // Closed input is the end of input, and no later descriptor (the X
      // connection) is read as input.
      {"standard input closed", Descriptors::inputClosed},
      {"standard output closed", Descriptors::outputClosed},
      // The first line written ("ready") finds nobody to read it.
      {"standard output's reader gone", Descriptors::outputReaderGone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Ending ending = watchWith(c.how, 1s);
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(ending.err, "");
  }
}

struct Sequence {
  std::string steps;
  std::vector<std::string> lines;
};

TEST(KavrelKeysBinary, ALostDisplayEndsTheWatchWithStatusZero) {
  // A display of its own, so that the shared one stays up.
  ChildProcess server("/usr/bin/Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp"});
  const auto number = server.readLine(10s);
  ASSERT_TRUE(number) << "Xvfb did not start";
  ChildProcess watcher(KAVREL_KEYS, {}, {{"DISPLAY", ":" + *number}});
  ASSERT_EQ(watcher.readLine(5s), "ready");
  ::kill(server.pid(), SIGTERM);
  EXPECT_EQ(watcher.wait(5s), 0);
  EXPECT_EQ(watcher.readRest(100ms), "");
  EXPECT_EQ(watcher.errorOutput(), "");
  server.wait(5s);
}

// Starts the watcher, with `heldAtStart` held down before it starts (the
// first sequence releases it), plays each sequence, and reads exactly its lines.
// After every sequence a tap of the left-hand twin, well apart from any
// earlier tap, marks its end, so that "no line" is read without waiting
// for a time-out.
void watchSequences(const std::vector<std::string>& args, const std::string& twin, const std::string& heldAtStart,
                    const std::vector<Sequence>& sequences) {
  ASSERT_NE(testDisplay(), "") << "needs the X display that scripts/test starts";
  X11Injector injector;
  if (!heldAtStart.empty()) injector.play("+" + heldAtStart);
  ChildProcess watcher(KAVREL_KEYS, args);
  ASSERT_EQ(watcher.readLine(5s), "ready");
  const std::string marker = " w320 +" + twin + " -" + twin + " w320";
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.steps);
    injector.play(sequence.steps + marker);
    for (const std::string& line : sequence.lines) EXPECT_EQ(watcher.readLine(2s), line);
    EXPECT_EQ(watcher.readLine(2s), "tap-other");
  }
  watcher.closeInput();
  EXPECT_EQ(watcher.wait(5s), 0);
  EXPECT_EQ(watcher.readRest(100ms), "");
  EXPECT_EQ(watcher.errorOutput(), "");
}

TEST(KavrelKeysBinary, WatchesRightSuperForTaps) {
  watchSequences({}, "LWIN", "",
                 {
                     {"+RWIN -RWIN", {"tap"}},
                     {"+LWIN -LWIN", {"tap-other"}},
                     {"+LFSH +RWIN -RWIN -LFSH", {}},
                     {"+RWIN +LFSH -LFSH -RWIN", {}},
                     {"+RWIN +LWIN -RWIN -LWIN", {}},
                     {"+RWIN +LWIN -LWIN -RWIN", {}},
                     {"+RWIN +AC01 -AC01 -RWIN", {}},
                     {"+RWIN b1 -RWIN", {}},
                     {"+RWIN b2 -RWIN", {}},
                     {"+RWIN b3 -RWIN", {}},
                     {"+RWIN b8 -RWIN", {}},
                     {"+RWIN b4 b5 -RWIN", {"tap"}},
                     {"+RWIN w500 -RWIN", {}},
                     {"+RWIN -RWIN w100 +RWIN -RWIN", {"tap"}},
                     {"+CAPS -CAPS +RWIN -RWIN +CAPS -CAPS", {}},
                     {"+RWIN -RWIN -RWIN", {"tap"}},
                 });
}

TEST(KavrelKeysBinary, WatchesRightAltWhenAskedTo) {
  watchSequences({"--key", "right-option", "stray"}, "LALT", "",
                 {
                     {"+RALT -RALT", {"tap"}},
                     {"+LALT -LALT", {"tap-other"}},
                     {"+RWIN -RWIN", {}},
                     {"+RWIN +RALT -RALT -RWIN", {}},
                 });
}

TEST(KavrelKeysBinary, KnowsAModifierHeldBeforeItStarted) {
  watchSequences({}, "LWIN", "RCTL", {{"+RWIN -RWIN -RCTL", {}}, {"+RWIN -RWIN", {"tap"}}});
}

// The layout of the test display with `option` set, for as long as it lives;
// then the plain layout again.
class LayoutOption {
 public:
  explicit LayoutOption(const std::string& option) { set({"-option", "", "-option", option}); }
  ~LayoutOption() { set({"-option", ""}); }
  LayoutOption(const LayoutOption&) = delete;
  LayoutOption& operator=(const LayoutOption&) = delete;

 private:
  static void set(const std::vector<std::string>& args) {
    const auto run = runToEnd("/usr/bin/setxkbmap", args);
    EXPECT_EQ(run.status, 0) << run.err;
  }
};

TEST(KavrelKeysBinary, AKeyTheLayoutMakesAModifierIsOne) {
  ASSERT_NE(testDisplay(), "") << "needs the X display that scripts/test starts";
  const struct {
    std::string option, key;
  } remaps[] = {
      {"caps:super", "CAPS"},         // Caps Lock is Super
      {"ctrl:swapcaps", "CAPS"},      // Caps Lock is Control
      {"altwin:menu_win", "COMP"},    // the menu key is Super
  };
  for (const auto& remap : remaps) {
    SCOPED_TRACE(remap.option);
    const LayoutOption layout(remap.option);
    const std::string& key = remap.key;
    watchSequences({}, "LWIN", "",
                   {
                       {"+" + key + " +RWIN -RWIN -" + key, {}},
                       {"+RWIN +" + key + " -" + key + " -RWIN", {}},
                       {"+RWIN -RWIN", {"tap"}},
                   });
  }
  // Taps follow the physical key, whatever the layout makes of it.
  const LayoutOption swapped("altwin:swap_alt_win");
  watchSequences({}, "LWIN", "", {{"+RWIN -RWIN", {"tap"}}, {"+LALT +RWIN -RWIN -LALT", {}}});
}

}  // namespace

namespace {

// A keyboard the kernel believes in, made through /dev/uinput.
class VirtualKeyboard {
 public:
  VirtualKeyboard() {
    libevdev* device = libevdev_new();
    libevdev_set_name(device, "kavrel test keyboard");
    libevdev_enable_event_type(device, EV_KEY);
    for (unsigned code = KEY_ESC; code <= KEY_COMPOSE; ++code) libevdev_enable_event_code(device, EV_KEY, code, nullptr);
    created_ = libevdev_uinput_create_from_device(device, LIBEVDEV_UINPUT_OPEN_MANAGED, &uinput_) == 0;
    libevdev_free(device);
    // udev makes the node and sets its access in its own time.
    std::this_thread::sleep_for(500ms);
  }
  ~VirtualKeyboard() {
    if (uinput_ != nullptr) libevdev_uinput_destroy(uinput_);
  }
  bool created() const { return created_; }
  void key(unsigned code, int value) {
    libevdev_uinput_write_event(uinput_, EV_KEY, code, value);
    libevdev_uinput_write_event(uinput_, EV_SYN, SYN_REPORT, 0);
    std::this_thread::sleep_for(20ms);
  }

 private:
  libevdev_uinput* uinput_ = nullptr;
  bool created_ = false;
};

}  // namespace

TEST(KavrelKeysBinary, TapsOnAKeyboardOfTheKernel) {
  if (::access("/dev/uinput", W_OK) != 0)
    GTEST_SKIP() << "no writable /dev/uinput here: a keyboard of the kernel cannot be made on this machine";
  VirtualKeyboard keyboard;
  ASSERT_TRUE(keyboard.created());
  ChildProcess watcher(KAVREL_KEYS, {}, {{"KAVREL_KEYS_INPUT", "evdev"}});
  ASSERT_EQ(watcher.readLine(5s), "ready");
  keyboard.key(KEY_RIGHTMETA, 1);
  keyboard.key(KEY_RIGHTMETA, 0);
  EXPECT_EQ(watcher.readLine(2s), "tap");
  std::this_thread::sleep_for(400ms);
  keyboard.key(KEY_LEFTSHIFT, 1);
  keyboard.key(KEY_RIGHTMETA, 1);
  keyboard.key(KEY_RIGHTMETA, 0);
  keyboard.key(KEY_LEFTSHIFT, 0);
  std::this_thread::sleep_for(400ms);
  keyboard.key(KEY_LEFTMETA, 1);
  keyboard.key(KEY_LEFTMETA, 0);
  EXPECT_EQ(watcher.readLine(2s), "tap-other") << "Shift held made no tap";
  watcher.closeInput();
  EXPECT_EQ(watcher.wait(5s), 0);
  EXPECT_EQ(watcher.errorOutput(), "");
}
