// Reading order: top to bottom, and left to right within one text line.
#pragma once

#include <vector>

#include "text_observation.h"

namespace kavrel::ocr {

// Observations whose vertical middles differ by no more than this, in
// units of the image height, lie on one text line.
inline constexpr double lineTolerance = 0.012;

// True when `a` is to be written before `b`.
bool inReadingOrder(const TextObservation& a, const TextObservation& b);

// A stable sort under inReadingOrder. Lying on one line is not transitive,
// so the comparison is no strict weak ordering: the sort stays in bounds and
// ends whatever it answers. Below 64 observations the result is exactly that
// of a straight insertion sort.
void sortIntoReadingOrder(std::vector<TextObservation>& observations);

}  // namespace kavrel::ocr
