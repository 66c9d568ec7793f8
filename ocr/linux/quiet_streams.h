// Keeps the libraries' own messages (Leptonica, Tesseract, libpng, libjpeg)
// off the program's standard output and standard error while it lives.
#pragma once

namespace kavrel::ocr {

class QuietStreams {
 public:
  QuietStreams();
  ~QuietStreams();
  QuietStreams(const QuietStreams&) = delete;
  QuietStreams& operator=(const QuietStreams&) = delete;

 private:
  int savedOutput_ = -1;
  int savedError_ = -1;
};

}  // namespace kavrel::ocr
