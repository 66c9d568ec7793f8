/*
 * Checks the reading order of text boxes, first on short lists with one written answer, then on
 * lists of 64 boxes and more built by loops and seeded generators. The tests sort a copy in place
 * and compare candidate texts, so a box is known by its text alone. Where near boxes chain
 * together and no single order is right, the last test asks just that no box is lost or doubled.
 */
#include "reading_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "observations.h"

namespace kavrel::ocr {
namespace {

std::vector<std::string> texts(const std::vector<TextObservation>& items) {
  std::vector<std::string> out;
  // A box without a candidate shows as "-", so it still takes its place in the comparison.
  for (const auto& item : items) out.push_back(item.bestCandidate.value_or("-"));
  return out;
}

using Texts = std::vector<std::string>;

// The tolerance is 0.012 between middles, and nearness does not carry along a chain, so the result
// depends on the input order. In the reversed chain B passes C, 0.01 away and further right; A
// then meets C, 0.02 higher, and stops there, giving B, C, A although A is left of B.
TEST(ReadingOrder, SortsSmallListsAsAStraightInsertionSort) {
  const struct {
    const char* name;
    std::vector<TextObservation> input;
    Texts expected;
  } cases[] = {
      {"nothing", {}, {}},
      {"exactly the tolerance apart is one line", {at(0.012, 0.5, "right"), at(0, 0.1, "left")}, {"left", "right"}},
      {"the same, the other way in", {at(0, 0.1, "left"), at(0.012, 0.5, "right")}, {"left", "right"}},
      {"0.5 and 0.488 are two lines", {at(0.488, 0.1, "low"), at(0.5, 0.9, "high")}, {"high", "low"}},
      {"a linked chain stays", {at(0.50, 0.1, "A"), at(0.51, 0.2, "B"), at(0.52, 0.3, "C")}, {"A", "B", "C"}},
      {"a linked chain reversed", {at(0.52, 0.3, "C"), at(0.51, 0.2, "B"), at(0.50, 0.1, "A")}, {"B", "C", "A"}},
      {"equal boxes keep their order", {at(0.3, 0.2, "first"), at(0.3, 0.2, "second")}, {"first", "second"}},
      {"lines top down, words left to right",
       {at(0.2, 0.5, "d"), at(0.8, 0.6, "b"), at(0.2, 0.1, "c"), at(0.805, 0.1, "a")},
       {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TextObservation> items = c.input;
    sortIntoReadingOrder(items);
    EXPECT_EQ(texts(items), c.expected);
  }
}

TEST(ReadingOrder, BoxesOfEitherSignUseTheirEdges) {
  // Left edge 0.1 and middle 0.5, given with a negative width and height.
  TextObservation flipped{{0.4, 0.6, -0.3, -0.2}, "flipped"};
  // Left edge 0.2 and middle 0.5, so both boxes share a line and 0.1 before 0.2 decides. Comparing
  // the raw x values, 0.4 and 0.2, would turn the answer round.
  TextObservation plain{{0.2, 0.4, 0.1, 0.2}, "plain"};
  EXPECT_TRUE(inReadingOrder(flipped, plain));
  EXPECT_FALSE(inReadingOrder(plain, flipped));
}

std::vector<TextObservation> numbered(std::vector<TextObservation> items) {
  // The index replaces the text, so equal boxes can be told apart after sorting.
  for (std::size_t i = 0; i < items.size(); ++i) items[i].bestCandidate = std::to_string(i);
  return items;
}

TEST(ReadingOrder, SortsLongListsStablyAndCompletely) {
  std::mt19937 random(7);
  // 100 lines far apart, two words each, shuffled: one right answer.
  std::vector<TextObservation> lines;
  for (int i = 0; i < 100; ++i) {
    // Lines lie 0.02 apart, more than the tolerance, so no two of them link.
    lines.push_back(at(1 - i * 0.02, 0.1));
    lines.push_back(at(1 - i * 0.02, 0.5));
  }
  lines = numbered(lines);
  std::vector<TextObservation> shuffled = lines;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  sortIntoReadingOrder(shuffled);
  EXPECT_EQ(texts(shuffled), texts(lines));

  // Equal boxes beyond 64 keep their input order.
  std::vector<TextObservation> same = numbered(std::vector<TextObservation>(80, at(0.5, 0.5)));
  std::vector<TextObservation> sorted = same;
  sortIntoReadingOrder(sorted);
  EXPECT_EQ(texts(sorted), texts(same));
}

TEST(ReadingOrder, SurvivesChainsAndNonNumbersInLongLists) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int round = 0; round < 50; ++round) {
    std::vector<TextObservation> items;
    const int n = 64 + round * 7;
    for (int i = 0; i < n; ++i) {
      // Middles 0.005 apart link long chains; a few boxes are NaN or infinite.
      const double mid = (i % 13 == 0) ? std::nan("") : (i % 17 == 0) ? INFINITY : 0.5 + 0.005 * (i % 9);
      items.push_back(at(mid, unit(random)));
    }
    items = numbered(items);
    std::vector<TextObservation> sorted = items;
    sortIntoReadingOrder(sorted);
    // Sorting both lists of texts leaves out the order and compares just which boxes are there.
    Texts before = texts(items), after = texts(sorted);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << "not a permutation for " << n;
  }
}

}  // namespace
}  // namespace kavrel::ocr
