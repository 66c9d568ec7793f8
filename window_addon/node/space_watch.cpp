#include "space_watch.h"

#include "module_state.h"
#include "space_observer.h"

namespace kavrel::window {

namespace {

// Observer thread, once per workspace change.
void SpaceChanged() {
  ModuleState& state = moduleState();
  const std::lock_guard<FairLock> hold(state.lock);
  if (state.spaceFunction != nullptr) napi_call_threadsafe_function(state.spaceFunction, nullptr, napi_tsfn_nonblocking);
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
  ModuleState& state = moduleState();
  const std::lock_guard<FairLock> hold(state.lock);
  if (state.spaceFunction == tsfn) state.spaceFunction = nullptr;
}

// Runs on the environment's thread once the runtime has destroyed the
// function `made` holds, released or torn down: its teardown hook must not
// outlive it, or a later function made at the same address would be
// forgotten in its place.
void SpaceFunctionDestroyed(napi_env env, void* made, void*) {
  auto* tsfn = static_cast<napi_threadsafe_function*>(made);
  napi_remove_env_cleanup_hook(env, ForgetSpaceFunction, *tsfn);
  delete tsfn;
}

}  // namespace

napi_value WatchSpaces(napi_env env, napi_callback_info info) {
  size_t argc = 1;
  napi_value argv[1] = {};
  napi_get_cb_info(env, info, &argc, argv, nullptr, nullptr);
  if (argc == 0) return nullptr;

  napi_value name = nullptr;
  napi_create_string_utf8(env, "kavrel-space", NAPI_AUTO_LENGTH, &name);
  // The function is known only once made; its destruction finds it here.
  auto* created = new napi_threadsafe_function(nullptr);
  // A first argument that is no function fails here, and the stored function
  // stays what it was.
  const bool made = napi_create_threadsafe_function(env, argv[0], nullptr, name, 0, 1, created, SpaceFunctionDestroyed,
                                                    nullptr, CallSpaceJs, created) == napi_ok;
  if (made) napi_add_env_cleanup_hook(env, ForgetSpaceFunction, *created);

  ModuleState& state = moduleState();
  const std::lock_guard<FairLock> hold(state.lock);
  if (made) {
    // The function replaced can no longer be called from here on: released,
    // the runtime destroys it once the calls already queued have run.
    if (state.spaceFunction != nullptr) napi_release_threadsafe_function(state.spaceFunction, napi_tsfn_release);
    state.spaceFunction = *created;
  } else {
    delete created;
  }
  if (!state.observerStarted) {
    state.observerStarted = true;
    startSpaceObserver(SpaceChanged);
  }
  return nullptr;
}

}  // namespace kavrel::window
