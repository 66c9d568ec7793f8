#include "time_markers.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace kavrel::ocr {

namespace {

bool digits(std::string_view s) {
  if (s.empty() || s.size() > 2) return false;
  for (const char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "10:05", "9:31".
bool hourAndMinutes(std::string_view word) {
  const std::size_t colon = word.find(':');
  // digits() also passes a single figure, so the length is checked here: "9:31" is a time, "9:3"
  // is not.
  return colon != std::string_view::npos && digits(word.substr(0, colon)) && word.size() - colon - 1 == 2 &&
         digits(word.substr(colon + 1));
}

// An hour of a twelve-hour clock, "1" to "12".
bool hourAlone(std::string_view word) {
  if (!digits(word)) return false;
  const int hour = std::stoi(std::string(word));
  return hour >= 1 && hour <= 12;
}

// The marker `word` stands for after a time given as `time`, or nothing.
// `label` tells that the two are the whole text: an hour alone and its
// marker label a row of a day's timeline ("10 AM").
std::string_view markerFor(std::string_view time, std::string_view word, bool label) {
  const bool minutes = hourAndMinutes(time);
  if (!minutes && !digits(time)) return {};
  if (word == "Am") return "AM";
  if (word == "Pm") return "PM";
  if ((minutes || (label && hourAlone(time))) && word == "4M") return "AM";
  if (minutes && word == "4m") return "AM";
  return {};
}

}  // namespace

std::string withTimeMarkers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::string_view previous;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word(text.data() + start, end - start);
    const bool label = end == text.size() && previous.data() == text.data();
    const std::string_view marker = markerFor(previous, word, label);
    out += marker.empty() ? word : marker;
    if (end == text.size()) break;
    out += ' ';
    previous = word;
    start = end + 1;
  }
  return out;
}

}  // namespace kavrel::ocr
