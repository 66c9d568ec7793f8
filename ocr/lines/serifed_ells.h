// The lowercase "l" of a code font, with a serif at the top of its stem
// and a foot turned to the right, which the engine reads as a capital "L"
// ("reLay" for "relay", "Localhost" for "localhost").
#pragma once

#include "ink.h"

namespace kavrel::ocr {

// Whether the ink within the columns `left` to `right` and the rows `top`
// to `bottom` (the last of each excluded) holds a serif reaching left of
// the stem along its top rows: the stem of a capital "L" runs straight up.
bool serifedEll(int left, int top, int right, int bottom, const IsInk& ink);

}  // namespace kavrel::ocr
