// A stand-in for the few Node-API calls the addon makes, so that its C++
// (the exports, the shared state, the observer, the thread-safe functions)
// can run under ThreadSanitizer, which cannot be loaded into Node.js. Each
// environment is one "JavaScript thread": what the runtime would run on it
// (thread-safe function calls, finalizers) waits in its queue until that
// thread drains it.
#pragma once

#define NAPI_VERSION 8
#include <node_api.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct napi_value__ {
  enum Kind { undefinedKind, nullKind, booleanKind, numberKind, stringKind, objectKind, functionKind, bufferKind };
  Kind kind = undefinedKind;
  bool boolean = false;
  double number = 0;
  std::vector<unsigned char> bytes;
  std::map<std::string, napi_value> properties;
  napi_callback native = nullptr;       // a function the addon made
  std::function<void()> script;         // a function of the host's
};

struct napi_callback_info__ {
  std::vector<napi_value> arguments;
};

struct napi_env__ {
  std::mutex lock;
  std::deque<std::function<void()>> queue;
  std::vector<std::pair<void (*)(void*), void*>> cleanupHooks;
  std::vector<std::unique_ptr<napi_value__>> values;  // this thread's, freed with it
  std::atomic<int> liveFunctions{0};

  napi_value make(napi_value__::Kind kind);
  // Runs what waits for this thread; the number run.
  int drain();
  // Ends the environment as the runtime does: its cleanup hooks, then the
  // destruction of its thread-safe functions.
  void end();
};

namespace stand_in {

// Calls on a thread-safe function after its release, or after its
// environment ended: each is a fault of the addon.
extern std::atomic<int> misuses;

napi_value callExport(napi_env env, napi_value exports, const std::string& name, std::vector<napi_value> arguments);

}  // namespace stand_in
