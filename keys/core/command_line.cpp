#include "command_line.h"

#include <algorithm>

namespace kavrel::keys {

namespace {

bool has(std::span<const std::string_view> args, std::string_view option) {
  return std::find(args.begin(), args.end(), option) != args.end();
}

// Only the first "--key" is looked at, and only its very next argument.
const WatchedKey& chooseKey(std::span<const std::string_view> args) {
  const auto key = std::find(args.begin(), args.end(), "--key");
  if (key == args.end() || key + 1 == args.end()) return rightCommand;
  return *(key + 1) == rightOption.name ? rightOption : rightCommand;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> args) {
  const Mode mode = has(args, "--self-test") ? Mode::selfTest : has(args, "--check") ? Mode::check : Mode::watch;
  return {mode, chooseKey(args), has(args, "--request")};
}

}  // namespace kavrel::keys
