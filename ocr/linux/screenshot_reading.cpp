#include "screenshot_reading.h"

#include <leptonica/allheaders.h>

#include "image_file.h"
#include "close_items.h"
#include "line_box.h"
#include "line_readers.h"
#include "line_words.h"
#include "lone_triangles.h"
#include "monospace_rows.h"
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

Recognition readScreenshot(Pix* image, LineReaders& readers, bool lossy) {
  const PixPtr gray(pixConvertTo8(image, 0));
  if (!gray) return {false, {}, "the image could not be turned into grey levels"};
  const std::vector<PixelBox> lines = detectTextLines(gray.get(), lossy);
  const std::optional<std::vector<LineText>> texts = readers.read(gray.get(), lines);
  if (!texts) return {false, {}, "the English recognition model could not be loaded"};

  std::vector<ReadLine> read;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineText& text = (*texts)[i];
    const std::string line =
        onlySpecks(text.text) || doubtfulMark(text.text, text.confidence) ? std::string() : oneLine(text.text);
    // No letter stands on a baseline below the line's ink, where the engine
    // at times puts it: the line's box would reach below its text and out
    // of its row.
    const double baseline = std::min(text.baseline, static_cast<double>(lines[i].bottom));
    read.push_back({lines[i], line, text.pitch, baseline, lineXHeight(line, lines[i], baseline, text.xHeight),
                    text.evenPitch, text.left, text.right, text.proportional});
  }
  const double width = pixGetWidth(gray.get()), height = pixGetHeight(gray.get());
  Recognition recognition{true, {}, {}};
  for (const ReadLine& line : sizeLoneTriangles(joinCloseItems(joinMonospacedItems(std::move(read))))) {
    const VerticalExtent extent = lineBox(line.ink, line.baseline, line.xHeight);
    TextObservation observation;
    observation.boundingBox = {line.ink.left / width, 1 - extent.bottom / height, line.ink.width() / width,
                               (extent.bottom - extent.top) / height};
    observation.bestCandidate = line.text;

    recognition.observations.push_back(std::move(observation));
  }
  return recognition;
}

}  // namespace kavrel::ocr
