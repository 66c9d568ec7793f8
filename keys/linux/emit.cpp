#include "emit.h"

#include <unistd.h>

#include <cstring>
#include <string>

namespace kavrel::keys {

void emit(std::string_view text) {
  // Every line the program writes fits the stack buffer, so emitting from
  // the event callback allocates nothing.
  char buffer[512];
  if (text.size() < sizeof buffer) {
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\n';
    (void)!::write(STDOUT_FILENO, buffer, text.size() + 1);
    return;
  }
  std::string line(text);
  line += '\n';
  (void)!::write(STDOUT_FILENO, line.data(), line.size());
}

}  // namespace kavrel::keys
