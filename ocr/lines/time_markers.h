// The marker of a time of day after its figures ("9:31 AM"), which the
// engine reads with a figure or a lowercase letter in it.
#pragma once

#include <string>

namespace kavrel::ocr {

// `text` with each misread marker after a time of day written as it is
// printed. The capitals of "AM" and "PM", set small after figures, are
// read as "Am", "4m" or "4M"; no such reading is a word there. A time of
// day is an hour and minutes ("10:05"), or an hour alone before "Am" or
// "Pm", or before "4M" where the two are all the text (the hours of a day's
// timeline, "10 AM"). A lowercase "am" or "pm" is left as it is: some clocks print it so.
std::string withTimeMarkers(const std::string& text);

}  // namespace kavrel::ocr
