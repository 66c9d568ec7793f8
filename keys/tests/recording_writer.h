// A line writer that keeps what it is given, for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "line_writer.h"

namespace kavrel::keys {

class RecordingWriter final : public LineWriter {
 public:
  void emit(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

}  // namespace kavrel::keys
