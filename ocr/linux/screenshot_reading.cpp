#include "screenshot_reading.h"

#include <leptonica/allheaders.h>
#include <cstdio>
#include <cstdlib>

#include "image_file.h"
#include "line_readers.h"
#include "text_detection.h"

namespace kavrel::ocr {

namespace {

// The engine's own line ends and any break inside a line become spaces:
// one observation is one line.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

}  // namespace

Recognition readScreenshot(Pix* image) {
  LineReaders readers(engineCount());
  const PixPtr gray(pixConvertTo8(image, 0));
  if (!gray) return {false, {}, "the image could not be turned into grey levels"};
  const std::vector<PixelBox> lines = detectTextLines(gray.get());
  const std::optional<std::vector<LineText>> texts = readers.read(gray.get(), lines);
  if (!texts) return {false, {}, "the English recognition model could not be loaded"};

  const double width = pixGetWidth(gray.get()), height = pixGetHeight(gray.get());
  Recognition recognition{true, {}, {}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PixelBox& box = lines[i];
    TextObservation observation;
    observation.boundingBox = {box.left / width, 1 - box.bottom / height, box.width() / width, box.height() / height};
    observation.bestCandidate = oneLine((*texts)[i].text);
    static FILE* dbg = std::getenv("KO_DEBUG") ? fopen(std::getenv("KO_DEBUG"), "w") : nullptr;
    if (dbg) fprintf(dbg, "%zu: %d,%d,%d,%d conf %d: %s\n", i, box.left, box.top, box.width(), box.height(), (*texts)[i].confidence, observation.bestCandidate->c_str());
    recognition.observations.push_back(std::move(observation));
  }
  return recognition;
}

}  // namespace kavrel::ocr
