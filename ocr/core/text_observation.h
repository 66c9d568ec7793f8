// One recognised text region: where it is and what it says.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

namespace kavrel::ocr {

// Normalised to the image, 0 to 1 across its width and height, origin at
// the bottom-left corner, y growing upward. Width and height may be
// negative; the edges below hold for either sign.
struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
};

inline double minX(const Rect& r) { return std::min(r.x, r.x + r.width); }
inline double minY(const Rect& r) { return std::min(r.y, r.y + r.height); }
inline double maxY(const Rect& r) { return std::max(r.y, r.y + r.height); }
inline double midY(const Rect& r) { return r.y + r.height / 2; }

struct TextObservation {
  Rect boundingBox;
  // The recognizer's best reading, in UTF-8; absent when it offers none.
  std::optional<std::string> bestCandidate;
};

}  // namespace kavrel::ocr
