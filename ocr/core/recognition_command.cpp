#include "recognition_command.h"

#include "reading_order.h"

namespace kavrel::ocr {

std::optional<Arguments> parseArguments(std::span<const std::string_view> args) {
  if (args.size() == 2) return Arguments{false, std::string(args[1])};
  if (args.size() == 3 && args[1] == "--boxes") return Arguments{true, std::string(args[2])};
  return std::nullopt;
}

Outcome runRecognition(std::span<const std::string_view> args, Recognizer& recognizer, LineSink& out) {
  const std::optional<Arguments> arguments = parseArguments(args);
  if (!arguments) return {2, std::string(usageMessage)};
  if (!recognizer.loadImage(arguments->path)) return {2, "could not read image\n"};

  // Only a failure of the accurate level, not an empty result, earns the
  // fast one; the first failure is never shown.
  Recognition recognition = recognizer.recognize(RecognitionLevel::accurate);
  if (!recognition.succeeded) recognition = recognizer.recognize(RecognitionLevel::fast);
  if (!recognition.succeeded) return {1, "ocr failed: " + recognition.failure + "\n"};

  sortIntoReadingOrder(recognition.observations);
  writeLines(recognition.observations, arguments->boxes, out);
  return {0, {}};
}

}  // namespace kavrel::ocr
