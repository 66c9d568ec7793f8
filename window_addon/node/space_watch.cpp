#include "space_watch.h"

#include <atomic>
#include <mutex>

#include "space_observer.h"

namespace kavrel::window {

namespace {

// The thread-safe function through which workspace changes reach JavaScript,
// null until a watchSpaces call creates one. Each later call's function
// replaces it; none is ever released, so each keeps its environment's event
// loop alive until that environment ends. The observer's thread reads it and
// the JavaScript threads write it, hence the atomic; the lock keeps an
// environment's teardown from clearing it while the observer is inside a
// call on it.
std::atomic<napi_threadsafe_function> g_space_tsfn{nullptr};
std::mutex spaceCallLock;

// Observer thread, once per workspace change.
void SpaceChanged() {
  const std::lock_guard<std::mutex> hold(spaceCallLock);
  if (napi_threadsafe_function tsfn = g_space_tsfn.load()) napi_call_threadsafe_function(tsfn, nullptr, napi_tsfn_nonblocking);
}

// JavaScript thread, once per queued change. env and jsCallback are both
// null while the runtime tears the function down.
void CallSpaceJs(napi_env env, napi_value jsCallback, void*, void*) {
  if (env == nullptr || jsCallback == nullptr) return;
  napi_value global = nullptr;
  napi_get_global(env, &global);
  napi_call_function(env, global, jsCallback, 0, nullptr, nullptr);
}

// Runs when the environment that made `tsfn` ends (a worker finishing, the
// process exiting), before the runtime destroys the function: from then on
// changes reach no one rather than a destroyed function.
void ForgetSpaceFunction(void* tsfn) {
  const std::lock_guard<std::mutex> hold(spaceCallLock);
  auto expected = static_cast<napi_threadsafe_function>(tsfn);
  g_space_tsfn.compare_exchange_strong(expected, nullptr);
}

}  // namespace

napi_value WatchSpaces(napi_env env, napi_callback_info info) {
  // Touched only on JavaScript threads; set before the observer starts and
  // never cleared, so there is one observer whatever happens.
  static bool watching = false;

  size_t argc = 1;
  napi_value argv[1] = {};
  napi_get_cb_info(env, info, &argc, argv, nullptr, nullptr);
  if (argc == 0) return nullptr;

  napi_value name = nullptr;
  napi_create_string_utf8(env, "kavrel-space", NAPI_AUTO_LENGTH, &name);
  napi_threadsafe_function created = nullptr;
  // A first argument that is no function fails here, and the stored function
  // stays what it was.
  if (napi_create_threadsafe_function(env, argv[0], nullptr, name, 0, 1, nullptr, nullptr, nullptr, CallSpaceJs,
                                      &created) == napi_ok) {
    {
      const std::lock_guard<std::mutex> hold(spaceCallLock);
      g_space_tsfn.store(created);
    }
    napi_add_env_cleanup_hook(env, ForgetSpaceFunction, created);
  }
  if (watching) return nullptr;
  watching = true;
  startSpaceObserver(SpaceChanged);
  return nullptr;
}

}  // namespace kavrel::window
