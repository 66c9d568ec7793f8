// Cost of one tap-rule step and of one event through the watcher's
// callback, and proof that neither allocates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tap_rule.h"
#include "watcher.h"

namespace {
// Constant-initialized, so allocations made before main are counted too; relaxed increments
// suffice for a plain tally that guards no other data.
std::atomic<long> allocations{0};
}  // namespace

// Replaces the global operator for the whole program; the default array form forwards here, so
// new[] is counted as well.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be mistaken for exhaustion, so an empty request asks
  // for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using kavrel::keys::TapRule;

// A tap every 0.5 s: press, release, then a foreign modifier and a typed key.
static void BM_TapCycle(benchmark::State& state) {
  TapRule rule(54);
  double t = 0;
  long taps = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    // Held for 0.1 s with releases 0.5 s apart, each press meets maxHold 0.45 and minGap 0.3. The
    // last two calls come after the release, when no press is open, and change nothing.
    rule.flagsChanged(54, true, false, t);
    taps += rule.flagsChanged(54, false, false, t + 0.1);
    rule.flagsChanged(56, true, true, t + 0.2);
    rule.otherInput();
    t += 0.5;
    benchmark::DoNotOptimize(rule);
  }
  state.counters["allocations"] = static_cast<double>(allocations.load() - before);
  // Four calls per iteration: 1,000,000 iterations in 0.02 s give a rate of 2e8, inverted to 5e-9
  // s, or 5 ns.
  state.counters["ns/call"] = benchmark::Counter(static_cast<double>(state.iterations()) * 4,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (taps != static_cast<long>(state.iterations())) state.SkipWithError("a tap was missed");
}
BENCHMARK(BM_TapCycle);

static void BM_OtherInput(benchmark::State& state) {
  TapRule rule(54);
  // Leaves a press open so that otherInput() takes its writing branch.
  rule.flagsChanged(54, true, false, 0);
  for (auto _ : state) {
    rule.otherInput();
    benchmark::DoNotOptimize(rule);
  }
}
BENCHMARK(BM_OtherInput);

// A platform that is never asked anything, and a line writer that drops lines.
class Silent final : public kavrel::keys::Keyboard, public kavrel::keys::LineWriter {
 public:
  bool preflightListenAccess() override { return true; }
  void requestListenAccess() override {}
  Tap* createTap(std::uint64_t, kavrel::keys::TapCallback, void*) override { return nullptr; }
  void addToRunLoop(Tap*) override {}
  void enableTap(Tap*) override {}
  void startInputReader() override {}
  void runLoop() override {}
  void emit(std::string_view) override { ++lines; }
  long lines = 0;
};

// A right Command tap, a typed key and a Shift change, every 0.5 s.
static void BM_TapCallback(benchmark::State& state) {
  using namespace kavrel::keys;
  Silent platform;
  Watcher watcher(rightCommand, platform, platform);
  std::uint64_t ns = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    // 0x100010 is the Command mask plus the right-hand side bit 0x10, so only the watched key
    // reads as down; the zero flags that follow are its release and emit the line.
    tapCallback(eventFlagsChanged, {0x100010, 54, ns}, &watcher);
    tapCallback(eventFlagsChanged, {0, 54, ns + 100'000'000}, &watcher);
    tapCallback(eventKeyDown, {0, 38, ns + 200'000'000}, &watcher);
    tapCallback(eventFlagsChanged, {0x20002, 56, ns + 300'000'000}, &watcher);
    ns += 500'000'000;
  }
  state.counters["allocations"] = static_cast<double>(allocations.load() - before);
  state.counters["ns/event"] = benchmark::Counter(static_cast<double>(state.iterations()) * 4,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // A stray "tap-other" would raise the count too, so it also fails here.
  if (platform.lines != static_cast<long>(state.iterations())) state.SkipWithError("a tap was missed");
}
BENCHMARK(BM_TapCallback);

BENCHMARK_MAIN();
