// Where the program's output lines go. The program writes whole lines only,
// each one the moment it is decided.
#pragma once

#include <string_view>

namespace kavrel::keys {

class LineWriter {
 public:
  virtual ~LineWriter() = default;
  // Writes `text` followed by one line feed.
  virtual void emit(std::string_view text) = 0;
};

}  // namespace kavrel::keys
