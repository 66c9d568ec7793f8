#include "reading_order.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace kavrel::ocr {

namespace {

constexpr std::size_t insertionSortLimit = 64;

// Each observation moves toward the front while it reads before the one just
// ahead of it, and stops at the first that it does not.
void insertionSort(std::vector<TextObservation>& items) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    for (std::size_t j = i; j > 0 && inReadingOrder(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
  }
}

// Bottom-up merge of sorted runs. Every step moves one element from one of
// the two runs into the output, so the work is bounded by the list's length
// whatever the comparison answers, and taking from the left run unless the
// right one reads strictly first keeps equal observations in input order.
void mergeSort(std::vector<TextObservation>& items) {
  std::vector<TextObservation> scratch(items.size());
  std::vector<TextObservation>* from = &items;
  std::vector<TextObservation>* to = &scratch;
  const std::size_t n = items.size();
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t left = 0; left < n; left += 2 * width) {
      const std::size_t middle = std::min(left + width, n);
      const std::size_t right = std::min(left + 2 * width, n);
      std::size_t a = left, b = middle, out = left;
      while (a < middle && b < right)
        (*to)[out++] = std::move(inReadingOrder((*from)[b], (*from)[a]) ? (*from)[b++] : (*from)[a++]);
      while (a < middle) (*to)[out++] = std::move((*from)[a++]);
      while (b < right) (*to)[out++] = std::move((*from)[b++]);
    }
    std::swap(from, to);
  }
  if (from != &items) items = std::move(*from);
}

}  // namespace

bool inReadingOrder(const TextObservation& a, const TextObservation& b) {
  const double aMid = midY(a.boundingBox), bMid = midY(b.boundingBox);
  if (std::fabs(aMid - bMid) > lineTolerance) return aMid > bMid;  // the higher one first
  return minX(a.boundingBox) < minX(b.boundingBox);
}

void sortIntoReadingOrder(std::vector<TextObservation>& observations) {
  if (observations.size() < insertionSortLimit) insertionSort(observations);
  else mergeSort(observations);
}

}  // namespace kavrel::ocr
