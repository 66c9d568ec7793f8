// Finding text lines among the marks of an image: rows, items, frames,
// counters, punctuation and shapes, on small hand-drawn sheets of marks.
#include "line_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "pixel_boxes.h"
#include "tree_branches.h"

namespace kavrel::ocr {

namespace {

long area(const PixelBox& b) { return b.width() > 0 && b.height() > 0 ? long(b.width()) * b.height() : 0; }

PixelBox meet(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Marks and the ink they are made of: solid (a word whose letters touch, a
// filled shape) or an outline of some thickness (a frame, a ring, a tag).
class Sheet {
 public:
  PixelBox solid(int left, int top, int right, int bottom) {
    const PixelBox box{left, top, right, bottom};
    marks_.push_back(box);
    inks_.push_back({box, 0});
    return box;
  }
  PixelBox outline(int left, int top, int right, int bottom, int thickness = 3) {
    const PixelBox box{left, top, right, bottom};
    marks_.push_back(box);
    inks_.push_back({box, thickness});
    return box;
  }
  // A tag whose outline ran together with its text: one mark.
  PixelBox tag(int left, int top, int right, int bottom, const PixelBox& text) {
    const PixelBox box = outline(left, top, right, bottom, 2);
    inks_.push_back({text, 0});
    return box;
  }
  // The same, with several pieces of text within it.
  PixelBox tagOver(int left, int top, int right, int bottom, const std::vector<PixelBox>& texts) {
    const PixelBox box = outline(left, top, right, bottom, 2);
    for (const PixelBox& text : texts) inks_.push_back({text, 0});
    return box;
  }
  // A word of small text on the baseline `bottom`: letters that touch, with
  // only an ascender or a descender here and there along its top and
  // bottom edge.
  PixelBox word(int left, int right, int bottom, int height = 14) {
    const PixelBox box{left, bottom - height, right, bottom};
    marks_.push_back(box);
    inks_.push_back({{left, box.top + 1, right, bottom - 1}, 0});
    inks_.push_back({{left, box.top, left + 2, box.top + 1}, 0});
    inks_.push_back({{right - 2, bottom - 1, right, bottom}, 0});
    return box;
  }

  // A round outline 2 px thick: its sides meet its box at their middles,
  // cut corners leave the corners of its box blank.
  PixelBox ring(int left, int top, int right, int bottom) {
    const int w = right - left, h = bottom - top, dx = w / 4, dy = h / 4;
    return joined({{left + dx, top, right - dx, top + 2}, {left + dx, bottom - 2, right - dx, bottom},
                   {left, top + dy, left + 2, bottom - dy}, {right - 2, top + dy, right, bottom - dy},
                   {left + 2, top + 2, left + dx, top + dy}, {right - dx, top + 2, right - 2, top + dy},
                   {left + 2, bottom - dy, left + dx, bottom - 2}, {right - dx, bottom - dy, right - 2, bottom - 2}});
  }

  // One mark over pieces of ink that ran together.
  PixelBox joined(const std::vector<PixelBox>& pieces) {
    PixelBox box = pieces.front();
    for (const PixelBox& p : pieces) {
      box = {std::min(box.left, p.left), std::min(box.top, p.top), std::max(box.right, p.right), std::max(box.bottom, p.bottom)};
      inks_.push_back({p, 0});
    }
    marks_.push_back(box);
    return box;
  }

  std::vector<PixelBox> lines(TreeBranches* branches = nullptr) const {
    return findTextLines(marks_, [this](const PixelBox& box) { return ink(box); }, {}, branches);
  }

 private:
  struct Ink {
    PixelBox box;
    int thickness;  // 0: solid
  };

  long ink(const PixelBox& query) const {
    long total = 0;
    for (const Ink& i : inks_) {
      total += area(meet(query, i.box));
      if (i.thickness > 0) {
        const PixelBox hole{i.box.left + i.thickness, i.box.top + i.thickness, i.box.right - i.thickness,
                            i.box.bottom - i.thickness};
        total -= area(meet(query, hole));
      }
    }
    return total;
  }

  std::vector<PixelBox> marks_;
  std::vector<Ink> inks_;
};

using Lines = std::vector<PixelBox>;

TEST(LineFinder, CutsARowIntoItemsAtGapsWiderThanItsText) {
  Sheet sheet;
  // "Open file..." then, far to the right, "Ctrl+O"; word spaces of 4 px
  // in 14 px text, items 120 px apart.
  sheet.word(10, 44, 30);
  sheet.word(48, 90, 30);
  sheet.word(210, 250, 30);
  // A second row just below, one word space apart: one item.
  sheet.word(10, 40, 50);
  sheet.word(44, 70, 50);
  EXPECT_EQ(sheet.lines(), (Lines{{10, 16, 90, 30}, {210, 16, 250, 30}, {10, 36, 70, 50}}));
}

TEST(LineFinder, AWordBlurredTallerDoesNotPartTheLowerWordsAfterIt) {
  Sheet sheet;
  // A line of code in a JPEG: words 15 px high, one whose foot the codec
  // drew 3 px lower, then "re than", as high as the x-height and the "t".
  sheet.word(10, 30, 256, 15);
  sheet.word(36, 60, 256, 15);
  sheet.word(66, 90, 259, 19);
  sheet.word(96, 110, 254, 9);
  sheet.word(116, 150, 254, 11);
  EXPECT_EQ(sheet.lines(), (Lines{{10, 240, 150, 259}}));
}

TEST(LineFinder, BitsOfACellsFaintRulesBridgeNoGap) {
  // An id and an address in two cells of a table, in a JPEG: what the
  // codec left of the rule above the row lies flat over the gap between
  // them, and of the rule between the columns, a bit above the letters and
  // a bit below them, reaching into their blur.
  Sheet sheet;
  sheet.word(311, 348, 248, 15);
  sheet.word(371, 502, 249, 13);
  sheet.solid(328, 231, 341, 233);
  sheet.solid(357, 230, 361, 232);
  sheet.solid(356, 227, 361, 232);
  sheet.solid(358, 248, 361, 253);
  EXPECT_EQ(sheet.lines(), (Lines{{311, 233, 348, 248}, {371, 236, 502, 249}}));
  // A comma right after a word, as low, is part of its line.
  Sheet comma;
  comma.word(311, 348, 248, 15);
  comma.solid(349, 247, 352, 252);
  comma.word(358, 400, 248, 15);
  EXPECT_EQ(comma.lines(), (Lines{{311, 233, 400, 252}}));
}

TEST(LineFinder, CutsTheEntriesOfAMenuBarSetAnEmApart) {
  Sheet sheet;
  // "Pull requests" and "Issues" in 14 px text: marks 17 px from the tops
  // of their ascenders to the feet of their descenders, 16 px apart.
  sheet.word(10, 100, 34, 17);
  sheet.word(116, 160, 34, 17);
  EXPECT_EQ(sheet.lines(), (Lines{{10, 17, 100, 34}, {116, 17, 160, 34}}));
}

TEST(LineFinder, SmallTextBesideLargeTextIsCutAtGapsWideForItsOwnSize) {
  Sheet sheet;
  // A 22 px logo, then links of 14 px text 18 px apart: wider than their
  // own text, narrower than the logo's. Word spaces of 4 px within a link.
  sheet.word(10, 120, 30, 22);
  sheet.word(160, 200, 30);
  sheet.word(218, 260, 30);
  sheet.word(264, 300, 30);
  sheet.word(318, 360, 30);
  EXPECT_EQ(sheet.lines(), (Lines{{10, 8, 120, 30}, {160, 16, 200, 30}, {218, 16, 300, 30}, {318, 16, 360, 30}}));
  // Words of a row no smaller than the rest keep the row's gap.
  Sheet even;
  even.word(10, 60, 30, 18);
  even.word(74, 120, 30, 18);
  even.word(124, 160, 30, 14);
  EXPECT_EQ(even.lines(), (Lines{{10, 12, 160, 30}}));
}

TEST(LineFinder, FindsTheTextInsideFramesButNotTheFrames) {
  Sheet sheet;
  // A button outline around "Save", and an avatar ring around initials
  // that sit between a name and its message.
  sheet.outline(10, 10, 80, 40);
  sheet.word(25, 65, 32);
  sheet.outline(100, 10, 136, 46);
  sheet.word(108, 128, 35, 10);
  sheet.word(146, 200, 24);
  sheet.word(146, 230, 44);
  EXPECT_EQ(sheet.lines(), (Lines{{146, 10, 200, 24}, {25, 18, 65, 32}, {108, 25, 128, 35}, {146, 30, 230, 44}}));
}

TEST(LineFinder, JoinsThePiecesOfAnOutlineThatAJpegBrokeToTheirFrame) {
  Sheet sheet;
  // The keys of a shortcut, "Ctrl" and "K", 2 px apart, whose faint
  // outlines came through a JPEG in pieces: each key's top edge on its own
  // and a side apart from the rest, the rest open at the top, level with
  // the text's top.
  sheet.solid(44, 147, 82, 150);
  sheet.joined({{43, 151, 46, 170}, {83, 151, 86, 170}, {43, 167, 86, 170}});
  sheet.solid(41, 151, 44, 165);
  sheet.word(48, 78, 163, 12);
  sheet.solid(91, 147, 108, 150);
  sheet.joined({{88, 151, 91, 170}, {106, 151, 109, 170}, {88, 167, 109, 170}});
  sheet.solid(108, 151, 111, 165);
  sheet.word(95, 104, 163, 11);
  EXPECT_EQ(sheet.lines(), (Lines{{48, 151, 78, 163}, {95, 152, 104, 163}}));
}

TEST(LineFinder, PutsTogetherAnOutlineThatAJpegBrokeWhollyIntoPieces) {
  Sheet sheet;
  // The label "Bold", then the keys of "Ctrl B": the outline of "Ctrl"
  // came through in pieces only (its top, its bottom, its left side; its
  // right side ran into the outline of "B"), and no piece is a frame that
  // the others could join.
  sheet.word(0, 24, 163, 12);
  sheet.solid(44, 147, 80, 150);
  sheet.solid(43, 166, 84, 170);
  sheet.solid(41, 151, 44, 165);
  sheet.word(48, 78, 163, 12);
  sheet.outline(83, 147, 111, 170);
  sheet.word(95, 104, 163, 11);
  // "Ctrl" is an item of its own; "B" is the text within its outline.
  EXPECT_EQ(sheet.lines(), (Lines{{0, 151, 24, 163}, {48, 151, 78, 163}, {95, 152, 104, 163}}));
}

TEST(LineFinder, PutsTogetherARoundedOutlineWhoseCornersAJpegWoreAway) {
  Sheet sheet;
  // A path, the branch "main" in a faint rounded tag, then "Blame": the
  // tag's top and bottom came through apart from its sides, which stand
  // beyond their ends and short of them, where the corners were.
  sheet.word(189, 346, 38, 19);
  sheet.solid(367, 12, 414, 15);
  sheet.solid(367, 40, 412, 43);
  sheet.solid(360, 20, 363, 37);
  sheet.solid(417, 19, 420, 37);
  sheet.word(372, 408, 33, 10);
  sheet.word(434, 613, 37, 18);
  EXPECT_EQ(sheet.lines(), (Lines{{189, 19, 346, 38}, {434, 19, 613, 37}, {372, 23, 408, 33}}));
}

TEST(LineFinder, TakesAWordInkedAroundItsCounterForText) {
  Sheet sheet;
  // "4:44" whose letters ran together holds the counter of its first 4;
  // beside it, a large bold "o", hollow around its counter, within a word.
  sheet.solid(10, 10, 63, 32);
  sheet.solid(26, 14, 32, 21);
  sheet.solid(100, 20, 130, 60);
  sheet.outline(134, 28, 162, 60, 8);
  sheet.solid(142, 36, 154, 52);
  sheet.solid(166, 20, 196, 60);
  EXPECT_EQ(sheet.lines(), (Lines{{10, 10, 63, 32}, {100, 20, 196, 60}}));
  // The bold "0" of "v1.0", hollow around its counter, has no letter right
  // beside it but the full stop: the word goes on past the point.
  Sheet version;
  version.solid(10, 20, 30, 52);
  version.solid(36, 46, 42, 52);
  version.outline(48, 20, 70, 52, 6);
  version.outline(54, 26, 64, 46, 2);
  EXPECT_EQ(version.lines(), (Lines{{10, 20, 70, 52}}));
  // The edges of a bold "404" 40 px high: each letter's outer edge a thin
  // ring of its own around the edge of its counter. The 4's counter is
  // small and high, its strokes heavy below it; the 0's counter is a large
  // ring, which makes the 0 a letter even alone.
  Sheet notFound;
  notFound.outline(0, 20, 36, 60, 2);
  notFound.outline(9, 27, 22, 45, 2);
  notFound.outline(38, 20, 68, 60, 2);
  notFound.outline(46, 28, 60, 52, 2);
  notFound.outline(70, 20, 106, 60, 2);
  notFound.outline(79, 27, 92, 45, 2);
  EXPECT_EQ(notFound.lines(), (Lines{{0, 20, 106, 60}}));
  Sheet zero;
  zero.outline(10, 20, 40, 60, 2);
  zero.outline(18, 28, 32, 52, 2);
  EXPECT_EQ(zero.lines(), (Lines{{10, 20, 40, 60}}));
}

TEST(LineFinder, TellsALetterOfAHeavyFaceFromABoxAroundADigit) {
  // "to" set in a heavy display face: the "o" is 28 px high, its strokes
  // 9 px thick at its sides, and its counter's edge a ring of its own.
  Sheet heavy;
  heavy.solid(10, 6, 30, 40);
  heavy.outline(32, 12, 60, 40, 3);
  heavy.outline(41, 18, 51, 34, 3);
  EXPECT_EQ(heavy.lines(), (Lines{{10, 6, 60, 40}}));
  // The boxes of a one-time code, with as much room around their digits,
  // beside each other and an empty box: frames around text.
  Sheet code;
  code.outline(0, 0, 60, 72, 2);
  code.solid(20, 24, 40, 48);
  code.outline(75, 0, 135, 72, 2);
  code.solid(95, 24, 115, 48);
  code.outline(150, 0, 210, 72, 2);
  EXPECT_EQ(code.lines(), (Lines{{20, 24, 40, 48}, {95, 24, 115, 48}}));
  // The tiles of a seat map, an empty one beside one around its label: the
  // label is no counter of a letter, however thin the tile around it, as
  // its middle is inked.
  Sheet seats;
  seats.outline(0, 0, 37, 32, 2);
  seats.outline(40, 0, 77, 32, 2);
  seats.word(47, 70, 21, 12);
  EXPECT_EQ(seats.lines(), (Lines{{47, 9, 70, 21}}));
  // An avatar around initials, in a card, a bold name half its height right
  // beside it: neither the name nor the card is a letter of the avatar's.
  Sheet avatar;
  avatar.outline(5, 5, 300, 80, 2);
  avatar.outline(20, 20, 50, 50, 2);
  avatar.solid(28, 31, 41, 43);
  avatar.word(57, 88, 40, 15);
  EXPECT_EQ(avatar.lines(), (Lines{{57, 25, 88, 40}, {28, 31, 41, 43}}));
}

TEST(LineFinder, TakesHeavyLettersAroundTheirCountersForLetters) {
  // "1,884" in a heavy face 51 px high, as its edges come out: each 8 a thin
  // ring around the edges of its two counters, one above the other, and the
  // 4 around one small counter high at its left.
  Sheet total;
  total.solid(241, 32, 277, 81);
  total.solid(282, 67, 299, 90);
  total.outline(307, 31, 346, 82, 3);
  total.outline(319, 39, 334, 52, 3);
  total.outline(318, 58, 335, 74, 3);
  total.outline(351, 31, 390, 82, 3);
  total.outline(363, 39, 378, 52, 3);
  total.outline(362, 58, 379, 74, 3);
  total.outline(394, 32, 436, 81, 3);
  total.outline(402, 42, 418, 64, 3);
  EXPECT_EQ(total.lines(), (Lines{{241, 31, 436, 90}}));
  // A heavy "g" after "Li", its bowl's counter at the x-height and its
  // tail's counter below the baseline: the line reaches down to its tail.
  Sheet light;
  light.solid(50, 220, 74, 255);
  light.solid(76, 217, 88, 255);
  light.outline(89, 227, 118, 266, 3);
  light.outline(99, 232, 107, 242, 2);
  light.outline(97, 254, 110, 261, 2);
  EXPECT_EQ(light.lines(), (Lines{{50, 217, 118, 266}}));
  // "fg" run together in a heavy face, inked all through around the
  // counters of the "g", which lie one above the other, between the other
  // letters of "abcdefghijk".
  Sheet ligature;
  ligature.word(100, 208, 351, 35);
  ligature.solid(212, 305, 269, 363);
  ligature.outline(247, 322, 256, 333, 2);
  ligature.outline(243, 348, 260, 357, 2);
  ligature.word(271, 400, 351, 35);
  EXPECT_EQ(ligature.lines(), (Lines{{100, 305, 400, 363}}));
  // "AB" 71 px high: the A's one counter stands clear of its sides, but it
  // is the edge of a hole and a heavy B stands right beside it.
  Sheet capitals;
  capitals.outline(39, 207, 111, 278, 3);
  capitals.outline(66, 219, 83, 250, 2);
  capitals.outline(116, 207, 172, 278, 3);
  capitals.outline(135, 221, 151, 235, 2);
  capitals.outline(135, 246, 152, 264, 2);
  EXPECT_EQ(capitals.lines(), (Lines{{39, 207, 172, 278}}));
  // In a JPEG, specks the codec left within the thick strokes of a heavy
  // "Q" beside its counter, and of an "x" that has none, belong to them.
  Sheet specks;
  specks.outline(259, 359, 327, 448, 3);
  specks.outline(275, 371, 312, 420, 2);
  specks.solid(312, 371, 315, 377);
  specks.solid(335, 380, 390, 435);
  specks.solid(345, 400, 349, 407);
  specks.solid(370, 410, 374, 417);
  EXPECT_EQ(specks.lines(), (Lines{{259, 359, 390, 448}}));
  // A date on a calendar's page: the month above the day, each well clear
  // of the page's outline, is two lines within a frame.
  Sheet page;
  page.outline(10, 10, 70, 80, 2);
  page.solid(22, 18, 58, 34);
  page.solid(26, 44, 54, 70);
  EXPECT_EQ(page.lines(), (Lines{{22, 18, 58, 34}, {26, 44, 54, 70}}));
}

TEST(LineFinder, PunctuationAndDotLeadersJoinTheirRow) {
  Sheet sheet;
  // A comma below the baseline and a quote above it, then a row of dots
  // leading from a test's name to its result.
  sheet.word(10, 60, 40, 16);
  sheet.solid(61, 36, 65, 44);
  sheet.solid(70, 24, 74, 30);
  sheet.word(78, 120, 40, 16);
  for (int x = 130; x < 240; x += 10) sheet.solid(x, 36, x + 4, 40);
  sheet.word(246, 290, 40, 16);
  // The same in a JPEG, where the dots blur to the height of small letters.
  sheet.word(10, 120, 80, 16);
  for (int x = 130; x < 240; x += 10) sheet.solid(x, 74, x + 5, 80);
  sheet.word(246, 290, 80, 16);
  EXPECT_EQ(sheet.lines(), (Lines{{10, 24, 290, 44}, {10, 64, 290, 80}}));

  // A test's name with a descender, a leader, and its result in a
  // terminal: three asterisks set high, each as high as half the row.
  Sheet terminal;
  terminal.word(10, 55, 140);
  terminal.solid(57, 130, 65, 145);
  terminal.word(67, 120, 140);
  for (int x = 130; x < 200; x += 10) terminal.solid(x, 136, x + 4, 140);
  for (int x = 197; x < 225; x += 9) terminal.solid(x, 127, x + 8, 136);
  terminal.word(226, 260, 140);
  EXPECT_EQ(terminal.lines(), (Lines{{10, 126, 260, 145}}));
}

TEST(LineFinder, AColonInACellOfItsOwnJoinsTheQuotedKeyBeforeIt) {
  // "user": "mara" in a code font at twice the size, as its edges come
  // out: the colon's dots stand a cell's bearing after the closing quote,
  // further than punctuation stands from a word.
  const auto quotedPair = [](Sheet& sheet, const PixelBox& lowerDot) {
    for (const PixelBox& mark : std::vector<PixelBox>{{72, 125, 81, 134},
                                                      {84, 130, 97, 146},
                                                      {99, 129, 111, 146},
                                                      {112, 129, 127, 146},
                                                      {130, 129, 142, 145},
                                                      {144, 125, 153, 134},
                                                      {160, 130, 165, 136},
                                                      lowerDot,
                                                      {187, 125, 196, 134},
                                                      {199, 129, 227, 146},
                                                      {231, 129, 256, 146},
                                                      {259, 125, 269, 134}})
      sheet.solid(mark.left, mark.top, mark.right, mark.bottom);
  };
  Sheet colon;
  quotedPair(colon, {160, 139, 165, 145});
  EXPECT_EQ(colon.lines(), (Lines{{72, 125, 165, 146}, {187, 125, 269, 146}}));
  // A comma after the closing quote of the value stands as far from it,
  // in the middle of its own cell.
  Sheet comma;
  quotedPair(comma, {160, 139, 165, 145});
  comma.solid(275, 139, 281, 149);
  EXPECT_EQ(comma.lines(), (Lines{{72, 125, 165, 146}, {187, 125, 281, 149}}));
  // Two dots of unlike sizes are no colon.
  Sheet dots;
  quotedPair(dots, {160, 139, 167, 147});
  EXPECT_EQ(dots.lines().size(), 4u);

  // In another code font the quotes reach higher above the letters, and
  // with the colon's upper dot they make a row of their own across the gap
  // to the value; the colon's lower dot is a speck.
  Sheet high;
  for (const PixelBox& mark : std::vector<PixelBox>{{71, 393, 81, 403},
                                                    {84, 397, 97, 414},
                                                    {98, 397, 111, 414},
                                                    {113, 397, 126, 414},
                                                    {128, 397, 141, 413},
                                                    {143, 393, 153, 403},
                                                    {159, 397, 166, 403},
                                                    {159, 408, 166, 413},
                                                    {186, 393, 196, 403},
                                                    {199, 397, 226, 414},
                                                    {229, 397, 241, 413},
                                                    {242, 397, 255, 414},
                                                    {258, 393, 268, 403},
                                                    {273, 407, 280, 417}})
    high.solid(mark.left, mark.top, mark.right, mark.bottom);
  EXPECT_EQ(high.lines(), (Lines{{71, 393, 166, 414}, {186, 393, 280, 417}}));

  // Where the value begins with tall letters ("name": "Ilse Brandt"), the
  // row of the quotes takes them in, and the value's lowercase letters
  // after them are none of another row.
  Sheet tall;
  for (const PixelBox& mark : std::vector<PixelBox>{
           {176, 405, 186, 415}, {189, 409, 202, 425}, {203, 409, 216, 426}, {217, 409, 231, 425},
           {232, 409, 245, 426}, {248, 405, 258, 415}, {264, 409, 271, 416}, {264, 419, 271, 426},
           {291, 405, 301, 415}, {304, 405, 316, 425}, {317, 405, 332, 425}, {333, 409, 346, 426},
           {347, 409, 360, 426}, {376, 405, 389, 425}, {391, 409, 404, 425}, {404, 409, 418, 426},
           {419, 409, 432, 425}, {433, 405, 446, 426}, {447, 406, 461, 425}, {464, 405, 474, 415},
           {479, 419, 486, 429}})
    tall.solid(mark.left, mark.top, mark.right, mark.bottom);
  const Lines found = tall.lines();
  EXPECT_NE(std::find(found.begin(), found.end(), PixelBox{291, 405, 486, 429}), found.end());
  EXPECT_TRUE(std::none_of(found.begin(), found.end(), [](const PixelBox& line) { return line.left == 333; }));
}

TEST(LineFinder, SmallTextOnTheBaselineOfLargeTextIsNoPunctuationOfIt) {
  // "$89 / month": the slash and the small word beside the large price
  // are a line of their own, though as narrow as quotes.
  Sheet sheet;
  sheet.word(10, 120, 80, 60);
  sheet.solid(130, 62, 136, 80);
  sheet.word(142, 200, 80, 12);
  EXPECT_EQ(sheet.lines(), (Lines{{10, 20, 120, 80}, {130, 62, 200, 80}}));
}

TEST(LineFinder, TextBesideAnIconIsMeasuredWithoutIt) {
  // An app's icon, a block twice the height of the title and subtitle
  // beside it; the subtitle's small letters ran into one flat mark.
  Sheet sheet;
  sheet.outline(39, 118, 97, 176);
  sheet.word(107, 171, 133, 13);
  sheet.solid(108, 137, 172, 152);
  EXPECT_EQ(sheet.lines(), (Lines{{107, 120, 171, 133}, {108, 137, 172, 152}}));

  // A smaller icon, in the row of the title beside it, makes the row's
  // text no higher: the subtitle under the title is no bar of it.
  Sheet small;
  small.outline(15, 28, 41, 54);
  std::vector<PixelBox> stems;
  for (int x = 52; x < 105; x += 5) stems.push_back({x, x % 3 ? 29 : 25, x + 2, 41});
  small.joined(stems);
  small.solid(52, 44, 81, 55);
  EXPECT_EQ(small.lines(), (Lines{{52, 25, 104, 41}, {52, 44, 81, 55}}));

  // The first letters of a title right beside a large icon stand as high
  // as a superscript would, but are the title's.
  Sheet large;
  large.outline(31, 47, 113, 129);
  for (const PixelBox& mark : std::vector<PixelBox>{
           {136, 59, 156, 85}, {157, 64, 172, 82}, {173, 64, 188, 82}, {190, 60, 226, 82}, {227, 59, 259, 87}})
    large.solid(mark.left, mark.top, mark.right, mark.bottom);
  EXPECT_EQ(large.lines(), (Lines{{136, 59, 259, 87}}));

  // An icon that began a row sets no band for the title beside it: a word
  // without descenders after one with them is of the title.
  Sheet band;
  band.outline(15, 126, 41, 152);
  const auto word = [&](int left, int right, int bottom) {
    std::vector<PixelBox> letters;
    for (int x = left; x < right - 1; x += 5) letters.push_back({x, 123, x + 2, x % 2 ? bottom : 136});
    band.joined(letters);
  };
  word(51, 111, 139);
  word(113, 142, 136);
  EXPECT_EQ(band.lines(), (Lines{{51, 123, 140, 139}}));
}

TEST(LineFinder, ABarOrAnArrowBesideWordsIsPartOfTheirLine) {
  // "420 ms → 180 ms": the arrow a flat mark as wide as a word, low in the
  // row and a word space from the words on either side.
  Sheet arrow;
  arrow.word(41, 320, 149, 28);
  arrow.solid(332, 133, 352, 142);
  arrow.word(364, 456, 144, 23);
  EXPECT_EQ(arrow.lines(), (Lines{{41, 121, 456, 149}}));
  // "- const int": the hyphen that marks a removed line of a diff, a
  // monospaced cell before the code, further than punctuation stands.
  Sheet removed;
  removed.solid(405, 118, 412, 120);
  removed.word(420, 592, 127, 15);
  EXPECT_EQ(removed.lines(), (Lines{{405, 112, 592, 127}}));
  // "-  // the rest": the same hyphen before a comment, two narrow spaces
  // away.
  Sheet comment;
  comment.solid(400, 118, 407, 120);
  comment.word(417, 590, 127, 15);
  EXPECT_EQ(comment.lines(), (Lines{{400, 112, 590, 127}}));
}

TEST(LineFinder, AHeavyHyphenAWordSpaceFromLargeFiguresJoinsThem) {
  // A score, "3 - 2", in figures 108 px high of a heavy face: the hyphen
  // between them is an outline as hollow as a switch's, 21 px high and a
  // word space from the figures on either side.
  Sheet score;
  score.outline(854, 164, 931, 272, 3);
  score.outline(997, 214, 1042, 235, 3);
  score.outline(1107, 164, 1183, 270, 3);
  EXPECT_EQ(score.lines(), (Lines{{854, 164, 1183, 272}}));
}

TEST(LineFinder, TheBorderOfAQuotationIsNoLetterOfItsLines) {
  // A reply's quoted lines, 15 px high, beside the border of the quotation,
  // 5 px wide where its edges meet and as high as both lines.
  Sheet sheet;
  sheet.solid(29, 151, 34, 197);
  sheet.word(45, 68, 171, 15);
  sheet.word(73, 107, 171, 15);
  sheet.word(45, 553, 193, 16);
  EXPECT_EQ(sheet.lines(), (Lines{{45, 156, 107, 171}, {45, 177, 553, 193}}));
}

TEST(LineFinder, ALineNumberOrALetterAboveARowIsNoPunctuationOfIt) {
  Sheet sheet;
  // Line "9" of an editor, 11 px high, 5 px above line "10", whose letters
  // are 12 to 15 px high but for one mark that a JPEG's blur ran together
  // to 19 px: the "9" is lower than six tenths of that, as a quote would
  // be, but no quote lies wholly above the letters, clear of them.
  sheet.word(320, 328, 235, 11);
  sheet.word(312, 328, 254, 12);
  sheet.word(334, 348, 256, 15);
  sheet.word(352, 400, 256, 14);
  sheet.word(404, 440, 254, 12);
  sheet.word(444, 460, 259, 19);
  EXPECT_EQ(sheet.lines(), (Lines{{320, 224, 328, 235}, {312, 240, 460, 259}}));

  // The letters over the columns of a seat map, 7 px above its first row,
  // whose seats are taken: empty tiles, no letters of which the column's
  // letters could be accents.
  Sheet seats;
  seats.word(99, 111, 134, 13);
  seats.word(140, 150, 134, 13);
  seats.outline(87, 141, 124, 173, 2);
  seats.outline(127, 141, 164, 173, 2);
  EXPECT_EQ(seats.lines(), (Lines{{99, 121, 111, 134}, {140, 121, 150, 134}}));
}

TEST(LineFinder, ADegreeSignSetHighIsPartOfTheNumberButSmallWordsBesideItAreNot) {
  Sheet sheet;
  // A large temperature, its degree sign, and a small caption level with
  // its top: one word whose letters touch and one of two marks. (The "7"
  // a bar over a stem: no block, as an icon is.)
  sheet.joined({{44, 113, 86, 123}, {70, 123, 80, 175}});
  sheet.outline(92, 112, 120, 139, 4);
  sheet.word(153, 183, 126, 14);
  sheet.word(186, 196, 124, 12);
  sheet.word(198, 207, 124, 12);
  // Another with a caption of one word, set lower.
  sheet.solid(400, 313, 442, 375);
  sheet.word(452, 482, 340, 14);
  EXPECT_EQ(sheet.lines(), (Lines{{44, 112, 120, 175}, {153, 112, 207, 126}, {400, 313, 442, 375}, {452, 326, 482, 340}}));
}

TEST(LineFinder, LeavesCaptionsToThemselvesAndPicturesOut) {
  Sheet sheet;
  // Bars of a chart with the days under them, and a picture taller than
  // any text beside a heading.
  for (int i = 0; i < 5; ++i) sheet.solid(10 + 40 * i, 40 + 10 * i, 34 + 40 * i, 180);
  for (int i = 0; i < 5; ++i) sheet.word(12 + 40 * i, 32 + 40 * i, 196, 10);
  sheet.solid(300, 0, 500, 400);
  sheet.word(520, 600, 30, 20);
  // The same bars where the threshold followed their colour: outlines with
  // nothing in them.
  for (int i = 0; i < 4; ++i) sheet.outline(610 + 40 * i, 60 + 15 * i, 636 + 40 * i, 180, 2);
  const Lines lines = sheet.lines();
  for (int i = 0; i < 5; ++i)
    EXPECT_NE(std::find(lines.begin(), lines.end(), PixelBox{12 + 40 * i, 186, 32 + 40 * i, 196}), lines.end()) << i;
  EXPECT_NE(std::find(lines.begin(), lines.end(), PixelBox{520, 10, 600, 30}), lines.end());
  EXPECT_EQ(lines.size(), 6u) << "the bars are no line";

  // The stems of "Ill" in a large heading are solid blocks too, but of one
  // height.
  Sheet stems;
  for (int i = 0; i < 3; ++i) stems.solid(10 + 30 * i, 10, 24 + 30 * i, 110);
  EXPECT_EQ(stems.lines(), (Lines{{10, 10, 84, 110}}));

  // A hotel's name beside the top of its photo, seven times its height:
  // no mark set high after the photo, but the first letters of the name.
  Sheet beside;
  beside.outline(10, 10, 160, 150, 3);
  beside.word(175, 196, 33, 18);
  beside.word(197, 250, 33, 18);
  EXPECT_EQ(beside.lines(), (Lines{{175, 15, 250, 33}}));
}

TEST(LineFinder, TellsShapesFromLettersOfTheirOwn) {
  Sheet sheet;
  // A radio button (a round outline) and a check box (a square one) alone
  // on their rows are shapes; a lone "0" is taller than wide, a filled dot
  // no outline.
  sheet.outline(10, 10, 30, 30);
  sheet.outline(10, 50, 30, 70, 2);
  sheet.outline(10, 90, 24, 110);
  sheet.solid(10, 130, 30, 150);
  // A small radio button, its ring thick beside its size, before a label:
  // round, blank in the corners of its box and at its centre.
  sheet.joined({{16, 170, 26, 173}, {16, 189, 26, 192}, {10, 176, 13, 186}, {29, 176, 32, 186},
                {13, 173, 17, 177}, {25, 173, 29, 177}, {13, 185, 17, 189}, {25, 185, 29, 189}});
  sheet.word(50, 150, 188);
  EXPECT_EQ(sheet.lines(), (Lines{{10, 90, 24, 110}, {10, 130, 30, 150}, {50, 174, 150, 188}}));
}

TEST(LineFinder, ARoundLetterStandsOnTheBaselineARadioButtonReachesBelowIt) {
  // "O que": a ring as high as the capitals beside it, on their baseline,
  // a word space before the next word.
  Sheet letter;
  letter.ring(10, 26, 24, 40);
  letter.word(30, 90, 40, 14);
  EXPECT_EQ(letter.lines(), (Lines{{10, 26, 90, 40}}));
  // A radio button as far before its label, centred on it: 2 px below its
  // baseline and above its capitals.
  Sheet radio;
  radio.ring(10, 24, 26, 42);
  radio.word(30, 90, 40, 14);
  EXPECT_EQ(radio.lines(), (Lines{{30, 26, 90, 40}}));
}

TEST(LineFinder, ACheckBoxSetApartBeginsTheNextOptionOfARow) {
  Sheet sheet;
  // "[] Read-only    [] Hidden": 14 px text, each box 14 px square, 6 px
  // before its label; the second box 9 px after the first label, less than
  // the gap between two items but more than a word space.
  sheet.outline(10, 16, 24, 30, 2);
  sheet.word(30, 90, 30);
  sheet.outline(99, 16, 113, 30, 2);
  sheet.word(119, 170, 30);
  EXPECT_EQ(sheet.lines(), (Lines{{30, 16, 90, 30}, {119, 16, 170, 30}}));
}

TEST(LineFinder, ARadioButtonIsNoPartOfItsLabel) {
  Sheet sheet;
  // A 16 px ring 3 px before a label of 10 px letters: more than a word
  // space of the label's text, less than one of the ring's height.
  sheet.outline(10, 14, 26, 30, 2);
  sheet.word(29, 70, 27, 10);
  EXPECT_EQ(sheet.lines(), (Lines{{29, 17, 70, 27}}));

  // A chosen one, a thick ring whose stroke is edged outside and inside,
  // the edge of its hole as high as the label's letters: neither edge is
  // text.
  Sheet chosen;
  chosen.ring(415, 408, 437, 430);
  chosen.outline(421, 414, 431, 424, 3);
  chosen.word(451, 463, 424, 15);
  chosen.word(486, 512, 425, 16);
  EXPECT_EQ(chosen.lines(), (Lines{{451, 409, 463, 424}, {486, 409, 512, 425}}));
}

TEST(LineFinder, AStepsOutlinedDiscHoldsItsNumber) {
  // The edges of a disc's thin outline run into one thick ring, around the
  // step's number in its middle and nothing beside it: the number is the
  // line, where a heavy round letter beside the rest of its word holds its
  // counter as well.
  Sheet step;
  step.outline(988, 199, 1026, 237, 8);
  step.solid(1001, 211, 1012, 226);
  EXPECT_EQ(step.lines(), (Lines{{1001, 211, 1012, 226}}));

  Sheet word;
  word.outline(988, 199, 1026, 237, 8);
  word.solid(1001, 211, 1012, 226);
  word.word(1030, 1100, 237, 38);
  const Lines lines = word.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].left, 988);
}

TEST(LineFinder, ARoundButtonAroundAMinusSignIsNoLetterOfTheTextBesideIt) {
  // A stepper's round "−" button, its outline a circle 34 px across, ten
  // pixels before "Serves 8": the sign is too flat to count as a letter
  // the ring holds, and the ring is no round letter of the words.
  Sheet sheet;
  sheet.joined({{166, 215, 184, 217}, {166, 247, 184, 249}, {158, 224, 160, 240}, {190, 224, 192, 240},
                {163, 217, 166, 219}, {160, 220, 162, 224}, {184, 217, 187, 219}, {188, 220, 190, 224},
                {163, 245, 166, 247}, {160, 240, 162, 244}, {184, 245, 187, 247}, {188, 240, 190, 244}});
  sheet.solid(169, 229, 180, 233);
  sheet.word(202, 258, 239, 17);
  sheet.word(262, 273, 239, 17);
  const Lines lines = sheet.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), (PixelBox{202, 222, 273, 239}));
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const PixelBox& line) { return line.left == 158; }));
}

