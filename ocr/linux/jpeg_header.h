// What a JPEG's header says beside its pixels: which way up they are meant
// to be shown, and how coarsely they were stored.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kavrel::ocr {

// The EXIF orientation of the JPEG in `bytes`: 1 (as stored) to 8, as the
// EXIF standard numbers them. 1 for anything without a readable tag.
// Cameras and phones store the pixels as the sensor saw them and record
// how to turn them; a photo of a screen taken upright is stored on its side.
int jpegOrientation(const std::uint8_t* bytes, std::size_t size);

// The mean step of the JPEG's first quantisation table (the brightness's,
// in the files encoders write): about 6 at quality 95, 12 at 90, 35 at 70,
// the coarser the more the codec rings around sharp edges. 0 for anything
// without a readable table.
double jpegLuminanceStep(const std::uint8_t* bytes, std::size_t size);

}  // namespace kavrel::ocr
