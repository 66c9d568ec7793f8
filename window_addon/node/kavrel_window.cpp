// The Node-API face of the addon: the module's entry points and its exports.
// Nothing here throws or logs; every failure is a plain result.
#define NAPI_VERSION 8
#include <node_api.h>

#include "module_state.h"
#include "pinning.h"
#include "space_watch.h"

namespace kavrel::window {

namespace {

// The window that the handle in `value` names, if any.
std::optional<Window> resolveHandle(napi_env env, napi_value value) {
  bool isBuffer = false;
  if (napi_is_buffer(env, value, &isBuffer) != napi_ok || !isBuffer) return std::nullopt;
  void* data = nullptr;
  size_t length = 0;
  if (napi_get_buffer_info(env, value, &data, &length) != napi_ok) return std::nullopt;
  return windowFromHandle(windowSystem(), handleAddress(data, length));
}

napi_value boolean(napi_env env, bool value) {
  napi_value result = nullptr;
  napi_get_boolean(env, value, &result);
  return result;
}

// A flag that is not a boolean keeps its default.
bool flag(napi_env env, napi_value value, bool fallback) {
  bool read = fallback;
  return napi_get_value_bool(env, value, &read) == napi_ok ? read : fallback;
}

napi_value Pin(napi_env env, napi_callback_info info) {
  size_t argc = 3;
  napi_value argv[3] = {};
  napi_get_cb_info(env, info, &argc, argv, nullptr, nullptr);
  if (argc == 0) return boolean(env, false);
  const std::optional<Window> window = resolveHandle(env, argv[0]);
  if (!window) return boolean(env, false);
  const bool raise = argc >= 2 ? flag(env, argv[1], true) : true;
  const bool front = argc >= 3 ? flag(env, argv[2], false) : false;
  pin(windowSystem(), *window, raise, front);
  return boolean(env, true);
}

napi_value Inspect(napi_env env, napi_callback_info info) {
  size_t argc = 1;
  napi_value argv[1] = {};
  napi_get_cb_info(env, info, &argc, argv, nullptr, nullptr);
  napi_value nothing = nullptr;
  napi_get_null(env, &nothing);
  if (argc == 0) return nothing;
  const std::optional<Window> window = resolveHandle(env, argv[0]);
  if (!window) return nothing;
  const std::optional<WindowState> state = windowSystem().state(*window);
  if (!state) return nothing;

  napi_value object = nullptr, level = nullptr, behavior = nullptr;
  napi_create_object(env, &object);
  napi_create_int32(env, static_cast<int32_t>(state->level), &level);
  napi_create_uint32(env, static_cast<uint32_t>(state->collectionBehavior), &behavior);
  // Set in this order, so that the keys enumerate in it.
  napi_set_named_property(env, object, "level", level);
  napi_set_named_property(env, object, "behavior", behavior);
  napi_set_named_property(env, object, "hidesOnDeactivate", boolean(env, state->hidesOnDeactivate));
  napi_set_named_property(env, object, "canHide", boolean(env, state->canHide));
  napi_set_named_property(env, object, "appVisible", boolean(env, state->isVisible));
  napi_set_named_property(env, object, "occludedVisible",
                          boolean(env, (state->occlusionState & occlusionStateVisible) != 0));
  return object;
}

napi_value ExpectedBehaviorValue(napi_env env, napi_callback_info) {
  napi_value result = nullptr;
  napi_create_uint32(env, static_cast<uint32_t>(pinnedCollectionBehavior), &result);
  return result;
}

napi_value ExpectedLevelValue(napi_env env, napi_callback_info) {
  napi_value result = nullptr;
  napi_create_int32(env, static_cast<int32_t>(raisedLevel), &result);
  return result;
}

}  // namespace

}  // namespace kavrel::window

extern "C" {

NAPI_MODULE_EXPORT int32_t node_api_module_get_api_version_v1(void) { return NAPI_VERSION; }

NAPI_MODULE_EXPORT napi_value napi_register_module_v1(napi_env env, napi_value exports) {
  using namespace kavrel::window;
  const struct {
    const char* name;
    napi_callback callback;
  } entries[] = {
      {"pin", Pin},
      {"inspect", Inspect},
      {"expectedBehavior", ExpectedBehaviorValue},
      {"expectedLevel", ExpectedLevelValue},
      {"watchSpaces", WatchSpaces},
  };
  // All five are made first, then set in the same order.
  napi_value functions[5] = {};
  for (size_t i = 0; i < 5; ++i)
    napi_create_function(env, entries[i].name, NAPI_AUTO_LENGTH, entries[i].callback, nullptr, &functions[i]);
  for (size_t i = 0; i < 5; ++i) napi_set_named_property(env, exports, entries[i].name, functions[i]);
  return exports;
}

}  // extern "C"