// The rows of a ring `thickness` thick around the middle (`cx`, `cy`),
// `r` in radius, as pieces of ink one row high.
std::vector<PixelBox> ringRows(double cx, double cy, double r, double thickness) {
  std::vector<PixelBox> rows;
  for (int y = static_cast<int>(cy - r); y < static_cast<int>(cy + r); ++y) {
    const double dy = y + 0.5 - cy, inner = r - thickness;
    const int outer = static_cast<int>(std::sqrt(std::max(0.0, r * r - dy * dy)));
    if (outer == 0) continue;
    const int in = std::abs(dy) < inner ? static_cast<int>(std::sqrt(inner * inner - dy * dy)) : 0;
    const int x = static_cast<int>(cx);
    if (in == 0) {
      rows.push_back({x - outer, y, x + outer, y + 1});
    } else {
      rows.push_back({x - outer, y, x - in, y + 1});
      rows.push_back({x + in, y, x + outer, y + 1});
    }
  }
  return rows;
}

TEST(LineFinder, TextWhoseTopTouchesTheRimOfADiscAboveItIsALineOfItsOwn) {
  // The disc of today's date, 42 px across, its figures inside, and the
  // first hour of the day right under it, its top touching the disc's rim.
  Sheet sheet;
  std::vector<PixelBox> pieces = ringRows(50, 90, 21, 3);
  pieces.push_back({38, 111, 62, 121});
  sheet.joined(pieces);
  sheet.solid(40, 80, 48, 98);
  sheet.solid(51, 80, 61, 98);
  const Lines lines = sheet.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), PixelBox{38, 111, 62, 121}), lines.end());
  // A "g" is a bowl over a hook as well, but its bowl meets its stem at
  // one side: no line of its own below it.
  Sheet letter;
  std::vector<PixelBox> g = ringRows(220, 100, 12, 3);
  g.push_back({229, 100, 232, 113});
  g.push_back({210, 113, 232, 120});
  letter.joined(g);
  const Lines word = letter.lines();
  EXPECT_TRUE(std::none_of(word.begin(), word.end(), [](const PixelBox& line) { return line.top >= 110; }));
}

