// The keyboard platform as a script, for tests of the program's modes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "keyboard.h"
#include "line_writer.h"

namespace kavrel::keys {

struct Delivery {
  EventType type;
  EventFlags flags;
  std::int64_t keyCode;
  std::uint64_t ms;  // timestamp in milliseconds, delivered in nanoseconds
};

// The platform as a script: it answers the permission queries from a list,
// and its event loop delivers a fixed list of events. Every call and every
// output line goes into one log, so their order can be checked.
class ScriptedKeyboard final : public Keyboard, public LineWriter {
 public:
  std::vector<bool> preflightAnswers{true};
  bool tapAvailable = true;
  std::vector<Delivery> deliveries;
  std::vector<std::string> log;
  std::vector<std::string> lines;

  bool preflightListenAccess() override {
    log.push_back("preflight");
    const bool answer = preflightAnswers.front();
    if (preflightAnswers.size() > 1) preflightAnswers.erase(preflightAnswers.begin());
    return answer;
  }
  void requestListenAccess() override { log.push_back("request"); }
  Tap* createTap(std::uint64_t eventMask, TapCallback callback, void* userData) override {
    log.push_back("createTap " + std::to_string(eventMask));
    if (!tapAvailable) return nullptr;
    callback_ = callback;
    userData_ = userData;
    return reinterpret_cast<Tap*>(&tapToken_);
  }
  void addToRunLoop(Tap* tap) override { log.push_back(ours(tap) ? "addToRunLoop" : "addToRunLoop?"); }
  void enableTap(Tap* tap) override { log.push_back(ours(tap) ? "enableTap" : "enableTap?"); }
  void startInputReader() override { log.push_back("startInputReader"); }
  void runLoop() override {
    log.push_back("runLoop");
    for (const Delivery& d : deliveries) callback_(d.type, {d.flags, d.keyCode, d.ms * 1'000'000}, userData_);
  }
  void emit(std::string_view text) override {
    log.push_back("emit " + std::string(text));
    lines.emplace_back(text);
  }

 private:
  bool ours(Tap* tap) const { return tap == reinterpret_cast<const Tap*>(&tapToken_); }
  int tapToken_ = 0;
  TapCallback callback_ = nullptr;
  void* userData_ = nullptr;
};

}  // namespace kavrel::keys
