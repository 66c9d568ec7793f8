// What text recognition needs from the platform: one image turned into a
// bitmap, and the recognizer run on that bitmap at a given level.
#pragma once

#include <string>
#include <vector>

#include "text_observation.h"

namespace kavrel::ocr {

enum class RecognitionLevel { accurate = 0, fast = 1 };

struct Recognition {
  bool succeeded = false;
  std::vector<TextObservation> observations;  // in the recognizer's own order
  std::string failure;                        // a plain sentence, when it failed
};

class Recognizer {
 public:
  virtual ~Recognizer() = default;
  // Loads the image at `path` (relative paths from the working directory);
  // false when it cannot be read as an image.
  virtual bool loadImage(const std::string& path) = 0;
  // Recognises the loaded bitmap, unchanged, afresh at each call.
  virtual Recognition recognize(RecognitionLevel level) = 0;
};

}  // namespace kavrel::ocr
