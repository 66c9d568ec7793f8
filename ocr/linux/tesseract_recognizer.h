// The recognizer seam with Leptonica and Tesseract's LSTM engine.
#pragma once

#include <memory>

#include "image_file.h"
#include "line_readers.h"
#include "recognizer.h"

namespace kavrel::ocr {

class TesseractRecognizer final : public Recognizer {
 public:
  // Starts the engines of the accurate level as soon as the file holds an
  // image, so that they load their model while it is decoded.
  bool loadImage(const std::string& path) override;
  // Accurate: text lines found region by region, each read on its own by
  // one of several engines. Fast: one engine on the bitmap as it is, with
  // its own page layout.
  Recognition recognize(RecognitionLevel level) override;

 private:
  PixPtr bitmap_;
  // The file was stored coarsely enough that its codec rings around edges.
  bool lossy_ = false;
  std::unique_ptr<LineReaders> readers_;
};

}  // namespace kavrel::ocr
