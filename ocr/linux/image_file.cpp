#include "image_file.h"

#include <fcntl.h>
#include <leptonica/allheaders.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace kavrel::ocr {

void PixDeleter::operator()(Pix* pix) const { pixDestroy(&pix); }

namespace {

// The whole file, when it is a regular file (after following links) of a
// plausible size. Opening never waits: a FIFO is opened non-blocking and
// then refused.
bool readRegularFile(const std::string& path, std::vector<l_uint8>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size <= maxFileBytes;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // A file that shrank while being read is not the image it claimed to be.
    ok = done == bytes.size();
  }
  ::close(fd);
  return ok;
}

bool saneSize(l_int32 width, l_int32 height) {
  return width > 0 && height > 0 && width <= maxImageSide && height <= maxImageSide &&
         std::int64_t{width} * height <= maxImagePixels;
}

}  // namespace

PixPtr readImageFile(const std::string& path) {
  std::vector<l_uint8> bytes;
  if (!readRegularFile(path, bytes)) return nullptr;

  l_int32 format = IFF_UNKNOWN, width = 0, height = 0;
  if (pixReadHeaderMem(bytes.data(), bytes.size(), &format, &width, &height, nullptr, nullptr, nullptr) != 0)
    return nullptr;
  if (format == IFF_UNKNOWN || !saneSize(width, height)) return nullptr;

  // Leptonica reads the first page of a multi-page file, and refuses a JPEG
  // with damaged data rather than returning it half grey.
  PixPtr pix(pixReadMem(bytes.data(), bytes.size()));
  if (!pix || !saneSize(pixGetWidth(pix.get()), pixGetHeight(pix.get()))) return nullptr;
  return pix;
}

}  // namespace kavrel::ocr