TEST(LineFinder, ATagStandsApartFromTheTextBesideIt) {
  Sheet sheet;
  // A title, and right after it a tag whose outline ran into its text: ink
  // along its whole top and bottom. The tag's line is its text's height.
  sheet.word(10, 200, 40, 16);
  sheet.tag(206, 20, 250, 42, {214, 26, 242, 36});
  // A span of code in a sentence: words right beside it on both sides.
  sheet.word(10, 80, 80, 16);
  sheet.tag(84, 60, 150, 82, {90, 66, 144, 76});
  sheet.word(154, 230, 80, 16);
  EXPECT_EQ(sheet.lines(), (Lines{{10, 24, 200, 40}, {206, 26, 250, 36}, {10, 60, 230, 82}}));

  // A stepper whose "1" ran into its outline, the minus sign and the plus
  // within it marks of their own, right before the name of what it counts:
  // the name is no text of the stepper's.
  Sheet stepper;
  stepper.tag(931, 128, 980, 150, {953, 131, 960, 142});
  stepper.solid(941, 136, 949, 139);
  stepper.solid(962, 133, 971, 142);
  stepper.word(987, 1051, 145, 14);
  const Lines steps = stepper.lines();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].right, 980);
  EXPECT_EQ(steps[1], (PixelBox{987, 131, 1051, 145}));

  // A selected row of a process list: a bar whose edges ran into its text,
  // with the decimal points of its numbers apart from both. They are its
  // own text, no line of their own.
  Sheet selected;
  selected.tag(8, 170, 600, 193, {20, 176, 590, 188});
  for (const int x : {316, 420, 543}) selected.solid(x, 184, x + 4, 188);
  EXPECT_EQ(selected.lines(), (Lines{{8, 176, 600, 188}}));

  // A selected row holding a name and, far from it, the row's other
  // columns: two items, as they would be without the highlight.
  Sheet columns;
  columns.tagOver(8, 170, 600, 193, {{20, 176, 90, 188}, {200, 176, 590, 188}});
  EXPECT_EQ(columns.lines(), (Lines{{8, 176, 90, 188}, {200, 176, 600, 188}}));

  // A selected file's name that its label wraps onto a second line: a line
  // each, the dot of an "i" with its own.
  Sheet wrapped;
  wrapped.tagOver(506, 128, 628, 166, {{551, 131, 553, 133}, {511, 134, 623, 145}, {541, 149, 593, 162}});
  EXPECT_EQ(wrapped.lines(), (Lines{{506, 131, 628, 145}, {506, 149, 628, 162}}));

  // A count in a badge right after a name: the badge has a background of
  // its own, and its figures are an item of their own.
  Sheet badge;
  badge.word(10, 80, 40, 16);
  badge.outline(86, 16, 122, 44, 2);
  badge.solid(96, 24, 112, 38);
  EXPECT_EQ(badge.lines(), (Lines{{10, 24, 80, 40}, {96, 24, 112, 38}}));

  // A label after an issue's title, the title after an open ring taller
  // than the label: the ring sets no top for the label's frame.
  Sheet issue;
  issue.ring(43, 283, 67, 307);
  issue.word(78, 359, 304, 18);
  issue.outline(362, 284, 487, 305, 2);
  issue.solid(371, 287, 478, 301);
  EXPECT_EQ(issue.lines(), (Lines{{78, 286, 359, 304}, {371, 287, 478, 301}}));

  // A label right after a bold title whose descenders make its text as
  // high as the label's outline: the label is apart all the same.
  Sheet label;
  label.word(10, 80, 46, 21);
  label.outline(86, 25, 160, 46, 2);
  label.solid(94, 30, 152, 42);
  EXPECT_EQ(label.lines(), (Lines{{10, 25, 80, 46}, {94, 30, 152, 42}}));

  // Lowercase letters whose flat strokes ran together in a blurred image
  // ("zz"), inked along their top and bottom as an outline is, between the
  // taller letters of their word: part of the word.
  Sheet blurred;
  blurred.word(10, 34, 56, 22);
  blurred.tag(35, 40, 65, 56, {40, 44, 60, 52});
  blurred.word(69, 130, 56, 22);
  EXPECT_EQ(blurred.lines(), (Lines{{10, 34, 130, 56}}));

  // Two bold capitals that ran together ("KB" of "184 KB Yesterday"): ink
  // along their top and bottom bars too, but their stems reach right up to
  // the bars, where a tag's text stands off its outline. Part of the line.
  Sheet capitals;
  capitals.word(10, 50, 40, 20);
  capitals.joined({{56, 20, 86, 24}, {56, 36, 86, 40}, {56, 20, 60, 40}, {70, 20, 74, 40}, {82, 20, 86, 40}});
  capitals.word(92, 160, 40, 20);
  EXPECT_EQ(capitals.lines(), (Lines{{10, 20, 160, 40}}));
}

