/*
 * Plays the runtime's side of Node-API with plain C++ objects, so that a test can drive the addon.
 * Values live in their environment's list, and functions registered through napi_define_properties
 * are reached by name through callExport. A call on a thread-safe function only appends to its
 * environment's queue, under that environment's lock; drain runs the entries on whichever thread
 * calls it. Releasing the last hold queues the function's destruction behind those calls, while
 * end runs the cleanup hooks, drains, and destroys what is left.
 */
#include "node_api_stand_in.h"

#include <cstring>

struct napi_threadsafe_function__ {
  napi_env env;
  napi_value function;
  napi_threadsafe_function_call_js callJs;
  void* context;
  napi_finalize finalize;
  void* finalizeData;
  std::size_t threads;  // guarded by env->lock
  // Set under env->lock by the last release or by the environment's end. A release that finds it
  // set queues no destruction, so the function is not destroyed twice.
  bool closing = false;
};

namespace stand_in {

std::atomic<int> misuses{0};

namespace {

// What waits to be destroyed when its environment ends.
std::mutex functionsLock;
// Guarded by functionsLock, since environments on different threads share this one map.
std::map<napi_env, std::vector<napi_threadsafe_function>> functionsOf;

void forget(napi_threadsafe_function tsfn) {
  const std::lock_guard<std::mutex> hold(functionsLock);
  auto& mine = functionsOf[tsfn->env];
  for (auto at = mine.begin(); at != mine.end(); ++at)
    if (*at == tsfn) {
      mine.erase(at);
      return;
    }
}

// On the environment's thread, after every call queued before it.
void destroy(napi_threadsafe_function tsfn) {
  forget(tsfn);
  napi_env env = tsfn->env;
  // The finalizer runs while tsfn still exists and with neither lock held, so it may call
  // functions here that take them.
  if (tsfn->finalize != nullptr) tsfn->finalize(env, tsfn->finalizeData, tsfn->context);
  --env->liveFunctions;
  delete tsfn;
}

}  // namespace

// A name that was not exported makes at() throw std::out_of_range. The callback info lives in this
// stack frame, so the native function can use it only until it returns.
napi_value callExport(napi_env env, napi_value exports, const std::string& name, std::vector<napi_value> arguments) {
  const napi_value function = exports->properties.at(name);
  napi_callback_info__ info{std::move(arguments)};
  return function->native(env, &info);
}

}  // namespace stand_in

napi_value napi_env__::make(napi_value__::Kind kind) {
  // Each value is a heap object of its own, so the returned pointer stays valid while the list
  // grows, until the entry is removed or the environment is freed.
  values.push_back(std::make_unique<napi_value__>());
  values.back()->kind = kind;
  return values.back().get();
}

int napi_env__::drain() {
  int ran = 0;
  for (;;) {
    std::function<void()> next;
    {
      // The lock covers only taking the next entry: running it may call or release a thread-safe
      // function, which locks this same non-recursive mutex. Work queued meanwhile runs in this
      // drain too.
      const std::lock_guard<std::mutex> hold(lock);
      if (queue.empty()) return ran;
      next = std::move(queue.front());
      queue.pop_front();
    }
    next();
    ++ran;
  }
}

void napi_env__::end() {
  // Hooks run last added first, as the runtime runs them.
  while (!cleanupHooks.empty()) {
    // Copied and taken off the list before it runs, so a hook that adds or removes hooks does not
    // disturb the loop.
    const auto hook = cleanupHooks.back();
    cleanupHooks.pop_back();
    hook.first(hook.second);
  }
  // Returns a copy, because destroy erases from the stored list while the last loop below is still
  // walking its own.
  const auto left = [this] {
    const std::lock_guard<std::mutex> hold(stand_in::functionsLock);
    return stand_in::functionsOf[this];
  };
  {
    // The order is env->lock, then functionsLock; nothing here nests them the other way round,
    // which could deadlock.
    const std::lock_guard<std::mutex> hold(lock);
    for (napi_threadsafe_function tsfn : left()) tsfn->closing = true;
  }
  // What was queued still runs, the destruction of released functions too;
  // the rest are destroyed with the environment.
  drain();
  for (napi_threadsafe_function tsfn : left()) stand_in::destroy(tsfn);
}

