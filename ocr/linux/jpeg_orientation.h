// Which way up a JPEG is meant to be shown. Cameras and phones store the
// pixels as the sensor saw them and record in the file's EXIF data how to
// turn them; a photo of a screen taken upright is stored on its side.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kavrel::ocr {

// The EXIF orientation of the JPEG in `bytes`: 1 (as stored) to 8, as the
// EXIF standard numbers them. 1 for anything without a readable tag.
int jpegOrientation(const std::uint8_t* bytes, std::size_t size);

}  // namespace kavrel::ocr
