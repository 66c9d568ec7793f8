#include "tesseract_recognizer.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <memory>

#include "jpeg_header.h"
#include "quiet_streams.h"
#include "screenshot_reading.h"
#include "single_threaded_engine.h"
#include "transparency.h"

namespace kavrel::ocr {

namespace {

// A JPEG stored with quantisation steps this coarse on average (quality 90
// or lower) rings around sharp edges enough to blur the marks of text.
constexpr double coarseJpegStep = 8;

Recognition failed(std::string description) { return {false, {}, std::move(description)}; }

// The fast level: a fresh engine on the whole image as it is, with its own
// page layout. One observation per text line, its box normalised: 0 to 1,
// origin bottom-left, y up.
Recognition readWholeImage(Pix* image) {
  tesseract::TessBaseAPI api;
  api.SetVariable("debug_file", "/dev/null");
  if (api.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
    return failed("the English recognition model could not be loaded");
  api.SetPageSegMode(tesseract::PSM_AUTO);
  api.SetImage(image);
  api.SetSourceResolution(96);
  if (api.Recognize(nullptr) != 0) return failed("the recognizer could not read the image");

  const double width = pixGetWidth(image), height = pixGetHeight(image);
  Recognition recognition{true, {}, {}};
  const std::unique_ptr<tesseract::ResultIterator> line(api.GetIterator());
  if (!line) return recognition;
  constexpr auto level = tesseract::RIL_TEXTLINE;
  do {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (line->Empty(level) || !line->BoundingBox(level, &left, &top, &right, &bottom)) continue;
    TextObservation observation;
    observation.boundingBox = {left / width, 1 - bottom / height, (right - left) / width, (bottom - top) / height};
    if (const std::unique_ptr<char[]> text(line->GetUTF8Text(level)); text) observation.bestCandidate = text.get();
    recognition.observations.push_back(std::move(observation));
  } while (line->Next(level));
  return recognition;
}

}  // namespace

bool TesseractRecognizer::loadImage(const std::string& path) {
  QuietStreams quiet;
  std::vector<std::uint8_t> bytes;
  if (!readImageBytes(path, bytes)) return false;
  // The engines load their model while the image is decoded and its lines
  // are found.
  readers_ = std::make_unique<LineReaders>(engineCount());
  bitmap_ = flattenTransparency(decodeImage(bytes.data(), bytes.size()));
  lossy_ = jpegLuminanceStep(bytes.data(), bytes.size()) >= coarseJpegStep;
  return bitmap_ != nullptr;
}

Recognition TesseractRecognizer::recognize(RecognitionLevel level) {
  if (!bitmap_) return failed("no image was loaded");
  QuietStreams quiet;
  keepEngineOnThisThread();
  if (level == RecognitionLevel::fast) return readWholeImage(bitmap_.get());
  if (!readers_) readers_ = std::make_unique<LineReaders>(engineCount());
  const std::unique_ptr<LineReaders> readers = std::move(readers_);
  return readScreenshot(bitmap_.get(), *readers, lossy_);
}

}  // namespace kavrel::ocr
