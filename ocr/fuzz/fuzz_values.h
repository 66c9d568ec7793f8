// Box coordinates for the fuzz targets: a fine grid around the image where
// line tolerance and rounding have their edges, values that break
// arithmetic, and any double at all.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <limits>

#include "text_observation.h"

namespace kavrel::ocr {

inline double fuzzCoordinate(FuzzedDataProvider& in) {
  constexpr double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::lowest(),
                                 std::numeric_limits<double>::denorm_min(),
                                 -0.0,
                                 0.012,
                                 0.0005,
                                 0.9995,
                                 1.0005,
                                 -0.0005};
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return in.ConsumeIntegralInRange(-100, 1100) * 0.001;
    case 1:
      return in.PickValueInArray(specials);
    case 2:
      return in.ConsumeFloatingPoint<double>();
    default:
      return in.ConsumeProbability<double>();
  }
}

inline Rect fuzzRect(FuzzedDataProvider& in) {
  Rect r;
  r.x = fuzzCoordinate(in);
  r.y = fuzzCoordinate(in);
  r.width = fuzzCoordinate(in);
  r.height = fuzzCoordinate(in);
  return r;
}

}  // namespace kavrel::ocr
