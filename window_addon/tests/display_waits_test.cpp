// Waiting for a reply from a server that stops halfway through sending it:
// the wait ends at its deadline, as it does for a server that sends nothing.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "x11_display.h"

namespace kavrel::window {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// A packet from the server: `type` (0 an error, 1 a reply, others events)
// and, for a reply, `words` of four bytes after its 32-byte header.
Bytes packet(std::uint8_t type, std::uint32_t words = 0, std::uint16_t sequence = 1) {
  Bytes bytes(32 + 4 * words, 0);
  bytes[0] = type;
  std::memcpy(&bytes[2], &sequence, sizeof sequence);
  std::memcpy(&bytes[4], &words, sizeof words);
  return bytes;
}

Bytes first(Bytes bytes, std::size_t count) {
  bytes.resize(count);
  return bytes;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void send(int socket, const Bytes& bytes) {
  ASSERT_EQ(write(socket, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

void receive(int socket, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t got = 0; got < count;) {
    const ssize_t n = read(socket, bytes.data() + got, count - got);
    ASSERT_GT(n, 0);
    got += static_cast<std::size_t>(n);
  }
}

TEST(DisplayWaits, OnlyWholePacketsCountAsReadable) {
  const struct {
    const char* what;
    Bytes waiting;
    bool whole;
  } cases[] = {
      {"nothing", {}, true},
      {"an error", packet(0), true},
      {"an event", packet(28), true},
      {"a reply with its words", packet(1, 10), true},
      {"an error, then a reply", packet(0) + packet(1, 3), true},
      {"a reply's header without its words", first(packet(1, 10), 32), false},
      {"a reply missing its last word", first(packet(1, 10), 68), false},
      {"part of a header", first(packet(0), 20), false},
      {"a whole reply, then part of an error", packet(1, 2) + first(packet(0), 8), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    if (!c.waiting.empty()) send(sockets[1], c.waiting);
    EXPECT_EQ(wholePacketsWaiting(sockets[0]), c.whole);
    close(sockets[0]);
    close(sockets[1]);
  }
}

// A connection to a server of this test's own on the other end of a socket
// pair: the setup is answered with a server of no screens.
xcb_connection_t* connectTo(int client, int server) {
  std::thread answer([server] {
    receive(server, 12);  // byte order, protocol version, no authorisation
    Bytes setup{1, 0, 11, 0, 0, 0, 8, 0};  // success, protocol 11.0, 8 words follow
    Bytes fixed(32, 0);
    const std::uint32_t idBase = 0x00200000, idMask = 0x001FFFFF;
    std::memcpy(&fixed[4], &idBase, 4);
    std::memcpy(&fixed[8], &idMask, 4);
    fixed[18] = 0xFF;  // largest request, in words
    fixed[19] = 0xFF;
    fixed[26] = 8;    // keycodes 8 to 255
    fixed[27] = 255;
    send(server, setup + fixed);
  });
  xcb_connection_t* connection = xcb_connect_to_fd(client, nullptr);
  answer.join();
  return connection;
}

TEST(DisplayWaits, AReplyCutShortEndsTheWaitAtItsDeadline) {
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "the whole reply" : "a reply stopped after its header");
    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    xcb_connection_t* connection = connectTo(sockets[0], sockets[1]);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(connection);
    xcb_flush(connection);
    receive(sockets[1], 4);  // the request
    const Bytes reply = packet(1, 10, static_cast<std::uint16_t>(cookie.sequence));
    send(sockets[1], whole ? reply : first(reply, 32));

    std::atomic<bool> ended{false};
    void* got = nullptr;
    std::thread waiter([&] {
      xcb_generic_error_t* error = nullptr;
      got = waitForReply(connection, cookie.sequence, &error, std::chrono::steady_clock::now() + 250ms);
      std::free(error);
      ended = true;
    });
    const auto start = std::chrono::steady_clock::now();
    while (!ended && std::chrono::steady_clock::now() - start < 5s) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(ended) << "the wait outlived its deadline";
    // Closing the server's end ends a wait that went on, so the test ends.
    close(sockets[1]);
    waiter.join();
    EXPECT_EQ(got != nullptr, whole);
    std::free(got);
    xcb_disconnect(connection);
  }
}

}  // namespace
}  // namespace kavrel::window
