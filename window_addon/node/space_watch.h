// watchSpaces(callback): the host's callback runs, with no arguments, once
// for every change of the active workspace.
#pragma once

#define NAPI_VERSION 8
#include <node_api.h>

namespace kavrel::window {

napi_value WatchSpaces(napi_env env, napi_callback_info info);

}  // namespace kavrel::window
