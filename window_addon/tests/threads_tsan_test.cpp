// The addon's C++ under ThreadSanitizer: four JavaScript threads (behind the
// Node-API stand-in) call every export at once and keep replacing the
// workspace callback, one of them ends halfway as a worker does, the root's
// workspace keeps changing, and the X server is killed and started again.
// Exits 0 when every result was of its kind, no thread-safe function was
// used after its release, and callbacks came both before the server went
// and after it came back; ThreadSanitizer ends it otherwise.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "node_api_stand_in.h"
#include "x11_display.h"

extern "C" napi_value napi_register_module_v1(napi_env env, napi_value exports);
extern char** environ;

namespace {

using namespace std::chrono_literals;

// The test's own connections too are made the way the addon makes its own,
// one at a time: the library that reads the authority file is not safe
// from two threads at once.
xcb_connection_t* connect() {
  xcb_window_t root = 0;
  return kavrel::window::openDisplay(root);
}

// An X server of the test's own, on a display number picked for it.
class Server {
 public:
  explicit Server(const std::string& display) : display_(display) { start(); }
  ~Server() { stop(); }
  void start() {
    std::vector<std::string> words{"Xvfb", display_, "-noreset", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 200; ++i) {
      if (xcb_connection_t* probe = connect()) {
        xcb_disconnect(probe);
        return;
      }
      std::this_thread::sleep_for(50ms);
    }
    std::fprintf(stderr, "Xvfb %s did not start\n", display_.c_str());
    std::exit(2);
  }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  std::string display_;
  pid_t pid_ = 0;
};

// A window to pin, made by a client of the test's own.
xcb_window_t makeWindow(xcb_connection_t* c) {
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t id = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, id, screen->root, 10, 10, 100, 80, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, 0, nullptr);
  xcb_map_window(c, id);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  return id;
}

std::atomic<bool> stopping{false};
std::atomic<xcb_window_t> window{0};
std::atomic<int> wrongResults{0};
std::atomic<long> callbacks{0};

// One JavaScript thread: every export, over and over; `until` ends it
// early, as a worker that finishes.
void javascriptThread(std::chrono::steady_clock::time_point until) {
  auto* env = new napi_env__();
  napi_value exports = env->make(napi_value__::objectKind);
  napi_register_module_v1(env, exports);
  // The module's values stay; each round's own are dropped now and then.
  const std::size_t moduleValues = env->values.size();
  for (int round = 0; !stopping && std::chrono::steady_clock::now() < until; ++round) {
    napi_value handle = env->make(napi_value__::bufferKind);
    const std::uint64_t id = window.load();
    handle->bytes.resize(8);
    std::memcpy(handle->bytes.data(), &id, 8);
    const napi_value pinned = stand_in::callExport(env, exports, "pin", {handle});
    if (pinned == nullptr || pinned->kind != napi_value__::booleanKind) ++wrongResults;
    const napi_value seen = stand_in::callExport(env, exports, "inspect", {handle});
    if (seen == nullptr || (seen->kind != napi_value__::nullKind &&
                            (seen->kind != napi_value__::objectKind || seen->properties.size() != 6)))
      ++wrongResults;
    if (round % 25 == 0) {
      // The runtime keeps a function for as long as anything holds it.
      auto* callback = new napi_value__();
      callback->kind = napi_value__::functionKind;
      callback->script = [] { ++callbacks; };
      stand_in::callExport(env, exports, "watchSpaces", {callback});
    }
    env->drain();
    if (env->values.size() > moduleValues + 10000) env->values.resize(moduleValues);
  }
  env->end();
  // The environment stays, as freed memory would hide a late use from
  // ThreadSanitizer rather than show it.
}

// The window manager's part: the workspace changes every 10 ms.
void switcher() {
  xcb_connection_t* c = nullptr;
  for (std::uint32_t desktop = 0; !stopping; desktop = (desktop + 1) % 4) {
    if (c == nullptr || xcb_connection_has_error(c)) {
      if (c != nullptr) xcb_disconnect(c);
      c = connect();
    }
    if (c != nullptr && !xcb_connection_has_error(c)) {
      xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
      const char name[] = "_NET_CURRENT_DESKTOP";
      xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
      if (atom != nullptr) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, atom->atom, XCB_ATOM_CARDINAL, 32, 1, &desktop);
        xcb_flush(c);
      }
      std::free(atom);
    }
    std::this_thread::sleep_for(10ms);
  }
  if (c != nullptr) xcb_disconnect(c);
}

}  // namespace

int main() {
  const std::string display = ":" + std::to_string(90 + getpid() % 400);
  setenv("DISPLAY", display.c_str(), 1);
  Server server(display);
  xcb_connection_t* client = connect();
  window = makeWindow(client);

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) threads.emplace_back(javascriptThread, start + 1h);
  threads.emplace_back(javascriptThread, start + 700ms);
  std::thread switching(switcher);

  std::this_thread::sleep_for(1500ms);
  const long beforeLoss = callbacks;
  server.stop();
  xcb_disconnect(client);
  std::this_thread::sleep_for(500ms);
  server.start();
  // An attempt the addon gave up on while the server was gone, or a slow
  // one on a loaded machine, turns the test's own connection away too, as
  // it turns the addon's: it tries again, as the addon does.
  client = connect();
  for (int i = 0; i < 200 && client == nullptr; ++i) {
    std::this_thread::sleep_for(50ms);
    client = connect();
  }
  if (client == nullptr) {
    // The threads run on: ending here, not returning past them.
    std::fprintf(stderr, "the test's client could not connect again\n");
    std::fflush(nullptr);
    std::_Exit(2);
  }
  window = makeWindow(client);
  const long atReturn = callbacks;
  // The observer tries again within a few seconds.
  std::this_thread::sleep_for(5s);
  const long afterReturn = callbacks - atReturn;

  stopping = true;
  for (std::thread& thread : threads) thread.join();
  switching.join();
  xcb_disconnect(client);

  std::printf("callbacks before the loss %ld, after the return %ld; wrong results %d; misuses %d\n", beforeLoss,
              afterReturn, wrongResults.load(), stand_in::misuses.load());
  const bool passed = beforeLoss > 0 && afterReturn > 0 && wrongResults == 0 && stand_in::misuses == 0;
  // Connection attempts given up on while the server was gone run on in
  // threads of their own, let go rather than joined: ending without the
  // exit handlers keeps the authority library's own cleanup from racing the
  // last of them in ThreadSanitizer's eyes.
  std::fflush(nullptr);
  std::_Exit(passed ? 0 : 1);
}
