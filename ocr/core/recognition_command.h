// kavrel-ocr [--boxes] <image>: from the arguments to the exit status.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "line_output.h"
#include "recognizer.h"

namespace kavrel::ocr {

inline constexpr std::string_view usageMessage = "usage: kavrel-ocr [--boxes] <image>\n";

struct Arguments {
  bool boxes;
  std::string path;
};

// `args` holds the program name first. The mode and path follow from the
// count alone; "--boxes" counts only in front of the path.
std::optional<Arguments> parseArguments(std::span<const std::string_view> args);

struct Outcome {
  int status;
  std::string message;  // for standard error; empty on success
};

// Every failure is decided before the first line reaches `out`.
Outcome runRecognition(std::span<const std::string_view> args, Recognizer& recognizer, LineSink& out);

}  // namespace kavrel::ocr
