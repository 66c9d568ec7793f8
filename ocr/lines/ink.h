// The ink of a line's image, as the rules that look at its shapes see it.
#pragma once

#include <functional>

namespace kavrel::ocr {

// Whether the pixel at column `x`, row `y` is ink.
using IsInk = std::function<bool(int x, int y)>;

}  // namespace kavrel::ocr