extern "C" {

napi_status napi_get_cb_info(napi_env, napi_callback_info info, size_t* argc, napi_value* argv, napi_value* thisArg,
                             void** data) {
  if (argc != nullptr) {
    // On entry *argc is the room in argv, on return the number of arguments passed. With room for
    // 2 and 1 argument, argv becomes {argument, nullptr} and *argc 1; with 3 arguments, argv gets
    // the first 2 and *argc is 3.
    for (size_t i = 0; i < *argc; ++i) argv[i] = i < info->arguments.size() ? info->arguments[i] : nullptr;
    *argc = info->arguments.size();
  }
  if (thisArg != nullptr) *thisArg = nullptr;
  if (data != nullptr) *data = nullptr;
  return napi_ok;
}

napi_status napi_is_buffer(napi_env, napi_value value, bool* result) {
  *result = value != nullptr && value->kind == napi_value__::bufferKind;
  return napi_ok;
}

napi_status napi_get_buffer_info(napi_env, napi_value value, void** data, size_t* length) {
  if (value == nullptr || value->kind != napi_value__::bufferKind) return napi_invalid_arg;
  *data = value->bytes.data();
  *length = value->bytes.size();
  return napi_ok;
}

napi_status napi_get_value_bool(napi_env, napi_value value, bool* result) {
  if (value == nullptr || value->kind != napi_value__::booleanKind) return napi_boolean_expected;
  *result = value->boolean;
  return napi_ok;
}

napi_status napi_get_boolean(napi_env env, bool value, napi_value* result) {
  *result = env->make(napi_value__::booleanKind);
  (*result)->boolean = value;
  return napi_ok;
}

napi_status napi_get_null(napi_env env, napi_value* result) {
  *result = env->make(napi_value__::nullKind);
  return napi_ok;
}

napi_status napi_get_global(napi_env env, napi_value* result) {
  *result = env->make(napi_value__::objectKind);
  return napi_ok;
}

napi_status napi_create_object(napi_env env, napi_value* result) {
  *result = env->make(napi_value__::objectKind);
  return napi_ok;
}

napi_status napi_create_int32(napi_env env, int32_t value, napi_value* result) {
  *result = env->make(napi_value__::numberKind);
  (*result)->number = value;
  return napi_ok;
}

napi_status napi_create_uint32(napi_env env, uint32_t value, napi_value* result) {
  *result = env->make(napi_value__::numberKind);
  (*result)->number = value;
  return napi_ok;
}

napi_status napi_create_string_utf8(napi_env env, const char*, size_t, napi_value* result) {
  *result = env->make(napi_value__::stringKind);
  return napi_ok;
}

napi_status napi_set_named_property(napi_env, napi_value object, const char* name, napi_value value) {
  object->properties[name] = value;
  return napi_ok;
}

napi_status napi_define_properties(napi_env env, napi_value object, size_t count,
                                   const napi_property_descriptor* properties) {
  for (size_t i = 0; i < count; ++i) {
    napi_value function = env->make(napi_value__::functionKind);
    // callExport later finds this function under its utf8name and calls native.
    function->native = properties[i].method;
    object->properties[properties[i].utf8name] = function;
  }
  return napi_ok;
}

napi_status napi_call_function(napi_env, napi_value, napi_value function, size_t, const napi_value*,
                               napi_value* result) {
  // Runs only a host function's script, without the arguments; a function made by the addon has
  // native instead, which is not run here.
  if (function->script) function->script();
  if (result != nullptr) *result = nullptr;
  return napi_ok;
}

napi_status napi_add_env_cleanup_hook(napi_env env, napi_cleanup_hook fun, void* arg) {
  env->cleanupHooks.emplace_back(fun, arg);
  return napi_ok;
}

napi_status napi_remove_env_cleanup_hook(napi_env env, napi_cleanup_hook fun, void* arg) {
  // Removes the first entry that matches both function and argument; when none does, the list
  // stays as it is and the status is still napi_ok.
  for (auto at = env->cleanupHooks.begin(); at != env->cleanupHooks.end(); ++at)
    if (at->first == fun && at->second == arg) {
      env->cleanupHooks.erase(at);
      break;
    }
  return napi_ok;
}

napi_status napi_create_threadsafe_function(napi_env env, napi_value func, napi_value, napi_value, size_t,
                                            size_t initial_thread_count, void* thread_finalize_data,
                                            napi_finalize thread_finalize_cb, void* context,
                                            napi_threadsafe_function_call_js call_js_cb,
                                            napi_threadsafe_function* result) {
  if (func == nullptr || func->kind != napi_value__::functionKind) return napi_function_expected;
  // Owned by functionsOf's list until destroy deletes it. The initializers follow the order of the
  // struct's fields, so the two must change together.
  auto* tsfn = new napi_threadsafe_function__{env, func, call_js_cb, context, thread_finalize_cb,
                                              thread_finalize_data, initial_thread_count};
  {
    const std::lock_guard<std::mutex> hold(stand_in::functionsLock);
    stand_in::functionsOf[env].push_back(tsfn);
  }
  ++env->liveFunctions;
  *result = tsfn;
  return napi_ok;
}

// Any thread.
napi_status napi_call_threadsafe_function(napi_threadsafe_function tsfn, void* data, napi_threadsafe_function_call_mode) {
  napi_env env = tsfn->env;
  const std::lock_guard<std::mutex> hold(env->lock);
  // Tested before closing, because the last release sets that flag too and napi_closing would then
  // hide the misuse.
  if (tsfn->threads == 0) {
    ++stand_in::misuses;
    return napi_invalid_arg;
  }
  if (tsfn->closing) return napi_closing;
  // The raw pointer is still valid when this entry runs: destruction is queued behind it or, at
  // the environment's end, follows the drain.
  env->queue.push_back([env, tsfn, data] { tsfn->callJs(env, tsfn->function, tsfn->context, data); });
  return napi_ok;
}

// Any thread: once no thread holds it, it is destroyed on its environment's
// thread after the calls already queued.
napi_status napi_release_threadsafe_function(napi_threadsafe_function tsfn, napi_threadsafe_function_release_mode) {
  napi_env env = tsfn->env;
  const std::lock_guard<std::mutex> hold(env->lock);
  if (tsfn->threads == 0) {
    ++stand_in::misuses;
    return napi_invalid_arg;
  }
  // With two holders, the first release takes threads from 2 to 1 and queues nothing; the second
  // reaches 0 and queues the destruction. If the environment is already ending, end destroys the
  // function instead.
  if (--tsfn->threads == 0 && !tsfn->closing) {
    tsfn->closing = true;
    env->queue.push_back([tsfn] { stand_in::destroy(tsfn); });
  }
  return napi_ok;
}

}  // extern "C"
