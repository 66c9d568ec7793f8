// The recognizer seam with Leptonica and Tesseract's LSTM engine.
#pragma once

#include "image_file.h"
#include "recognizer.h"

namespace kavrel::ocr {

class TesseractRecognizer final : public Recognizer {
 public:
  bool loadImage(const std::string& path) override;
  // Accurate: the screenshot pipeline, then the engine. Fast: the engine on
  // the bitmap as it is. A fresh engine each time.
  Recognition recognize(RecognitionLevel level) override;

 private:
  PixPtr bitmap_;
};

}  // namespace kavrel::ocr
