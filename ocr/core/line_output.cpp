#include "line_output.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace kavrel::ocr {

namespace {

bool isWhitespaceOrNewline(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point that starts at `at`, and its length; length 0 when the
// bytes there are not a well-formed UTF-8 sequence.
std::pair<char32_t, std::size_t> decodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  // The lead byte tells the length and carries the code point's top bits.
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return {0, 0};
  char32_t c = lead & (0x7F >> length);
  if (at + length > text.size()) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!isContinuation(byte)) return {0, 0};
    c = (c << 6) | (byte & 0x3F);
  }
  const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, length};
}

}  // namespace

std::string_view trimWhitespace(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const auto [c, length] = decodeAt(text, begin);
    if (length == 0 || !isWhitespaceOrNewline(c)) break;
    begin += length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    // Step back to the start of the last character: at most three
    // continuation bytes before its lead byte.
    std::size_t start = end - 1;
    while (start > begin && end - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
    const auto [c, length] = decodeAt(text, start);
    if (length != end - start || !isWhitespaceOrNewline(c)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

double distanceFromTop(double edge) { return std::round((1 - edge) * 1000) / 1000; }

std::optional<std::string> plainLine(const TextObservation& observation) {
  if (!observation.bestCandidate) return std::nullopt;
  const std::string_view text = trimWhitespace(*observation.bestCandidate);
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> jsonLine(const TextObservation& observation) {
  std::optional<std::string> text = plainLine(observation);
  if (!text) return std::nullopt;
  const Rect box = observation.boundingBox;
  const double top = distanceFromTop(maxY(box));
  const double bottom = distanceFromTop(minY(box));
  // JSON has no number for a box edge that is not finite.
  if (!std::isfinite(top) || !std::isfinite(bottom)) return std::nullopt;
  nlohmann::ordered_json object;
  object["t"] = std::move(*text);
  object["top"] = top;
  object["bottom"] = bottom;
  try {
    // Compact; text that is not valid UTF-8 cannot be serialised.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

void writeLines(const std::vector<TextObservation>& sorted, bool boxes, LineSink& out) {
  for (const TextObservation& observation : sorted) {
    if (const auto line = boxes ? jsonLine(observation) : plainLine(observation)) out.writeLine(*line);
  }
}

}  // namespace kavrel::ocr
