// How the tests print a box where an expectation fails.
#pragma once

#include <ostream>

#include "line_finder.h"

namespace kavrel::ocr {

inline void PrintTo(const PixelBox& b, std::ostream* out) {
  *out << "{" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << "}";
}

}  // namespace kavrel::ocr