TEST(LineFinder, TheKnobOfASwitchInItsOutlineIsNoText) {
  // "Off" and, 10 px after it, a switch in its off state: an outlined pill
  // 51 px by 27 with a round knob 17 px across centred on its left end.
  // Read as a tag's text, the knob joined "Off" as "Off 'e )".
  Sheet off;
  off.word(1461, 1489, 215, 17);
  off.tagOver(1499, 194, 1550, 221, {{1505, 199, 1522, 216}});
  EXPECT_EQ(off.lines(), (Lines{{1461, 198, 1489, 215}}));
  // A tag of the same size holding one letter in its middle, or a short
  // word from one end past its middle, holds text.
  Sheet letter;
  letter.tagOver(10, 20, 61, 47, {{29, 27, 42, 40}});
  Sheet word;
  word.tagOver(10, 60, 61, 87, {{16, 67, 44, 80}});
  EXPECT_EQ(letter.lines(), (Lines{{10, 27, 61, 40}}));
  EXPECT_EQ(word.lines(), (Lines{{10, 67, 61, 80}}));
}

TEST(LineFinder, SplitsLinesThatADescenderJoinedButNotFrames) {
  Sheet sheet;
  // "Nonstop" over "Lowest CO2", one pixel apart: the descender of the "p"
  // ran into the "C" below, and the two words became one mark.
  sheet.joined({{10, 10, 13, 12}, {10, 12, 70, 22}, {62, 22, 65, 27}, {10, 27, 90, 37}, {80, 37, 83, 38}});
  // A card whose outline holds two lines of text is a frame, however
  // close the lines.
  sheet.outline(200, 10, 300, 50, 2);
  sheet.word(210, 280, 28, 12);
  sheet.word(210, 260, 42, 12);
  EXPECT_EQ(sheet.lines(), (Lines{{10, 10, 70, 24}, {210, 16, 280, 28}, {10, 25, 90, 38}, {210, 30, 260, 42}}));
}

