// What every JavaScript thread of the process shares, main or worker: the
// window system with its display connection, the workspace observer, and the
// function through which it calls the host back. The module owns them all,
// for the life of the process, and one lock guards them: whoever touches any
// of them, an export or the observer's thread, holds it throughout.
#pragma once

#define NAPI_VERSION 8
#include <node_api.h>

#include <mutex>

namespace kavrel::window {

struct ModuleState {
  std::mutex lock;
  // The latest watchSpaces callback's thread-safe function; null before the
  // first and after the environment that made it ended.
  napi_threadsafe_function spaceFunction = nullptr;
  bool observerStarted = false;
};

ModuleState& moduleState();

}  // namespace kavrel::window
