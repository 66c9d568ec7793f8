// The frames a GIF file declares. The GIF decoder reads every frame of a
// file into memory at once, each at the size its own descriptor claims, before
// anyone can look at the first one: those sizes have to be known first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kavrel::ocr {

struct GifFrames {
  std::int64_t count = 0;
  std::int64_t totalPixels = 0;  // the sum of every frame's width times height
  std::int64_t largestSide = 0;  // the longest side of any frame
};

// What the frames of the GIF in `bytes` claim, up to the end of its block
// structure: the trailer, a block the format does not know, or the end of
// the data, whichever comes first. Bytes that are no GIF declare no frames.
GifFrames declaredGifFrames(const std::uint8_t* bytes, std::size_t size);

}  // namespace kavrel::ocr
