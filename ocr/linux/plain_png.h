// Decoding the PNG files that screenshots are: 8 bits per sample, grey, RGB
// or RGBA, not interlaced. Their image data is inflated in one piece, many
// times faster than the streaming inflation of Leptonica's reader, and the
// image is decoded before any of its lines can be read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "image_file.h"

namespace kavrel::ocr {

// The image of the PNG file in `bytes`, as Leptonica's reader gives it
// (8 bits per pixel for grey, 32 for colour, samples per pixel 1, 3 or 4,
// resolution from its physical pixel size), when it is a plain one as
// above, whole and sound. Null for any other: Leptonica's reader decides
// what such a file holds, and whether it holds an image at all.
PixPtr decodePlainPng(const std::uint8_t* bytes, std::size_t size);

}  // namespace kavrel::ocr
