/*
 * Checks how a recognised text observation becomes an output line, either plain text or a compact
 * JSON object. The cases build up from trimming and distance rounding, through single lines in
 * both forms, to a whole list written into a sink. Boxes measure upwards from the image's bottom
 * edge in fractions of its height, while the JSON gives distances down from the top.
 */
#include "line_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "observations.h"

namespace kavrel::ocr {
namespace {

TEST(LineOutput, TrimsTheWhitespaceAndNewlineSetAtBothEndsOnly) {
  // Literals are split before a, c and d because a hex escape would otherwise swallow those
  // letters as further hex digits.
  const struct {
    std::string text, trimmed;
  } cases[] = {
      {"  Total  ", "Total"},
      {"\t\n\v\f\r x \xC2\x85", "x"},                                   // U+0009..U+000D, U+0085
      {"\xC2\xA0\xE3\x80\x80" "a  b\xE2\x80\xA8\xE2\x80\xA9", "a  b"},  // no-break, ideographic, line, paragraph
      {"\xE2\x80\x80\xE2\x80\x8A\xE2\x80\xAF\xE2\x81\x9F" "c\xE1\x9A\x80", "c"},  // U+2000, 200A, 202F, 205F, 1680
      {"\xE2\x80\x8B" "d\xE2\x80\x8B", "\xE2\x80\x8B" "d\xE2\x80\x8B"},  // zero-width space is no space
      {" \t\r\n ", ""},
      {"", ""},
      {" \xFF \xE2\x80", "\xFF \xE2\x80"},  // broken bytes are kept, and trimming stops there
      {"caf\xC3\xA9 ", "caf\xC3\xA9"},
      {"\xF0\x9F\x98\x80\xE3\x80\x80", "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimWhitespace(c.text), c.trimmed) << c.text;
    EXPECT_EQ(trimWhitespace(trimWhitespace(c.text)), c.trimmed) << "trimming twice changes " << c.text;
  }
}

// 0.9375 leaves exactly 0.0625, a true tie in binary, which becomes 0.063; 1.0625 mirrors it below
// zero.
TEST(LineOutput, RoundsDistancesFromTheTopToThousandthsHalfAwayFromZero) {
  const struct {
    double edge, distance;
  } cases[] = {{0.75, 0.25}, {0.9375, 0.063}, {0.0005, 1}, {1.0625, -0.063}, {0.88, 0.12}, {0.852, 0.148}, {1, 0}};
  // Exact equality is deliberate: the result must be the very double the literal names, so that
  // JSON prints it with three decimals at most.
  for (const auto& c : cases) EXPECT_EQ(distanceFromTop(c.edge), c.distance) << c.edge;
}

TEST(LineOutput, WritesTheJsonObjectCompactlyWithItsThreeMembers) {
  const TextObservation total{{0.1, 0.852, 0.3, 0.028}, " Total\n"};
  // The top edge is 0.852 + 0.028 = 0.88, hence 0.12; the bottom edge gives 1 - 0.852 = 0.148.
  // Comparing raw text also pins the member order, which parsing would lose.
  EXPECT_EQ(jsonLine(total), R"({"t":"Total","top":0.12,"bottom":0.148})");

  // A box reaching past the image is not clamped; a negative height is the same box.
  const struct {
    Rect box;
    double top, bottom;
  } cases[] = {{{0, 0.95, 1, 0.1}, -0.05, 0.05}, {{0, -0.05, 1, 0.1}, 0.95, 1.05}, {{0, 0.9, 1, -0.1}, 0.1, 0.2}};
  for (const auto& c : cases) {
    const auto line = jsonLine({c.box, "x"});
    ASSERT_TRUE(line);
    const auto parsed = nlohmann::json::parse(*line);
    EXPECT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed["t"], "x");
    EXPECT_EQ(parsed["top"].get<double>(), c.top);
    EXPECT_EQ(parsed["bottom"].get<double>(), c.bottom);
  }
}

TEST(LineOutput, KeepsBreaksInsideTheTextAndEscapesThemInJson) {
  const TextObservation twoLines{{0, 0.5, 1, 0.1}, "one\ntwo \"quoted\"\n"};
  EXPECT_EQ(plainLine(twoLines), "one\ntwo \"quoted\"");
  const auto json = jsonLine(twoLines);
  ASSERT_TRUE(json);
  // A raw break would split one object over two output lines.
  EXPECT_EQ(json->find('\n'), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(*json)["t"], "one\ntwo \"quoted\"");
}

TEST(LineOutput, LeavesOutWhatHasNoTextOrCannotBeWritten) {
  const TextObservation cases[] = {
      {{0, 0.5, 1, 0.1}, std::nullopt},
      {{0, 0.5, 1, 0.1}, " \t\n"},
      {{0, 0.5, 1, 0.1}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(plainLine(c));
    EXPECT_FALSE(jsonLine(c));
  }
  // JSON strings must be valid UTF-8 and its numbers finite, so the whole observation is dropped.
  EXPECT_FALSE(jsonLine({{0, 0.5, 1, 0.1}, "bad \xFF bytes"}));
  EXPECT_FALSE(jsonLine({{0, std::nan(""), 1, 0.1}, "nowhere"}));
  EXPECT_FALSE(jsonLine({{0, INFINITY, 1, 0.1}, "nowhere"}));
}

class Lines final : public LineSink {
 public:
  // Copies the view into a string of its own, so the lines outlive the call.
  void writeLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

TEST(LineOutput, WritesEveryObservationWithTextAndSkipsTheRest) {
  const std::vector<TextObservation> sorted{
      at(0.9, 0.1, "first"), at(0.8, 0.1, std::nullopt), at(0.7, 0.1, "bad \xFF"), at(0.6, 0.1, "  "),
      at(0.5, 0.1, " last ")};
  Lines plain, json;
  writeLines(sorted, false, plain);
  writeLines(sorted, true, json);
  // Broken bytes drop an observation from JSON only; plain output passes them through.
  EXPECT_EQ(plain.lines, (std::vector<std::string>{"first", "bad \xFF", "last"}));
  EXPECT_EQ(json.lines, (std::vector<std::string>{R"({"t":"first","top":0.1,"bottom":0.1})",
                                                  R"({"t":"last","top":0.5,"bottom":0.5})"}));
}

}  // namespace
}  // namespace kavrel::ocr
