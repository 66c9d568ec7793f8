// The engine runs its parallel loops on GCC's OpenMP runtime, which it links
// itself. Its teams make a one-shot run several times slower on a few cores,
// their threads spinning while they wait; this program runs one engine per
// core instead, each on a single thread.
#pragma once

// The engine's OpenMP runtime; this program must set that very runtime,
// whatever compiler built it.
extern "C" void omp_set_max_active_levels(int levels);

namespace kavrel::ocr {

// Makes every parallel region that the engine enters on the calling thread
// run on that thread alone. The setting belongs to each thread: call it on
// every thread that runs an engine.
inline void keepEngineOnThisThread() { omp_set_max_active_levels(0); }

}  // namespace kavrel::ocr
