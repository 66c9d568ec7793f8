#include "screenshot_reading.h"

#include <leptonica/allheaders.h>

#include <algorithm>

#include "image_file.h"
#include "close_items.h"
#include "line_box.h"
#include "line_readers.h"
#include "line_words.h"
#include "lone_triangles.h"
#include "monospace_rows.h"
#include "stacked_dots.h"
#include "text_detection.h"
#include "tree_branches.h"

namespace kavrel::ocr {

namespace {

// The engine's own line ends and any break inside a line become spaces:
// one observation is one line.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// The branches before each line: its cells as wide as its characters' pitch
// where it shows one, or else the pitch most lines of trees show (a short
// name in a listing shows too few characters to tell its own).
std::vector<BranchText> branchesBeforeLines(const std::vector<PixelBox>& lines, const std::vector<LineText>& texts,
                                            const TreeBranches& branches) {
  std::vector<BranchText> before(lines.size());
  if (branches.trunks.empty()) return before;
  const auto pitchOf = [](const LineText& text) { return text.pitch > 0 ? text.pitch : text.evenPitch; };
  std::vector<double> pitches;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (pitchOf(texts[i]) <= 0) continue;
    before[i] = branchesBefore(lines[i], pitchOf(texts[i]), branches);
    if (!before[i].text.empty()) pitches.push_back(pitchOf(texts[i]));
  }
  if (pitches.empty()) return before;
  std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
  const double most = pitches[pitches.size() / 2];
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (pitchOf(texts[i]) <= 0) before[i] = branchesBefore(lines[i], most, branches);
  return before;
}

}  // namespace

Recognition readScreenshot(Pix* image, LineReaders& readers, bool lossy) {
  const PixPtr gray(pixConvertTo8(image, 0));
  if (!gray) return {false, {}, "the image could not be turned into grey levels"};
  TreeBranches branches;
  const std::vector<PixelBox> lines = detectTextLines(gray.get(), lossy, &branches);
  const std::optional<std::vector<LineText>> texts = readers.read(gray.get(), lines);
  if (!texts) return {false, {}, "the English recognition model could not be loaded"};

  const std::vector<BranchText> before = branchesBeforeLines(lines, *texts, branches);
  std::vector<ReadLine> read;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineText& text = (*texts)[i];
    std::string line =
        onlySpecks(text.text) || doubtfulMark(text.text, text.confidence) ? std::string() : oneLine(text.text);
    PixelBox box = lines[i];
    double textLeft = text.left;
    if (!before[i].text.empty() && !line.empty()) {
      line = before[i].text + line;
      box.left = std::min(box.left, before[i].left);
      textLeft = box.left;
    }
    // No letter stands on a baseline below the line's ink, where the engine
    // at times puts it: the line's box would reach below its text and out
    // of its row.
    const double baseline = std::min(text.baseline, static_cast<double>(box.bottom));
    read.push_back({box, line, text.pitch, baseline, lineXHeight(line, box, baseline, text.xHeight), text.evenPitch,
                    textLeft, text.right, text.proportional, text.inkHeight});
  }
  const double width = pixGetWidth(gray.get()), height = pixGetHeight(gray.get());
  Recognition recognition{true, {}, {}};
  for (const ReadLine& line : sizeLoneTriangles(joinCloseItems(joinMonospacedItems(joinStackedDots(std::move(read)))))) {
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
