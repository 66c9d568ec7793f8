// watchSpaces(callback): the host's callback runs, with no arguments, once
// for every change of the active workspace.
#pragma once

#include "module_state.h"

namespace kavrel::window {

napi_value WatchSpaces(napi_env env, napi_callback_info info);

}  // namespace kavrel::window
