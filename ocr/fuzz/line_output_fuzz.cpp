// Arbitrary texts and boxes through the output lines. Trimming removes only
// whitespace, leaves none at either end and changes nothing a second time;
// every JSON line parses back to exactly "t", "top" and "bottom" with the
// trimmed text and the rounded distances; a line is dropped only for no
// text, no finite edge or invalid UTF-8, and never takes another with it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_property.h"
#include "fuzz_values.h"
#include "line_output.h"

using kavrel::requireProperty;

namespace {

using namespace kavrel::ocr;

// The text as units: a well-formed UTF-8 character, or a single byte that
// starts none (code point -1).
struct Unit {
  // A code point of -1 is below every real one, so `isTrimmed` refuses it and `validUtf8` can test
  // for a negative value.
  long codePoint;
  std::size_t length;
};

// Decodes without help from the code under test. Every unit is at least one byte long, so the loop
// ends on any input, and the lengths add up to the size of the text.
std::vector<Unit> units(std::string_view text) {
  std::vector<Unit> out;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // 0 marks a byte that can't start a character: the continuation bytes 0x80 to 0xBF, 0xC0 and
    // 0xC1, which could only begin overlong forms, and 0xF5 upward, which would pass U+10FFFF.
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4. The
    // bytes E2 80 83 give 2, then 0x80, then 0x2003.
    long c = length == 1 ? lead : length == 0 ? 0 : lead & (0xFF >> (length + 1));
    // Tested before the loop reads further bytes, so a sequence cut off by the end of the text is
    // refused without reading past it.
    bool ok = length != 0 && at + length <= text.size();
    for (std::size_t i = 1; ok && i < length; ++i) {
      const auto byte = static_cast<unsigned char>(text[at + i]);
      ok = (byte & 0xC0) == 0x80;
      c = (c << 6) | (byte & 0x3F);
    }
    // Indexed by length. E0 80 80 decodes to 0, below 0x800, and is refused as overlong.
    const long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && c >= smallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    // A failed sequence gives up only its first byte and the next one is decoded afresh: C3 41
    // becomes a unit of -1 and then "A".
    out.push_back(ok ? Unit{c, length} : Unit{-1, 1});
    at += out.back().length;
  }
  return out;
}

bool validUtf8(std::string_view text) {
  for (const Unit& u : units(text))
    if (u.codePoint < 0) return false;
  return true;
}

// Unicode's space separators, line and paragraph separators, and the
// control characters that break lines.
bool isTrimmed(long c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// True for an empty text, as when nothing was cut from one end.
bool allTrimmed(std::string_view text) {
  for (const Unit& u : units(text))
    if (!isTrimmed(u.codePoint)) return false;
  return true;
}

void checkTrimming(std::string_view text) {
  const std::string_view trimmed = trimWhitespace(text);
  // Comes before the subtraction below, which has meaning only for pointers into the same text.
  // Even an empty result must point into it.
  requireProperty(trimmed.data() >= text.data() && trimmed.data() + trimmed.size() <= text.data() + text.size(),
                  "trimming answers a part of the text");
  const std::size_t begin = static_cast<std::size_t>(trimmed.data() - text.data());
  requireProperty(allTrimmed(text.substr(0, begin)) && allTrimmed(text.substr(begin + trimmed.size())),
                  "trimming removes whitespace and newlines only");
  const std::vector<Unit> kept = units(trimmed);
  requireProperty(kept.empty() || (!isTrimmed(kept.front().codePoint) && !isTrimmed(kept.back().codePoint)),
                  "no whitespace or newline is left at either end");
  requireProperty(trimWhitespace(trimmed) == trimmed, "trimming twice changes nothing");
}

void checkJson(const std::string& line, std::string_view text, const Rect& box) {
  // With exceptions turned off, a line that does not parse gives a discarded value, which is no
  // object. The ordered type keeps the members as written, so their order can be checked too.
  const auto parsed = nlohmann::ordered_json::parse(line, nullptr, false);
  requireProperty(parsed.is_object() && parsed.size() == 3, "a JSON line is an object of three members");
  auto member = parsed.begin();
  requireProperty(member.key() == "t" && member->is_string() && member->get<std::string>() == text,
                  "\"t\" is the trimmed text");
  // y grows upward, so the top edge is `maxY`. The size check above keeps `++member` on a real
  // member in both rounds.
  for (const auto& [name, edge] : {std::pair{"top", maxY(box)}, std::pair{"bottom", minY(box)}}) {
    ++member;
    requireProperty(member.key() == name && member->is_number(), "\"top\" and then \"bottom\" are numbers");
    const double value = member->get<double>();
    // Exact equality: the number as printed must parse back to the very same double.
    requireProperty(value == distanceFromTop(edge), "the distances are the rounded ones");
    // Near 1e6 the value times 1000 is about 1e9, where doubles lie some 1.2e-7 apart, still finer
    // than the 1e-6 allowed below.
    if (std::fabs(edge) < 1e6) {
      // An edge of 0.2504 lies 0.7496 from the top and rounds to 0.75, which is 0.0004 off.
      requireProperty(std::fabs(value - (1 - edge)) <= 0.0005 + 1e-9, "a distance is within half a thousandth");
      requireProperty(std::fabs(value * 1000 - std::round(value * 1000)) < 1e-6, "a distance is in thousandths");
    }
  }
}

class RecordingSink final : public LineSink {
 public:
  // Copies the line, since the view need not outlive the call.
  void writeLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<TextObservation> observations;
  std::vector<std::string> expectedJson, expectedPlain;
  while (in.remaining_bytes() > 0 && observations.size() < 8) {
    TextObservation o{fuzzRect(in), std::nullopt};
    if (in.ConsumeBool()) o.bestCandidate = in.ConsumeRandomLengthString(256);
    observations.push_back(o);

    const std::optional<std::string> plain = plainLine(o);
    const std::optional<std::string> json = jsonLine(o);
    if (!o.bestCandidate) {
      requireProperty(!plain && !json, "no candidate, no line");
      continue;
    }
    checkTrimming(*o.bestCandidate);
    // A view into `o`, valid for this round only; the expected lists keep copies.
    const std::string_view text = trimWhitespace(*o.bestCandidate);
    requireProperty(plain.has_value() == !text.empty() && (!plain || *plain == text),
                    "a plain line is the trimmed text");
    // Judged on the distances, not the box's fields: finite `y` and `height` can still add up to
    // infinity.
    const bool finite =
        std::isfinite(distanceFromTop(maxY(o.boundingBox))) && std::isfinite(distanceFromTop(minY(o.boundingBox)));
    // Invalid UTF-8 costs only the JSON line; the plain one stays, so the two expected lists can
    // differ in length.
    requireProperty(json.has_value() == (!text.empty() && finite && validUtf8(text)),
                    "a JSON line is dropped only for no text, no finite edge or invalid UTF-8");
    if (json) checkJson(*json, text, o.boundingBox);
    if (plain) expectedPlain.push_back(*plain);
    if (json) expectedJson.push_back(*json);
  }

  RecordingSink plainOut, jsonOut;
  writeLines(observations, false, plainOut);
  writeLines(observations, true, jsonOut);
  // Compares whole lists, so a lost, repeated or reordered line fails as well as a changed one.
  requireProperty(plainOut.lines == expectedPlain && jsonOut.lines == expectedJson,
                  "a dropped line takes no other with it");
  return 0;
}
