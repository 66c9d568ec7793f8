// Building observations for tests.
#pragma once

#include <optional>
#include <string>

#include "text_observation.h"

namespace kavrel::ocr {

// A zero-height box whose middle is exactly `mid`.
inline TextObservation at(double mid, double left, std::optional<std::string> text = "x") {
  return {{left, mid, 0.1, 0}, std::move(text)};
}

}  // namespace kavrel::ocr
