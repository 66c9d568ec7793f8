#include "tesseract_recognizer.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <memory>

#include "quiet_streams.h"
#include "screenshot_pipeline.h"

// The engine runs its parallel loops on GCC's OpenMP runtime, which it links
// itself; this program must set that very runtime, whatever compiler built it.
extern "C" void omp_set_max_active_levels(int levels);

namespace kavrel::ocr {

namespace {

Recognition failed(std::string description) { return {false, {}, std::move(description)}; }

// Runs a fresh engine on `image`, which is the original scaled by `scale`
// (and prepared for screenshots when `prepared`). One observation per text
// line, its box mapped back to the original and normalised: 0 to 1, origin
// bottom-left, y up.
Recognition recognizeImage(PixPtr image, double scale, bool prepared, double originalWidth, double originalHeight) {
  // The engine's OpenMP teams make a one-shot run several times slower on a
  // few cores, their threads spinning while they wait. With no active level
  // allowed, every parallel region runs on this thread alone.
  omp_set_max_active_levels(0);
  tesseract::TessBaseAPI api;
  api.SetVariable("debug_file", "/dev/null");
  if (api.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
    return failed("the English recognition model could not be loaded");
  api.SetPageSegMode(tesseract::PSM_AUTO);
  // A prepared image is already dark text on light: trying doubtful lines
  // inverted again would only cost time.
  if (prepared) api.SetVariable("tessedit_do_invert", "0");
  // The engine keeps a copy of its own; ours goes at once.
  api.SetImage(image.get());
  image.reset();
  api.SetSourceResolution(static_cast<int>(96 * scale));
  if (api.Recognize(nullptr) != 0) return failed("the recognizer could not read the image");

  Recognition recognition{true, {}, {}};
  const std::unique_ptr<tesseract::ResultIterator> line(api.GetIterator());
  if (!line) return recognition;
  constexpr auto level = tesseract::RIL_TEXTLINE;
  do {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (line->Empty(level) || !line->BoundingBox(level, &left, &top, &right, &bottom)) continue;
    TextObservation observation;
    const double x = left / scale, width = (right - left) / scale;
    const double y = bottom / scale, height = (bottom - top) / scale;
    observation.boundingBox = {x / originalWidth, 1 - y / originalHeight, width / originalWidth,
                               height / originalHeight};
    if (const std::unique_ptr<char[]> text(line->GetUTF8Text(level)); text) observation.bestCandidate = text.get();
    recognition.observations.push_back(std::move(observation));
  } while (line->Next(level));
  return recognition;
}

}  // namespace

bool TesseractRecognizer::loadImage(const std::string& path) {
  QuietStreams quiet;
  bitmap_ = readImageFile(path);
  return bitmap_ != nullptr;
}

Recognition TesseractRecognizer::recognize(RecognitionLevel level) {
  if (!bitmap_) return failed("no image was loaded");
  QuietStreams quiet;
  const double width = pixGetWidth(bitmap_.get()), height = pixGetHeight(bitmap_.get());
  if (level == RecognitionLevel::fast) return recognizeImage(PixPtr(pixClone(bitmap_.get())), 1, false, width, height);
  PreparedImage prepared = prepareScreenshot(bitmap_.get());
  return recognizeImage(std::move(prepared.pix), prepared.scale, true, width, height);
}

}  // namespace kavrel::ocr
