/*
 * Points standard output and standard error at /dev/null, keeping duplicates from which the
 * destructor puts them back.
 */
#include "quiet_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace kavrel::ocr {

QuietStreams::QuietStreams() {
  // Flushed first, or text already buffered would end up in /dev/null.
  std::fflush(stdout);
  std::fflush(stderr);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  // Copies start at 3, clear of the standard descriptors; a failed one leaves its stream
  // unredirected.
  savedOutput_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  savedError_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (savedOutput_ >= 0) ::dup2(nowhere, STDOUT_FILENO);
  if (savedError_ >= 0) ::dup2(nowhere, STDERR_FILENO);
  ::close(nowhere);
}

QuietStreams::~QuietStreams() {
  // Whatever the libraries left in the C streams' buffers goes nowhere too.
  std::fflush(stdout);
  std::fflush(stderr);
  if (savedOutput_ >= 0) {
    ::dup2(savedOutput_, STDOUT_FILENO);
    ::close(savedOutput_);
  }
  if (savedError_ >= 0) {
    ::dup2(savedError_, STDERR_FILENO);
    ::close(savedError_);
  }
}

}  // namespace kavrel::ocr
