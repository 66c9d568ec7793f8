// The options of kavrel-keys and the mode they select.
#pragma once

#include <span>
#include <string_view>

#include "watched_key.h"

namespace kavrel::keys {

enum class Mode { selfTest, check, watch };

struct CommandLine {
  Mode mode;
  const WatchedKey& watched;
  bool request;
};

// `args` are the arguments without the program name. There is no malformed
// command line: options are whole arguments matched exactly, anywhere, and
// anything else is ignored.
CommandLine parseCommandLine(std::span<const std::string_view> args);

}  // namespace kavrel::keys
