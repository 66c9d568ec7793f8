// Arbitrary lists through the reading-order sort: any size, any boxes, NaN
// and infinities included. The result is always a permutation of the input,
// and below 64 observations exactly what a straight insertion sort makes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_values.h"
#include "reading_order.h"

namespace {

using namespace kavrel::ocr;

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

// Each observation moves forward past every one that it reads before.
std::vector<TextObservation> straightInsertionSort(std::vector<TextObservation> items) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    TextObservation moving = items[i];
    std::size_t j = i;
    for (; j > 0 && inReadingOrder(moving, items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = moving;
  }
  return items;
}

std::vector<std::size_t> labels(const std::vector<TextObservation>& items) {
  std::vector<std::size_t> out;
  for (const TextObservation& o : items) out.push_back(std::stoul(*o.bestCandidate));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<TextObservation> input;
  // Each observation is labelled with its place in the input.
  while (in.remaining_bytes() > 0 && input.size() < 5000)
    input.push_back({fuzzRect(in), std::to_string(input.size())});

  std::vector<TextObservation> sorted = input;
  sortIntoReadingOrder(sorted);

  require(sorted.size() == input.size(), "the sort keeps the length");
  std::vector<bool> seen(input.size(), false);
  for (std::size_t label : labels(sorted)) {
    require(label < input.size() && !seen[label], "every observation comes out exactly once");
    seen[label] = true;
  }
  if (input.size() < 64) require(labels(sorted) == labels(straightInsertionSort(input)), "short lists sort as insertion sort");
  return 0;
}
