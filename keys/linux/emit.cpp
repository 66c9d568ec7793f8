#include "emit.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kavrel::keys {

namespace {

// The host reads the lines; once it has closed its end, nobody ever will,
// and watching on is pointless: the program ends as it does at the end of
// its input. Any other outcome of the write is not examined.
void write(const char* data, std::size_t size) {
  if (::write(STDOUT_FILENO, data, size) < 0 && errno == EPIPE) _exit(0);
}

}  // namespace

void emit(std::string_view text) {
  // Every line the program writes fits the stack buffer, so emitting from
  // the event callback allocates nothing.
  char buffer[512];
  if (text.size() < sizeof buffer) {
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\n';
    write(buffer, text.size() + 1);
    return;
  }
  std::string line(text);
  line += '\n';
  write(line.data(), line.size());
}

}  // namespace kavrel::keys
