// Reading one image file into a Leptonica bitmap, refusing anything that is
// not a regular file holding a whole image of a sane size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Pix;
struct Box;

namespace kavrel::ocr {

struct PixDeleter {
  void operator()(Pix* pix) const;
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

struct BoxDeleter {
  void operator()(Box* box) const;
};
using BoxPtr = std::unique_ptr<Box, BoxDeleter>;

// Above this many pixels an image is refused before any pixel is decoded:
// decoding and recognising it would take gigabytes.
inline constexpr std::int64_t maxImagePixels = 40'000'000;
inline constexpr std::int64_t maxImageSide = 32'767;
// The GIF decoder keeps a record for every frame of a file; a screenshot
// has one.
inline constexpr std::int64_t maxGifFrames = 10'000;
// A screenshot file is a few megabytes; anything far beyond is no image for us.
inline constexpr std::int64_t maxFileBytes = 256 << 20;

// The whole file at `path` (relative paths from the working directory),
// when it is a regular file, after following links, of a plausible size
// that starts like an image; false otherwise. A file that is no image is
// refused after its first bytes, however large; opening never waits.
bool readImageBytes(const std::string& path, std::vector<std::uint8_t>& bytes);

// `pix` turned as the EXIF `orientation` (1 to 8) asks, to be seen upright.
PixPtr turnUpright(PixPtr pix, int orientation);

// The first image of the file at `path`, or null. A JPEG is turned upright
// as its EXIF orientation asks.
PixPtr readImageFile(const std::string& path);

// The first image held in `bytes`, or null when they do not start like an
// image, claim a size beyond the bounds above, or do not decode whole.
PixPtr decodeImage(const std::uint8_t* bytes, std::size_t size);

}  // namespace kavrel::ocr
