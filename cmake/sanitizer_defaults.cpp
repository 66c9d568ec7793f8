// Options the sanitizer runtime asks a program for before main: stop at the
// first report of either sanitizer, and check more than by default. The
// options themselves are set in sanitized_build.cmake.

extern "C" {

const char* __asan_default_options() { return KAVREL_ASAN_OPTIONS; }

const char* __ubsan_default_options() { return KAVREL_UBSAN_OPTIONS; }

}
