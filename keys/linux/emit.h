// The line writer on standard output.
#pragma once

#include <string_view>

#include "line_writer.h"

namespace kavrel::keys {

// Writes `text` and one line feed to descriptor 1 in a single write, with no
// buffering, so the host reads each line the moment it is emitted. When the
// reader has gone, the process ends with status 0; no other outcome of the
// write is examined.
void emit(std::string_view text);

class StandardOutput final : public LineWriter {
 public:
  void emit(std::string_view text) override { kavrel::keys::emit(text); }
};

}  // namespace kavrel::keys
