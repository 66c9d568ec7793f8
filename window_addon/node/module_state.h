// What every JavaScript thread of the process shares, main or worker: the
// window system with its display connection, the workspace observer, and the
// function through which it calls the host back. The module owns them all,
// for the life of the process, and one lock guards them: whoever touches any
// of them, an export or the observer's thread, holds it throughout.
#pragma once

#define NAPI_VERSION 8
#include <node_api.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kavrel::window {

// A lock taken in the order it was asked for. Threads that call without
// pause would otherwise take a plain mutex again and again while another
// waits, and the host's main thread must never wait long.
class FairLock {
 public:
  void lock() {
    std::unique_lock<std::mutex> hold(mutex_);
    const std::uint64_t ticket = next_++;
    turn_.wait(hold, [&] { return serving_ == ticket; });
  }
  void unlock() {
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      ++serving_;
    }
    turn_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable turn_;
  std::uint64_t next_ = 0, serving_ = 0;
};

struct ModuleState {
  FairLock lock;
  // The latest watchSpaces callback's thread-safe function; null before the
  // first and after the environment that made it ended.
  napi_threadsafe_function spaceFunction = nullptr;
  bool observerStarted = false;
};

ModuleState& moduleState();

}  // namespace kavrel::window
