// For fuzz targets: a property that every input must keep. A broken one
// ends the run with its description, which libFuzzer reports as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace kavrel {

inline void requireProperty(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace kavrel
