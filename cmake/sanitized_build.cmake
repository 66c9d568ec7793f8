# The sanitized build: everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, stopping at the first report, plus the
# libFuzzer targets. Needs clang, the only compiler with libFuzzer.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "KAVREL_SANITIZE needs clang (CXX=clang++)")
endif()

set(KAVREL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
# Coverage for the fuzz targets; the tests link the sanitizer runtime's
# default coverage hooks and ignore it.
add_compile_options(${KAVREL_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
# The XKB header names a field `explicit`; the files that include it rename
# the keyword around it, on purpose.
add_compile_options(-Wno-keyword-macro)

# Every program and the addon use one shared runtime: Node.js, which is not
# built with it, must preload it, and the programs it starts then find the
# very same library instead of a second copy.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir
                OUTPUT_VARIABLE KAVREL_SANITIZER_RUNTIME_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
set(KAVREL_SANITIZER_RUNTIME ${KAVREL_SANITIZER_RUNTIME_DIR}/libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so)
if(NOT EXISTS ${KAVREL_SANITIZER_RUNTIME})
  message(FATAL_ERROR "no shared AddressSanitizer runtime at ${KAVREL_SANITIZER_RUNTIME}")
endif()
add_link_options(${KAVREL_SANITIZER_FLAGS} -shared-libasan -Wl,-rpath,${KAVREL_SANITIZER_RUNTIME_DIR})

# The checks every program starts with, however it is run (compiled into
# it), and that Node.js gets from the addon tests' environment. Node.js
# keeps memory to the end on purpose and handles faults of its own
# (WebAssembly bounds checks): leaks are not counted there and its fault
# handler stays.
set(asan_options halt_on_error=1 detect_stack_use_after_return=1 strict_string_checks=1
    check_initialization_order=1 strict_init_order=1)
set(ubsan_options halt_on_error=1 print_stacktrace=1)
set(node_asan_options ${asan_options} detect_leaks=0 allow_user_segv_handler=1)
foreach(list asan_options ubsan_options node_asan_options)
  list(JOIN ${list} ":" ${list})
endforeach()
add_library(sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
target_compile_definitions(sanitizer_defaults PRIVATE
  KAVREL_ASAN_OPTIONS="${asan_options}" KAVREL_UBSAN_OPTIONS="${ubsan_options}")
link_libraries(sanitizer_defaults)
set(KAVREL_NODE_SANITIZER_ENVIRONMENT
  "LD_PRELOAD=${KAVREL_SANITIZER_RUNTIME}"
  "ASAN_OPTIONS=${node_asan_options}"
  "UBSAN_OPTIONS=${ubsan_options}")

# A fuzz target: `name` built from `source` against the libraries that
# follow, and a test that runs it once over each input of its committed corpus.
function(kavrel_add_fuzz_target name source corpus)
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${ARGN})
  # libFuzzer brings the C++ library in ahead of a shared sanitizer runtime;
  # a fuzz target is never started by Node.js, so it links the runtime in.
  target_link_options(${name} PRIVATE -fsanitize=fuzzer -static-libsan)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME fuzz.${name}.corpus COMMAND ${name} -runs=0 ${corpus})
  # scripts/fuzz reads the list of targets and their corpora from the build.
  set_property(GLOBAL APPEND PROPERTY KAVREL_FUZZ_TARGETS "$<TARGET_FILE:${name}> ${corpus}")
endfunction()
