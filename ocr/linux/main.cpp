// kavrel-ocr [--boxes] <image>: prints the text of one image in reading order.
#include <leptonica/allheaders.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "recognition_command.h"
#include "tesseract_recognizer.h"

namespace {

class StandardOutput final : public kavrel::ocr::LineSink {
 public:
  void writeLine(std::string_view line) override {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  setMsgSeverity(L_SEVERITY_NONE);
  const std::vector<std::string_view> args(argv, argv + argc);
  kavrel::ocr::TesseractRecognizer recognizer;
  StandardOutput out;
  const kavrel::ocr::Outcome outcome = kavrel::ocr::runRecognition(args, recognizer, out);
  if (!outcome.message.empty()) std::fputs(outcome.message.c_str(), stderr);
  std::exit(outcome.status);
}
