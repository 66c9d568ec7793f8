#include "x11_display.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

// Every packet from the server begins with this many bytes, the first of
// which says what it is: 0 an error, 1 a reply, any other an event.
constexpr std::size_t packetHeader = 32;
constexpr std::uint8_t replyType = 1;
// How long to wait before looking again for the rest of a packet.
constexpr std::chrono::milliseconds restOfPacketPause{2};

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

bool wholePacketsWaiting(int socket) {
  int pending = 0;
  if (ioctl(socket, FIONREAD, &pending) != 0 || pending <= 0) return true;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(pending));
  const ssize_t got = recv(socket, bytes.data(), bytes.size(), MSG_PEEK | MSG_DONTWAIT);
  if (got <= 0) return true;
  const auto size = static_cast<std::size_t>(got);
  std::size_t at = 0;
  while (size - at >= packetHeader) {
    // Errors and events are one header long; a reply, or an event of an
    // extension, says how many 4-byte words follow it (in the client's own
    // byte order, which the library asks the server for).
    const std::uint8_t type = bytes[at] & 0x7F;
    std::uint32_t words = 0;
    if (type == replyType || type == XCB_GE_GENERIC) std::memcpy(&words, &bytes[at + 4], sizeof words);
    const std::uint64_t length = packetHeader + 4 * std::uint64_t{words};
    if (length > size - at) return false;
    at += static_cast<std::size_t>(length);
  }
  return at == size;
}

void* waitForReply(xcb_connection_t* connection, unsigned int sequence, xcb_generic_error_t** error,
                   std::chrono::steady_clock::time_point deadline) {
  *error = nullptr;
  if (xcb_flush(connection) <= 0) return nullptr;
  const int socket = xcb_get_file_descriptor(connection);
  for (;;) {
    void* reply = nullptr;
    // The library reads what the server sent; true once the reply or error
    // is in, or the connection broke. Once it has the start of a packet, it
    // waits for the rest without bound: it is let read only whole ones, so
    // that a server stopped halfway through a reply keeps no one waiting.
    const bool whole = wholePacketsWaiting(socket);
    if (whole && xcb_poll_for_reply(connection, sequence, &reply, error) != 0) return reply;
    if (xcb_connection_has_error(connection)) return nullptr;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return nullptr;
    if (whole) {
      pollfd readable{socket, POLLIN, 0};
      poll(&readable, 1, static_cast<int>(left));
    } else {
      // The rest of a packet is on its way: what is there already keeps
      // the socket readable.
      std::this_thread::sleep_for(std::min(restOfPacketPause, std::chrono::milliseconds(left)));
    }
  }
}

}  // namespace kavrel::window
