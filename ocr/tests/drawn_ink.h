// Characters drawn in rows of text for the tests of the rules that look at
// the shape of their ink: "#" is ink, anything else blank.
#pragma once

#include <string>
#include <vector>

#include "ink.h"

namespace kavrel::ocr {

// The ink of `rows`, which `IsInk` reads by column and row; none outside.
inline IsInk drawnInk(const std::vector<std::string>& rows) {
  return [rows](int x, int y) {
    return y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < static_cast<int>(rows[y].size()) &&
           rows[y][x] == '#';
  };
}

}  // namespace kavrel::ocr
