// Arbitrary lists through the reading-order sort: any size, any boxes, NaN
// and infinities included. The result is always a permutation of the input,
// and below 64 observations exactly what a straight insertion sort makes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_property.h"
#include "fuzz_values.h"
#include "reading_order.h"

using kavrel::requireProperty;

namespace {

using namespace kavrel::ocr;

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
  while (in.remaining_bytes() > 0 && input.size() < 5000) input.push_back({fuzzRect(in), std::to_string(input.size())});

  std::vector<TextObservation> sorted = input;
  sortIntoReadingOrder(sorted);

  requireProperty(sorted.size() == input.size(), "the sort keeps the length");
  std::vector<bool> seen(input.size(), false);
  for (std::size_t label : labels(sorted)) {
    requireProperty(label < input.size() && !seen[label], "every observation comes out exactly once");
    seen[label] = true;
  }
  if (input.size() < 64)
    requireProperty(labels(sorted) == labels(straightInsertionSort(input)), "short lists sort as insertion sort");
  return 0;
}
