#include "jpeg_header.h"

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

// Calls `visit(marker, segment, segmentSize)` for each marker segment that
// precedes the image data, until it returns true; false when none did.
template <typename Visit>
bool forEachSegment(const std::uint8_t* bytes, std::size_t size, Visit visit) {
  if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  std::size_t at = 2;
  while (at + 4 <= size) {
    if (bytes[at] != 0xFF) return false;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // Start of scan or end of image: the header is over.
    if (marker == 0xDA || marker == 0xD9) return false;
    const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
    if (length < 2 || at + 2 + length > size) return false;
    if (visit(marker, bytes + at + 4, length - 2)) return true;
    at += 2 + length;
  }
  return false;
}

}  // namespace

int jpegOrientation(const std::uint8_t* bytes, std::size_t size) {
  // The EXIF block is an APP1 segment.
  int orientation = asStored;
  forEachSegment(bytes, size, [&](std::uint8_t marker, const std::uint8_t* segment, std::size_t segmentSize) {
    static constexpr std::uint8_t exifId[] = {'E', 'x', 'i', 'f', 0, 0};
    if (marker != 0xE1 || segmentSize < sizeof exifId || !std::equal(exifId, exifId + sizeof exifId, segment))
      return false;
    orientation = orientationInExif(segment + sizeof exifId, segmentSize - sizeof exifId);
    return true;
  });
  return orientation;
}

double jpegLuminanceStep(const std::uint8_t* bytes, std::size_t size) {
  // A DQT segment holds one table or more, each a byte of precision (high
  // half: 0 for 8-bit steps, 1 for 16-bit) and number (low half), then its
  // 64 steps.
  double mean = 0;
  forEachSegment(bytes, size, [&](std::uint8_t marker, const std::uint8_t* segment, std::size_t segmentSize) {
    if (marker != 0xDB) return false;
    for (std::size_t at = 0; at < segmentSize;) {
      const int precision = segment[at] >> 4, number = segment[at] & 0x0F;
      const std::size_t stepBytes = precision == 0 ? 1 : 2;
      if (precision > 1 || segmentSize - at - 1 < 64 * stepBytes) return false;
      if (number == 0) {
        long sum = 0;
        for (std::size_t k = 0; k < 64; ++k) {
          const std::uint8_t* step = segment + at + 1 + k * stepBytes;
          sum += stepBytes == 1 ? step[0] : (step[0] << 8 | step[1]);
        }
        mean = static_cast<double>(sum) / 64.0;
        return true;
      }
      at += 1 + 64 * stepBytes;
    }
    return false;
  });
  return mean;
}

}  // namespace kavrel::ocr
