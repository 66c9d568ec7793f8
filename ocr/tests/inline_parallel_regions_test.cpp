// The engine's parallel regions, entered the way GCC's code enters them, run
// on the calling thread: every section once, nested regions included.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

extern "C" {
void GOMP_parallel(void (*body)(void*), void* data, unsigned threads, unsigned flags);
void GOMP_parallel_sections(void (*body)(void*), void* data, unsigned threads, unsigned count, unsigned flags);
unsigned GOMP_sections_next();
void GOMP_sections_end_nowait();
}

namespace {

struct Runs {
  std::thread::id caller = std::this_thread::get_id();
  std::vector<unsigned> order;
  bool elsewhere = false;
};

// The body of a region of two sections, as GCC outlines it.
void innerBody(void* data) {
  auto& runs = *static_cast<Runs*>(data);
  for (unsigned section = GOMP_sections_next(); section; section = GOMP_sections_next())
    runs.order.push_back(10 + section);
  GOMP_sections_end_nowait();
}

// A region of four sections, the second of which enters a region of its own.
void outerBody(void* data) {
  auto& runs = *static_cast<Runs*>(data);
  for (unsigned section = GOMP_sections_next(); section; section = GOMP_sections_next()) {
    runs.order.push_back(section);
    if (std::this_thread::get_id() != runs.caller) runs.elsewhere = true;
    if (section == 2) GOMP_parallel_sections(innerBody, data, 2, 2, 0);
  }
  GOMP_sections_end_nowait();
}

TEST(InlineParallelRegions, RunEverySectionOnceOnTheCallingThread) {
  Runs runs;
  GOMP_parallel_sections(outerBody, &runs, 4, 4, 0);
  EXPECT_EQ(runs.order, (std::vector<unsigned>{1, 2, 11, 12, 3, 4}));
  EXPECT_FALSE(runs.elsewhere);
  // Once a region is over, the next begins at its first section.
  runs.order.clear();
  GOMP_parallel_sections(innerBody, &runs, 2, 2, 0);
  EXPECT_EQ(runs.order, (std::vector<unsigned>{11, 12}));

  GOMP_parallel([](void* data) { static_cast<Runs*>(data)->order.push_back(99); }, &runs, 4, 0);
  EXPECT_EQ(runs.order.back(), 99u);
}

}  // namespace
