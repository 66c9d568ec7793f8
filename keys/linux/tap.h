// What a tap is on Linux, whichever adapter delivers its events: the
// callback it calls and the events it lets through.
#pragma once

#include <cstdint>
#include <optional>

#include "keyboard.h"
#include "raw_event_translator.h"

namespace kavrel::keys {

struct Keyboard::Tap {
  TapCallback callback = nullptr;
  void* userData = nullptr;
  std::uint64_t eventMask = 0;
  bool enabled = false;

  // Calls back with the event, if there is one and the tap lets it through.
  void deliver(const std::optional<TranslatedEvent>& translated) {
    if (!translated || !enabled || callback == nullptr) return;
    if ((eventMask & (std::uint64_t{1} << translated->type)) == 0) return;
    callback(translated->type, translated->event, userData);
  }
};

// A thread that reads standard input to its end and then ends the process
// with status 0, whatever the main thread is doing.
void startStandardInputReader();

}  // namespace kavrel::keys