TEST(LineFinder, SplitsStackedLinesThatMeetAtAWideStemOrBesideALetterBelow) {
  Sheet sheet;
  // A bold value over its label ("Everyone" over "Rated for"): the tail
  // of the "y" is six pixels wide where it meets the line below.
  sheet.joined({{10, 50, 72, 62}, {40, 62, 46, 65}, {10, 65, 72, 77}});
  // A line of a review over the next ("every" over "people"): the tail of
  // the "y" meets it, and an "l" below rises to two pixels short of a letter
  // of the line above, so that its column is inked in all but two rows.
  sheet.joined({{200, 50, 270, 59}, {245, 59, 251, 62}, {210, 61, 214, 64}, {200, 64, 280, 73}});
  EXPECT_EQ(sheet.lines(),
            (Lines{{10, 50, 72, 63}, {200, 50, 270, 62}, {200, 63, 280, 73}, {10, 64, 72, 77}}));

  // A short name over an address ("Ana Ribeiro (you)" over its mail): the
  // tail of the "y" and the parenthesis after it meet the letters below, 13
  // of the 120 pixels of the waist inked, more than a tenth of the width.
  Sheet card;
  card.joined({{400, 258, 404, 259}, {397, 259, 520, 271}, {473, 271, 481, 277}, {498, 271, 503, 277},
               {397, 277, 523, 288}, {420, 288, 424, 289}});
  EXPECT_EQ(card.lines(), (Lines{{397, 258, 520, 273}, {397, 274, 523, 289}}));

  // The same set tighter still, wide beside its height: descenders and
  // capitals meet dots and ascenders in eight places, a third of the
  // densest row's ink between the lines.
  Sheet tight;
  std::vector<PixelBox> pieces{{105, 10, 107, 11}, {100, 11, 400, 24}, {100, 30, 400, 43}, {390, 43, 392, 44}};
  for (int k = 0; k < 8; ++k) pieces.push_back({110 + 30 * k, 24, 122 + 30 * k, 30});
  tight.joined(pieces);
  EXPECT_EQ(tight.lines(), (Lines{{100, 10, 400, 26}, {100, 27, 400, 44}}));
  // A word of large lowercase letters as thin between its bowls and bars,
  // whose stems run its whole height in places far apart, is one line.
  Sheet word;
  pieces.push_back({150, 10, 153, 44});
  pieces.push_back({300, 10, 303, 44});
  word.joined(pieces);
  EXPECT_EQ(word.lines(), (Lines{{100, 10, 400, 44}}));
}

