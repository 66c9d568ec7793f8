// Options the sanitizer runtime asks a program for before main: stop at the
// first report of either sanitizer, and check more than by default. The
// options themselves are set in sanitized_build.cmake. And the leaks of a
// library that are not ours to mend.

extern "C" {

const char* __asan_default_options() { return KAVREL_ASAN_OPTIONS; }

const char* __ubsan_default_options() { return KAVREL_UBSAN_OPTIONS; }

// The recognition engine leaks the row it makes of a line on some readings
// of a single line (a hundred bytes, in the library's own code); the program
// reads one image and exits. Leaks of this code base still count, and the
// list of suppressed ones stays off standard error, which the tests check.
const char* __lsan_default_suppressions() { return "leak:libtesseract.so\n"; }

const char* __lsan_default_options() { return "print_suppressions=0"; }

}
