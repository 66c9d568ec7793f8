#include "x11_display.h"

#include <poll.h>
#include <xcb/xcbext.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace kavrel::window {

namespace {

xcb_connection_t* connectAndFindRoot(xcb_window_t& root) {
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return nullptr;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) {
    xcb_disconnect(connection);
    return nullptr;
  }
  root = screens.data->root;
  return connection;
}

// One attempt to connect, on a thread of its own: xcb_connect waits for the
// server's greeting without a bound. Whoever comes last, the waiter giving
// up or the attempt ending, disposes of the outcome.
struct Attempt {
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  bool abandoned = false;
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
};

std::mutex attemptLock;
std::shared_ptr<Attempt> hangingAttempt;  // an abandoned attempt not yet ended

// xcb_connect reads the authority file through a library that keeps the
// file's name in one buffer for the whole process: connections are made one
// at a time.
std::mutex connectLock;

}  // namespace

xcb_connection_t* openDisplay(xcb_window_t& root) {
  auto attempt = std::make_shared<Attempt>();
  {
    const std::lock_guard<std::mutex> hold(attemptLock);
    if (hangingAttempt) {
      {
        const std::lock_guard<std::mutex> holdAttempt(hangingAttempt->lock);
        if (!hangingAttempt->done) return nullptr;
      }
      // Let go of the attempt only once its lock is released: this may be
      // the last hold on it, and its lock goes with it.
      hangingAttempt.reset();
    }
  }
  std::thread([attempt] {
    xcb_window_t foundRoot = 0;
    xcb_connection_t* connection = nullptr;
    {
      const std::lock_guard<std::mutex> holdConnect(connectLock);
      connection = connectAndFindRoot(foundRoot);
    }
    const std::lock_guard<std::mutex> hold(attempt->lock);
    attempt->done = true;
    if (attempt->abandoned) {
      if (connection != nullptr) xcb_disconnect(connection);
      return;
    }
    attempt->connection = connection;
    attempt->root = foundRoot;
    attempt->ended.notify_one();
  }).detach();

  std::unique_lock<std::mutex> hold(attempt->lock);
  if (!attempt->ended.wait_for(hold, displayPatience, [&] { return attempt->done; })) {
    attempt->abandoned = true;
    hold.unlock();
    const std::lock_guard<std::mutex> holdHanging(attemptLock);
    hangingAttempt = attempt;
    return nullptr;
  }
  root = attempt->root;
  return attempt->connection;
}

void* waitForReply(xcb_connection_t* connection, unsigned int sequence, xcb_generic_error_t** error,
                   std::chrono::steady_clock::time_point deadline) {
  *error = nullptr;
  if (xcb_flush(connection) <= 0) return nullptr;
  for (;;) {
    void* reply = nullptr;
    // Reads what the server sent without blocking; true once the reply or
    // error is in, or the connection broke.
    if (xcb_poll_for_reply(connection, sequence, &reply, error) != 0) return reply;
    if (xcb_connection_has_error(connection)) return nullptr;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return nullptr;
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&readable, 1, static_cast<int>(left));
  }
}

}  // namespace kavrel::window
