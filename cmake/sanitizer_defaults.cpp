// Options the sanitizer runtime asks a program for before main: stop at the
// first report of either sanitizer, and check more than by default.

extern "C" {

const char* __asan_default_options() {
  return "halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:"
         "check_initialization_order=1:strict_init_order=1";
}

const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

}
