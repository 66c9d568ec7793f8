#include "jpeg_orientation.h"

#include <algorithm>

namespace kavrel::ocr {

namespace {

constexpr int asStored = 1;
constexpr std::uint16_t orientationTag = 0x0112;
constexpr std::uint16_t shortType = 3;

// Reads the TIFF structure inside an EXIF segment, in either byte order.
class TiffReader {
 public:
  TiffReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  bool readHeader() {
    if (size_ < 8) return false;
    if (bytes_[0] == 'I' && bytes_[1] == 'I') littleEndian_ = true;
    else if (bytes_[0] == 'M' && bytes_[1] == 'M') littleEndian_ = false;
    else return false;
    return u16(2) == 42;
  }
  bool fits(std::size_t at, std::size_t count) const { return at <= size_ && count <= size_ - at; }
  std::uint16_t u16(std::size_t at) const {
    return littleEndian_ ? std::uint16_t(bytes_[at] | bytes_[at + 1] << 8)
                         : std::uint16_t(bytes_[at] << 8 | bytes_[at + 1]);
  }
  std::uint32_t u32(std::size_t at) const {
    return littleEndian_ ? std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16
                         : std::uint32_t(u16(at)) << 16 | std::uint32_t(u16(at + 2));
  }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  bool littleEndian_ = true;
};

// The orientation recorded in the first image directory of an EXIF block.
int orientationInExif(const std::uint8_t* tiff, std::size_t size) {
  TiffReader reader(tiff, size);
  if (!reader.readHeader()) return asStored;
  const std::size_t directory = reader.u32(4);
  if (!reader.fits(directory, 2)) return asStored;
  const std::size_t entries = reader.u16(directory);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t entry = directory + 2 + 12 * i;
    if (!reader.fits(entry, 12)) return asStored;
    if (reader.u16(entry) != orientationTag) continue;
    if (reader.u16(entry + 2) != shortType || reader.u32(entry + 4) != 1) return asStored;
    const int value = reader.u16(entry + 8);
    return value >= 1 && value <= 8 ? value : asStored;
  }
  return asStored;
}

}  // namespace

int jpegOrientation(const std::uint8_t* bytes, std::size_t size) {
  if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return asStored;
  // Walk the marker segments that precede the image data; the EXIF block is
  // an APP1 segment among them.
  std::size_t at = 2;
  while (at + 4 <= size) {
    if (bytes[at] != 0xFF) return asStored;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // Start of scan or end of image: no orientation came before the pixels.
    if (marker == 0xDA || marker == 0xD9) return asStored;
    const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
    if (length < 2 || at + 2 + length > size) return asStored;
    const std::uint8_t* segment = bytes + at + 4;
    const std::size_t segmentSize = length - 2;
    static constexpr std::uint8_t exifId[] = {'E', 'x', 'i', 'f', 0, 0};
    if (marker == 0xE1 && segmentSize >= sizeof exifId &&
        std::equal(exifId, exifId + sizeof exifId, segment))
      return orientationInExif(segment + sizeof exifId, segmentSize - sizeof exifId);
    at += 2 + length;
  }
  return asStored;
}

}  // namespace kavrel::ocr
