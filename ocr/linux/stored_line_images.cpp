// The engine hands the image of every line it reads from its layout
// analysis to its recognizer as a PNG file in memory, written and decoded
// again at once: a twentieth of the time this program spends reading
// lines. This takes the place of Leptonica's pixWriteMem and pixReadMem
// (the engine's calls go through the dynamic linker, as the parallel
// regions' do): an image the engine asks to have written as PNG is stored
// as its raw pixels behind a header of this program's own, and read back
// as they are. Any other file is written and read as Leptonica does.
#include <dlfcn.h>
#include <leptonica/allheaders.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// What begins a stored image, then its size, depth and resolution, then
// its rows as Leptonica holds them. No image file begins so.
constexpr char storedMagic[8] = {'k', 'v', 'r', 'l', 'p', 'i', 'x', '1'};

struct StoredHeader {
  char magic[8];
  std::int32_t width, height, depth, samples, wordsPerLine, xres, yres;
};

// Whether `pix` can be stored as raw pixels: without a colour map, of a
// depth the engine hands over.
bool storable(PIX* pix) {
  const l_int32 depth = pixGetDepth(pix);
  return pixGetColormap(pix) == nullptr && (depth == 1 || depth == 8 || depth == 32);
}

}  // namespace

extern "C" l_ok pixWriteMem(l_uint8** data, size_t* size, PIX* pix, l_int32 format) {
  using Writer = l_ok (*)(l_uint8**, size_t*, PIX*, l_int32);
  static const Writer library = reinterpret_cast<Writer>(dlsym(RTLD_NEXT, "pixWriteMem"));
  if (data == nullptr || size == nullptr) return 1;
  *data = nullptr, *size = 0;
  if (format == IFF_PNG && pix != nullptr && storable(pix)) {
    StoredHeader header{};
    header.width = pixGetWidth(pix), header.height = pixGetHeight(pix), header.depth = pixGetDepth(pix);
    header.samples = pixGetSpp(pix), header.wordsPerLine = pixGetWpl(pix);
    header.xres = pixGetXRes(pix), header.yres = pixGetYRes(pix);
    std::memcpy(header.magic, storedMagic, sizeof storedMagic);
    const size_t rows = size_t(header.wordsPerLine) * 4 * size_t(header.height);
    // Leptonica frees what it hands out with free().
    auto* bytes = static_cast<l_uint8*>(std::malloc(sizeof header + rows));
    if (bytes == nullptr) return 1;
    std::memcpy(bytes, &header, sizeof header);
    std::memcpy(bytes + sizeof header, pixGetData(pix), rows);
    *data = bytes, *size = sizeof header + rows;
    return 0;
  }
  if (library == nullptr) return 1;
  // A PNG file of another kind is stored without compression all the same.
  if (format == IFF_PNG && pix != nullptr) pixSetZlibCompression(pix, 0);
  return library(data, size, pix, format);
}

extern "C" PIX* pixReadMem(const l_uint8* data, size_t size) {
  using Reader = PIX* (*)(const l_uint8*, size_t);
  static const Reader library = reinterpret_cast<Reader>(dlsym(RTLD_NEXT, "pixReadMem"));
  StoredHeader header;
  if (data != nullptr && size >= sizeof header && std::memcmp(data, storedMagic, sizeof storedMagic) == 0) {
    std::memcpy(&header, data, sizeof header);
    if (header.width <= 0 || header.height <= 0 || header.wordsPerLine <= 0 || header.samples < 1 ||
        header.samples > 4 || (header.depth != 1 && header.depth != 8 && header.depth != 32) ||
        size - sizeof header != size_t(header.wordsPerLine) * 4 * size_t(header.height))
      return nullptr;
    PIX* pix = pixCreateNoInit(header.width, header.height, header.depth);
    if (pix == nullptr || pixGetWpl(pix) != header.wordsPerLine) {
      pixDestroy(&pix);
      return nullptr;
    }
    std::memcpy(pixGetData(pix), data + sizeof header, size - sizeof header);
    pixSetResolution(pix, header.xres, header.yres);
    pixSetSpp(pix, header.samples);
    return pix;
  }
  return library == nullptr ? nullptr : library(data, size);
}