TEST(LineFinder, SplitsLinesOfCodeThatMeetAllAlongButNotALargeLetter) {
  Sheet code;
  // Two lines of code 16 px apart: underscores and the tails of descenders
  // of the first run into the ascenders of the second along much of the
  // words, so that the rows between the lines are far from blank. Beside
  // them, a word of the first line alone, and two words that a single
  // descender joined: once parted, each stands on one line.
  code.word(10, 40, 22, 12);
  code.joined({{50, 10, 150, 22}, {60, 22, 72, 24}, {90, 22, 102, 24}, {75, 24, 79, 26}, {105, 24, 109, 26},
               {130, 24, 134, 26}, {50, 26, 150, 38}});
  code.joined({{160, 10, 200, 22}, {170, 22, 173, 26}, {160, 26, 200, 38}});
  EXPECT_EQ(code.lines(), (Lines{{10, 10, 200, 24}, {50, 24, 200, 38}}));

  // A heavy "G" before "ood": open at its right between its upper arc and
  // its bar, its arcs joined only by its back at its left.
  Sheet open;
  open.joined({{10, 10, 40, 16}, {10, 16, 16, 33}, {10, 33, 40, 40}, {34, 24, 40, 33}, {24, 24, 40, 28}});
  open.word(42, 100, 40, 20);
  EXPECT_EQ(open.lines(), (Lines{{10, 10, 100, 40}}));

  // A heavy "e" after "R", as its edges come out of a JPEG: the rows of its
  // thick bar are blank between the bar's edges but for its two ends, the
  // left one a pixel in from the letter's side.
  Sheet bar;
  bar.word(120, 157, 74, 34);
  bar.joined({{167, 39, 187, 42}, {162, 42, 166, 53}, {190, 42, 195, 53}, {165, 52, 192, 54}, {160, 53, 163, 66},
              {192, 54, 195, 57}, {165, 57, 195, 59}, {159, 59, 162, 66}, {162, 66, 192, 74}});
  EXPECT_EQ(bar.lines(), (Lines{{120, 39, 195, 74}}));

  // A large "e" between the other letters of its heading, as high as the
  // whole of it: the thin rows between its bar and its bowl part no lines.
  Sheet heading;
  heading.word(250, 332, 50, 48);
  heading.joined({{355, 2, 385, 4}, {340, 4, 400, 20}, {346, 20, 353, 30}, {386, 20, 393, 30}, {340, 30, 400, 50}});
  heading.word(408, 470, 50, 48);
  EXPECT_EQ(heading.lines(), (Lines{{250, 2, 470, 50}}));
}

