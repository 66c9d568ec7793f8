#include "image_file.h"

#include <fcntl.h>
#include <leptonica/allheaders.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace kavrel::ocr {

void PixDeleter::operator()(Pix* pix) const { pixDestroy(&pix); }

namespace {

// Reads `count` bytes from `fd` into `into`; false when the file ends first.
bool readFully(int fd, l_uint8* into, std::size_t count) {
  for (std::size_t done = 0; done < count;) {
    const ssize_t n = ::read(fd, into + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The whole file, when it is a regular file (after following links) of a
// plausible size that starts like an image. Opening never waits: a FIFO is
// opened non-blocking and then refused. A file that is no image is refused
// after its first bytes, however large it is.
bool readImageBytes(const std::string& path, std::vector<l_uint8>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size <= maxFileBytes;
  if (ok) {
    // Every format Leptonica knows shows itself in its first 12 bytes.
    const auto size = static_cast<std::size_t>(info.st_size);
    l_uint8 head[12] = {};
    const std::size_t headSize = std::min(size, sizeof head);
    l_int32 format = IFF_UNKNOWN;
    ok = readFully(fd, head, headSize) && findFileFormatBuffer(head, &format) == 0 && format != IFF_UNKNOWN;
    if (ok) {
      bytes.resize(size);
      std::copy(head, head + headSize, bytes.begin());
      ok = readFully(fd, bytes.data() + headSize, size - headSize);
    }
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
  if (!readImageBytes(path, bytes)) return nullptr;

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
