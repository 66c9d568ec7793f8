// The Node-API face of the addon: the module's entry points and its exports.
// Nothing here throws or logs; every failure is a plain result. Any
// JavaScript thread may call any export at any moment.
#include "module_state.h"
#include "pinning.h"
#include "space_watch.h"

#include <iterator>

namespace kavrel::window {

ModuleState& moduleState() {
  // Made once and never destroyed: the observer's thread and the exports may
  // run until the very end of the process.
  static ModuleState* const state = new ModuleState();
  return *state;
}

namespace {

// The object address that the handle in `value` holds, if it is a buffer.
std::optional<NativeObject> handleIn(napi_env env, napi_value value) {
  bool isBuffer = false;
  if (napi_is_buffer(env, value, &isBuffer) != napi_ok || !isBuffer) return std::nullopt;
  void* data = nullptr;
  size_t length = 0;
  if (napi_get_buffer_info(env, value, &data, &length) != napi_ok) return std::nullopt;
  return handleAddress(data, length);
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
  const std::optional<NativeObject> address = handleIn(env, argv[0]);
  const bool raise = argc >= 2 ? flag(env, argv[1], true) : true;
  const bool front = argc >= 3 ? flag(env, argv[2], false) : false;
  const std::lock_guard<FairLock> hold(moduleState().lock);
  windowSystem().beginCall();
  const std::optional<Window> window = windowFromHandle(windowSystem(), address);
  if (!window) return boolean(env, false);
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
  const std::optional<NativeObject> address = handleIn(env, argv[0]);
  std::optional<WindowState> state;
  {
    const std::lock_guard<FairLock> hold(moduleState().lock);
    windowSystem().beginCall();
    const std::optional<Window> window = windowFromHandle(windowSystem(), address);
    if (window) state = windowSystem().state(*window);
  }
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
  // Plain writable, enumerable properties, in this order, as assignments
  // would make them.
  constexpr auto attributes = static_cast<napi_property_attributes>(napi_writable | napi_enumerable | napi_configurable);
  const napi_property_descriptor exported[] = {
      {"pin", nullptr, Pin, nullptr, nullptr, nullptr, attributes, nullptr},
      {"inspect", nullptr, Inspect, nullptr, nullptr, nullptr, attributes, nullptr},
      {"expectedBehavior", nullptr, ExpectedBehaviorValue, nullptr, nullptr, nullptr, attributes, nullptr},
      {"expectedLevel", nullptr, ExpectedLevelValue, nullptr, nullptr, nullptr, attributes, nullptr},
      {"watchSpaces", nullptr, WatchSpaces, nullptr, nullptr, nullptr, attributes, nullptr},
  };
  napi_define_properties(env, exports, std::size(exported), exported);
  return exports;
}

}  // extern "C"