TEST(LineFinder, SmallTextRightAfterLargeTextOnItsBaselineIsALineOfItsOwn) {
  Sheet sheet;
  // A price 23 px high and, 7 px after it, its change 13 px high on the
  // same baseline, its brackets reaching a little below.
  sheet.word(838, 870, 156, 23);
  sheet.word(872, 927, 156, 23);
  sheet.word(934, 972, 156, 13);
  sheet.word(976, 1033, 159, 17);
  // A sentence: a word in capitals and figures, then lowercase words
  // without ascenders ("2024 was over").
  sheet.word(10, 60, 220, 14);
  sheet.word(66, 100, 220, 10);
  sheet.word(106, 150, 220, 10);
  EXPECT_EQ(sheet.lines(), (Lines{{838, 133, 927, 156}, {934, 142, 1033, 159}, {10, 206, 150, 220}}));

  // A lone comma after a quoted value of a code font is none of a smaller
  // text: "ops", stays one line.
  Sheet comma;
  for (const PixelBox& mark : std::vector<PixelBox>{
           {202, 86, 211, 95}, {214, 90, 228, 107}, {229, 90, 242, 111}, {243, 90, 256, 107}, {259, 86, 269, 95}})
    comma.solid(mark.left, mark.top, mark.right, mark.bottom);
  comma.solid(275, 100, 281, 110);
  EXPECT_EQ(comma.lines(), (Lines{{202, 86, 281, 111}}));
}

TEST(LineFinder, KeepsAHollowPlusWholeThoughItsBarsLeaveAWaist) {
  Sheet sheet;
  // The edges of a large bold "+" before an amount: the outline of the
  // plus, whose middle rows are inked only at its two ends.
  sheet.joined({{308, 50, 316, 53}, {308, 53, 311, 58}, {313, 53, 316, 58}, {300, 58, 324, 61}, {300, 61, 303, 63},
                {321, 61, 324, 63}, {300, 63, 324, 66}, {308, 66, 311, 71}, {313, 66, 316, 71}, {308, 71, 316, 73}});
  sheet.word(330, 420, 73, 23);
  EXPECT_EQ(sheet.lines(), (Lines{{300, 50, 420, 73}}));
}

TEST(LineFinder, ReadsTheCellsOfATableWhoseRulesRanTogether) {
  Sheet sheet;
  // The rules between three columns and two rows of a table are one mark,
  // with the text of the cells among them (the edges of a one-pixel rule
  // make a mark three pixels wide).
  sheet.joined({{400, 100, 403, 144}, {440, 100, 443, 144}, {500, 100, 503, 144}, {400, 121, 503, 124}});
  sheet.word(404, 436, 118, 12);
  sheet.word(462, 496, 118, 12);
  sheet.word(404, 430, 140, 12);
  sheet.word(470, 496, 140, 12);
  EXPECT_EQ(sheet.lines(), (Lines{{404, 106, 436, 118}, {462, 106, 496, 118}, {404, 128, 430, 140}, {470, 128, 496, 140}}));
}

TEST(LineFinder, ADashAloneInACellIsALineAndAMinusSignBeginsItsNumber) {
  Sheet sheet;
  // A row of a table with a dash far along it, where a value would stand:
  // its line spans the band of the row's text.
  sheet.word(10, 80, 40);
  sheet.solid(300, 31, 306, 34);
  // Bars that are no dash: those of a menu button, stacked; the pieces of
  // a faint rule; a chart's swatch right before its label.
  for (int y = 28; y < 40; y += 4) sheet.solid(400, y, 412, y + 2);
  for (int x = 500; x < 540; x += 12) sheet.solid(x, 31, x + 6, 34);
  sheet.solid(560, 31, 572, 34);
  sheet.word(580, 640, 40);
  // A minus sign, lower than a third of the amount it begins and wider
  // than punctuation, right before it.
  sheet.solid(100, 127, 123, 134);
  sheet.word(126, 280, 141, 34);
  EXPECT_EQ(sheet.lines(), (Lines{{10, 26, 80, 40}, {300, 26, 306, 40}, {580, 26, 640, 40}, {100, 107, 280, 141}}));

  // In a JPEG: a speck the codec left over one end of a dash is no second
  // bar; the second bar of an equals sign is.
  Sheet lossy;
  lossy.word(10, 80, 40);
  lossy.solid(300, 31, 314, 34);
  lossy.solid(313, 26, 317, 29);
  lossy.solid(400, 31, 414, 34);
  lossy.solid(400, 26, 414, 29);
  // The minus of a stepper, a pixel of its faint edge left beside it.
  lossy.solid(500, 31, 514, 34);
  lossy.solid(497, 32, 498, 33);
  EXPECT_EQ(lossy.lines(), (Lines{{10, 26, 80, 40}, {300, 26, 314, 40}, {500, 26, 514, 40}}));
}

