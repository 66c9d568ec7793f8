// A square bracket that the engine read as a round one or a brace ("{ 12%]"
// for "[ 12%]", the progress of a build): its closing bracket, read right,
// tells what it is.
#pragma once

#include <string>

namespace kavrel::ocr {

// `text` with each opening round bracket or brace that a square bracket
// closes written as a square bracket. Only the opening one changes: a
// closing round bracket after a square one can be meant, as in a
// half-open interval ("[0, 1)").
std::string withSquareBrackets(const std::string& text);

}  // namespace kavrel::ocr
