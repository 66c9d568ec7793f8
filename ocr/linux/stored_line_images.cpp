// The engine hands the image of every line it reads from its layout
// analysis to its recognizer as a PNG file in memory, written with zlib's
// default effort and decoded again at once: a twentieth of the time this
// program spends reading lines. This takes the place of Leptonica's
// pixWriteMem (the engine's calls go through the dynamic linker, as the
// parallel regions' do) and asks for PNG files stored without compression,
// which carry the same pixels. Any other file is written as Leptonica
// writes it.
#include <dlfcn.h>
#include <leptonica/allheaders.h>

extern "C" l_ok pixWriteMem(l_uint8** data, size_t* size, PIX* pix, l_int32 format) {
  using Writer = l_ok (*)(l_uint8**, size_t*, PIX*, l_int32);
  static const Writer library = reinterpret_cast<Writer>(dlsym(RTLD_NEXT, "pixWriteMem"));
  if (library == nullptr) {
    *data = nullptr, *size = 0;
    return 1;
  }
  if (format == IFF_PNG && pix != nullptr) pixSetZlibCompression(pix, 0);
  return library(data, size, pix, format);
}
