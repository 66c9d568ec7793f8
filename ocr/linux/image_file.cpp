#include "image_file.h"

#include <fcntl.h>
#include <leptonica/allheaders.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "gif_frames.h"
#include "jpeg_header.h"
#include "plain_png.h"

namespace kavrel::ocr {

void PixDeleter::operator()(Pix* pix) const { pixDestroy(&pix); }
void BoxDeleter::operator()(Box* box) const { boxDestroy(&box); }

namespace {

// Every format Leptonica knows shows itself in its first 12 bytes.
constexpr std::size_t formatHeadSize = 12;

// The format the first bytes show, IFF_UNKNOWN for none.
l_int32 formatOf(const l_uint8* bytes, std::size_t size) {
  // Leptonica always reads 12 bytes: a shorter start is padded with zeros.
  l_uint8 head[formatHeadSize] = {};
  std::copy(bytes, bytes + std::min(size, formatHeadSize), head);
  l_int32 format = IFF_UNKNOWN;
  return findFileFormatBuffer(head, &format) == 0 ? format : IFF_UNKNOWN;
}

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

bool saneSize(l_int32 width, l_int32 height) {
  return width > 0 && height > 0 && width <= maxImageSide && height <= maxImageSide &&
         std::int64_t{width} * height <= maxImagePixels;
}

}  // namespace

// The whole file, when it is a regular file (after following links) of a
// plausible size that starts like an image. Opening never waits: a FIFO is
// opened non-blocking and then refused. A file that is no image is refused
// after its first bytes, however large it is.
bool readImageBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size <= maxFileBytes;
  if (ok) {
    const auto size = static_cast<std::size_t>(info.st_size);
    l_uint8 head[formatHeadSize] = {};
    const std::size_t headSize = std::min(size, sizeof head);
    ok = readFully(fd, head, headSize) && formatOf(head, headSize) != IFF_UNKNOWN;
    if (ok) {
      bytes.resize(size);
      std::copy(head, head + headSize, bytes.begin());
      ok = readFully(fd, bytes.data() + headSize, size - headSize);
    }
  }
  ::close(fd);
  return ok;
}

PixPtr turnUpright(PixPtr pix, int orientation) {
  if (!pix) return pix;
  // Orientations 5 to 8 lie on their side: a quarter turn clockwise first,
  // then the mirroring that 5 and 7 add.
  PixPtr turned;
  switch (orientation) {
    case 2: turned.reset(pixFlipLR(nullptr, pix.get())); break;
    case 3: turned.reset(pixRotate180(nullptr, pix.get())); break;
    case 4: turned.reset(pixFlipTB(nullptr, pix.get())); break;
    case 5:
    case 6:
    case 7: turned.reset(pixRotateOrth(pix.get(), 1)); break;
    case 8: turned.reset(pixRotateOrth(pix.get(), 3)); break;
    default: return pix;
  }
  if (turned && orientation == 5) pixFlipLR(turned.get(), turned.get());
  if (turned && orientation == 7) pixFlipTB(turned.get(), turned.get());
  return turned;
}

PixPtr readImageFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!readImageBytes(path, bytes)) return nullptr;
  return decodeImage(bytes.data(), bytes.size());
}

PixPtr decodeImage(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0 || static_cast<std::int64_t>(size) > maxFileBytes) return nullptr;
  const l_int32 format = formatOf(bytes, size);
  if (format == IFF_UNKNOWN) return nullptr;
  if (format == IFF_GIF) {
    // Even reading a GIF's header decodes all its frames, each at the size
    // it claims: a few hundred bytes could ask for gigabytes.
    const GifFrames frames = declaredGifFrames(bytes, size);
    if (frames.count > maxGifFrames || frames.totalPixels > maxImagePixels || frames.largestSide > maxImageSide)
      return nullptr;
  }
  l_int32 headerFormat = IFF_UNKNOWN, width = 0, height = 0;
  if (pixReadHeaderMem(bytes, size, &headerFormat, &width, &height, nullptr, nullptr, nullptr) != 0) return nullptr;
  if (headerFormat == IFF_UNKNOWN || !saneSize(width, height)) return nullptr;

  // Leptonica reads the first page of a multi-page file, and refuses a JPEG
  // with damaged data rather than returning it half grey.
  PixPtr pix(format == IFF_PNG ? decodePlainPng(bytes, size) : nullptr);
  if (!pix) pix.reset(pixReadMem(bytes, size));
  if (!pix || !saneSize(pixGetWidth(pix.get()), pixGetHeight(pix.get()))) return nullptr;
  if (format == IFF_JFIF_JPEG) pix = turnUpright(std::move(pix), jpegOrientation(bytes, size));
  return pix;
}

}  // namespace kavrel::ocr
