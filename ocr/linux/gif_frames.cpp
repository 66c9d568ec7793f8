#include "gif_frames.h"

#include <algorithm>
#include <cstring>

namespace kavrel::ocr {

namespace {

class Reader {
 public:
  Reader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  bool has(std::size_t count) const { return size_ - at_ >= count; }
  bool skip(std::size_t count) {
    if (!has(count)) return false;
    at_ += count;
    return true;
  }
  int byte() { return has(1) ? bytes_[at_++] : -1; }
  // Little-endian, as every GIF number.
  std::int64_t word() {
    if (!has(2)) return -1;
    const std::int64_t value = bytes_[at_] | (bytes_[at_ + 1] << 8);
    at_ += 2;
    return value;
  }
  // A colour table follows a descriptor whose packed byte has its top bit set.
  bool skipColourTable(int packed) { return (packed & 0x80) == 0 || skip(3u << ((packed & 7) + 1)); }
  // One data sub-block: a length byte and that many bytes.
  bool skipSubBlock() {
    const int length = byte();
    return length >= 0 && skip(static_cast<std::size_t>(length));
  }
  // Data sub-blocks up to and with the first one of length zero.
  bool skipSubBlocks() {
    for (;;) {
      const int length = byte();
      if (length <= 0) return length == 0;
      if (!skip(static_cast<std::size_t>(length))) return false;
    }
  }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr int extensionIntroducer = 0x21, imageSeparator = 0x2C;

}  // namespace

GifFrames declaredGifFrames(const std::uint8_t* bytes, std::size_t size) {
  GifFrames frames;
  // The decoder looks at "GIF" alone, not at the version after it.
  if (bytes == nullptr || size < 6 || std::memcmp(bytes, "GIF", 3) != 0) return frames;
  Reader in(bytes, size);
  in.skip(6);
  // The logical screen: width, height, packed fields, background, aspect.
  if (!in.skip(4)) return frames;
  const int screenPacked = in.byte();
  if (!in.skip(2) || !in.skipColourTable(screenPacked)) return frames;

  for (;;) {
    const int block = in.byte();
    if (block == extensionIntroducer) {
      // The decoder reads the label and the first sub-block, and then
      // sub-blocks up to an empty one, even when the first was empty.
      if (in.byte() < 0 || !in.skipSubBlock() || !in.skipSubBlocks()) return frames;
    } else if (block == imageSeparator) {
      in.skip(4);  // left and top
      const std::int64_t width = in.word(), height = in.word();
      if (width < 0 || height < 0) return frames;
      // The decoder allocates for the frame as soon as it has read this far.
      ++frames.count;
      frames.totalPixels += width * height;
      frames.largestSide = std::max({frames.largestSide, width, height});
      const int packed = in.byte();
      if (packed < 0 || !in.skipColourTable(packed) || in.byte() < 0 || !in.skipSubBlocks()) return frames;
    } else {
      return frames;  // the trailer, or a block the decoder refuses
    }
  }
}

}  // namespace kavrel::ocr
