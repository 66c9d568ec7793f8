// The engine's parallel regions, run by this program itself on the calling
// thread, at once. The engine enters a region (a set of sections, one per
// gate of its network's cells) for every step of every line it reads; the
// OpenMP runtime sets up a team for each, even a team of one thread, and
// with one engine per core that bookkeeping costs a tenth of the time.
// These are the runtime's entry points that GCC's code calls, defined in
// the program itself so that they take the place of the runtime's own
// (which still answers the body's calls for its thread number and the
// number of threads as on a thread outside any team: 0 of 1). Any region
// entered some other way still gets a single thread: see
// single_threaded_engine.h.

namespace {

// The sections of the innermost region this thread runs: the next to hand
// out, and how many there are.
struct Sections {
  unsigned next = 1, count = 0;
};
thread_local Sections sections;

}  // namespace

extern "C" {

void GOMP_parallel(void (*body)(void*), void* data, unsigned /*threads*/, unsigned /*flags*/) { body(data); }

void GOMP_parallel_sections(void (*body)(void*), void* data, unsigned /*threads*/, unsigned count,
                            unsigned /*flags*/) {
  const Sections outer = sections;
  sections = {1, count};
  body(data);
  sections = outer;
}

// The number of the next section to run, from 1; 0 once all have run.
unsigned GOMP_sections_next() { return sections.next <= sections.count ? sections.next++ : 0; }

void GOMP_sections_end_nowait() {}

}  // extern "C"