TEST(LineFinder, TheBarsOfASignalsStrengthAreNoTextOfTheNameAfterThem) {
  // Four bars, each taller than the last, on one foot, a network's name
  // after them and its state right below it, the bars as tall as both: the
  // name's line is the name's own, the dot of the line below none of it.
  Sheet network;
  network.solid(374, 153, 382, 163);
  network.solid(383, 147, 391, 163);
  network.solid(392, 141, 400, 163);
  network.solid(401, 135, 409, 163);
  network.word(423, 464, 148, 17);
  network.word(469, 531, 148, 18);
  network.word(423, 502, 169, 15);
  network.solid(506, 160, 510, 165);
  network.word(514, 558, 169, 15);
  const Lines found = network.lines();
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), (PixelBox{423, 130, 531, 148}));
}

TEST(LineFinder, PatchesOfColourSideBySideAreNoLettersAndPartTheTextAroundThem) {
  // "+31 -6 [five squares] ocr/lines/line_finder.cpp": the squares of a
  // diff's stat leave the edges of a strip of empty cells, 13 px from the
  // count and from the path.
  const auto strip = [](Sheet& sheet, int left, int top, int right, int bottom, int cells) {
    std::vector<PixelBox> pieces{{left, top, right, top + 2}, {left, bottom - 2, right, bottom}};
    for (int k = 0; k <= cells; ++k) {
      const int x = left + k * (right - left - 2) / cells;
      pieces.push_back({x, top, x + 2, bottom});
    }
    sheet.joined(pieces);
  };
  Sheet stat;
  stat.word(18, 53, 40, 17);
  stat.word(66, 90, 40, 17);
  strip(stat, 103, 26, 171, 40, 5);
  stat.word(185, 455, 40, 14);
  EXPECT_EQ(stat.lines(), (Lines{{18, 23, 90, 40}, {185, 26, 455, 40}}));
  // A legend's swatch before its series' name, a word space away, is none
  // of it either.
  Sheet legend;
  strip(legend, 10, 26, 24, 40, 1);
  legend.word(30, 90, 40);
  EXPECT_EQ(legend.lines(), (Lines{{30, 26, 90, 40}}));
  // A cell with a mark inside is a frame around text, and a square filled
  // solid (letters run together) stays.
  Sheet kept;
  kept.outline(10, 20, 40, 44, 2);
  kept.word(16, 34, 38, 12);
  kept.solid(50, 20, 70, 40);
  kept.word(76, 140, 40, 20);
  EXPECT_EQ(kept.lines(), (Lines{{50, 20, 140, 40}, {16, 26, 34, 38}}));
}

TEST(LineFinder, TheBranchesOfATreeAreNoLineOfTheirOwn) {
  // A terminal's tree: "├── clap", "├── harbor-core", "└── tracing", the
  // trunk and arms one mark 117 px high, each arm ending 6 px before its
  // row's text. The rows are the text's; the strokes go aside.
  Sheet listing;
  listing.joined({{18, 46, 22, 163}, {18, 54, 41, 58}, {18, 107, 41, 111}, {18, 159, 41, 163}});
  listing.word(47, 134, 64, 15);
  listing.word(47, 375, 116, 14);
  listing.word(47, 165, 169, 15);
  TreeBranches branches;
  EXPECT_EQ(listing.lines(&branches), (Lines{{47, 49, 134, 64}, {47, 102, 375, 116}, {47, 154, 165, 169}}));
  EXPECT_EQ(branches.trunks.size(), 1u);
  EXPECT_EQ(branches.arms.size(), 3u);

  // The branch of one row, apart from those above it ("│   └── main.cpp",
  // the rows 4 px apart), and the bar of the trunk beside it, right under
  // the trunk of the rows above.
  Sheet last;
  last.joined({{18, 10, 22, 70}, {18, 30, 41, 34}, {18, 66, 41, 70}});
  last.word(47, 100, 40, 14);
  last.word(47, 100, 76, 14);
  last.solid(18, 74, 22, 92);
  last.joined({{50, 78, 54, 89}, {50, 85, 74, 89}});
  last.word(80, 140, 94, 14);
  TreeBranches more;
  EXPECT_EQ(last.lines(&more), (Lines{{47, 26, 100, 40}, {47, 62, 100, 76}, {80, 80, 140, 94}}));
  EXPECT_EQ(more.trunks.size(), 3u);

  // An "L" or a "T" before the rest of its word is a letter.
  Sheet letters;
  letters.joined({{10, 100, 14, 114}, {10, 110, 20, 114}});
  letters.word(22, 80, 114, 14);
  letters.joined({{100, 100, 122, 104}, {109, 100, 113, 114}});
  letters.word(124, 180, 114, 14);
  EXPECT_EQ(letters.lines(), (Lines{{10, 100, 80, 114}, {100, 100, 180, 114}}));
}

TEST(LineFinder, TheHyphensUnderAColumnsHeadingAreALine) {
  // "Mode" and "Length Name", and under them the hyphens a terminal prints
  // under each heading: 14 px wide, 5 px high, at a step of 27 px, a space
  // of one step between "------" and "----".
  const auto hyphens = [](Sheet& sheet, int left, int count, int top) {
    for (int k = 0; k < count; ++k) sheet.solid(left + 27 * k, top, left + 27 * k + 14, top + 5);
  };
  Sheet table;
  table.word(20, 118, 96, 16);
  table.word(400, 696, 96, 16);
  hyphens(table, 20, 4, 104);
  hyphens(table, 400, 6, 104);
  hyphens(table, 400 + 27 * 7, 4, 104);
  table.word(20, 150, 130, 16);
  const Lines found = table.lines();
  EXPECT_NE(std::find(found.begin(), found.end(), PixelBox{20, 98, 115, 114}), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), PixelBox{400, 98, 684, 114}), found.end());
  // A dashed border runs on past the text above it; dashes of two widths
  // are no hyphens of one font.
  Sheet border;
  border.word(40, 118, 96, 16);
  hyphens(border, 20, 8, 104);
  border.word(400, 460, 96, 16);
  border.solid(400, 104, 414, 109);
  border.solid(427, 104, 460, 109);
  EXPECT_EQ(border.lines(), (Lines{{40, 80, 118, 96}, {400, 80, 460, 96}}));
}

TEST(LineFinder, ABarOfPipesIsTextOfItsRow) {
  // A terminal's meter, "Mem[" and the strokes of its bar: each stroke as
  // thin as a rule, taller than the letters before it, at an even step.
  Sheet meter;
  meter.word(20, 72, 27, 19);
  for (int x = 77; x < 130; x += 11) meter.solid(x, 8, x + 4, 29);
  EXPECT_EQ(meter.lines(), (Lines{{20, 8, 125, 29}}));
  // Two rules side by side at that step are no bar.
  Sheet rules;
  rules.word(20, 72, 27, 19);
  rules.solid(77, 8, 81, 29);
  rules.solid(88, 8, 92, 29);
  EXPECT_EQ(rules.lines(), (Lines{{20, 8, 72, 27}}));
}

TEST(LineFinder, RulesAndSpecksMakeNoLine) {
  Sheet sheet;
  // An underline under a word, a separator across the page, specks.
  sheet.word(10, 80, 30);
  sheet.solid(10, 32, 80, 34);
  sheet.solid(0, 60, 600, 62);
  sheet.solid(300, 100, 302, 102);
  const Lines lines = sheet.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].left, 10);
  EXPECT_EQ(lines[0].top, 16);
  EXPECT_EQ(Sheet().lines(), Lines{});
}

}  // namespace
}  // namespace kavrel::ocr
