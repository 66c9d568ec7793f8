// The text of one line from what the engine read on it, word by word and
// character by character.
#pragma once

#include <string>
#include <vector>

#include "column_runs.h"
#include "masked_dots.h"
#include "command_keys.h"
#include "rating_stars.h"
#include "solid_triangles.h"
#include "underscores.h"

namespace kavrel::ocr {

// One character as the engine read it, placed in the line's image.
struct ReadSymbol {
  std::string text;  // UTF-8
  int left = 0, right = 0;
  int top = 0, bottom = 0;
  // Where the ink in its box begins, how large its box is and how many
  // pixels it fills, for marks that may be others of their shape.
  int inkLeft = 0, inkTop = 0, inkWidth = 0, inkHeight = 0;
  long inkArea = 0;
  // Where the ink begins in the first and in the last fifth of its columns:
  // the short arm of a check mark starts well below its long one.
  int inkTopAtLeft = 0, inkTopAtRight = 0;
  // Whether a blank row parts its ink: the dot of an "i" from its stem.
  bool inkParted = false;
  // Whether its ink is shaped as a zero, whatever the engine read.
  bool zeroShaped = false;
  // And whether a dot or a slash stands apart inside its counter.
  bool counterMarked = false;
  // Whether a serif reaches left of its stem at the top.
  bool serifAtTop = false;
  // Which way it points, if it is a filled triangle.
  TrianglePoint triangle = TrianglePoint::none;

  int height() const { return bottom - top; }
  // The middle of its box's columns.
  double middle() const { return (left + right) / 2.0; }
};

// One word as the engine read it.
struct ReadWord {
  std::vector<ReadSymbol> symbols;
  int confidence = 0;  // 0 to 100

  int left() const { return symbols.empty() ? 0 : symbols.front().left; }
  int right() const { return symbols.empty() ? 0 : symbols.back().right; }
};

// What the line's image shows: the height of its text, and for each column
// whether any ink lies in it; and where the engine found the baseline (its
// row at column 0 and its slope) and how high it found the x-height (zero
// when it found none). And the stars of a rating, the dots of a password,
// the underscores and the command keys' signs in it.
struct LineInk {
  int textHeight = 0;
  std::vector<bool> columns;
  double baseline = 0, baselineSlope = 0, xHeight = 0;
  std::vector<RatingStar> stars = {};
  std::vector<MaskedDot> maskedDots = {};
  std::vector<Underscore> underscores = {};
  std::vector<CommandKey> commandKeys = {};

  double baselineAt(double x) const { return baseline + baselineSlope * x; }
};

// Whether the size and shape of the ink of `symbol` tell what the engine
// read it for: a hyphen, a colon or a full stop may be a middle dot, an
// angle bracket or a double chevron a chevron, an equals sign a hyphen, a
// "y" or a "v" the triangle of a drop-down, a hyphen or an em dash an en
// dash, a hyphen, a dash or a tilde a minus sign, a "v", a "Y" or a yen
// sign a check mark, an asterisk a bullet, an "x" a multiplication sign, an
// "i" a figure one, an "O" a zero no wider than the figures beside it, a
// question mark a degree sign, whose own ink is measured for that.
bool inkSizeTells(const ReadSymbol& symbol);

// The character `text` over the run of inked columns `run`, its ink the
// run's own: a mark the engine passed over or misread, put back.
ReadSymbol symbolOverRun(const std::string& text, const ColumnRun& run);

// Whether the engine's reading of `symbol` may be a zero of a code font,
// whose dot or slash made it take it for another character.
bool mayBeMarkedZero(const ReadSymbol& symbol);

// Whether `symbol` may be a filled triangle, read as a letter of its
// outline.
bool mayBeSolidTriangle(const ReadSymbol& symbol);

// Drops the symbols whose columns lie within those of a filled triangle:
// other readings of its ink (the engine read one "▾" as "v" and "y", one
// "▼" as the left half of a "V" and as a "v").
void dropReadingsWithinTriangles(std::vector<ReadWord>& words);

// Whether the engine read `symbol` as a capital "L", which may be the
// lowercase "l" of a code font, its stem topped by a serif.
bool readAsCapitalL(const ReadSymbol& symbol);

// The words joined by single spaces.
// - An icon at either end of the line (a symbol beside a menu entry, a
//   coloured dot before a name) that the engine took for a word is left
//   out: a single symbol, or a short word it hardly believes in, set off
//   from the text by more than a word space.
// - Where small text runs a number into a word or a dash ("1PM", "9-10am")
//   though the image shows a word space between them, the space is put back.
// - A lone bar before a lowercase word is the capital I of a sans-serif font
//   ("| would"), unless the line is monospaced (a pipe in a terminal).
// - A small round dot halfway up the x-height, which the engine reads as a
//   hyphen, a colon or a full stop, is a middle dot ("Connected · 80%").
// - A narrow angle bracket or double chevron is a chevron ("Documents ›
//   Projects"): the engine reads it as either, which are about as wide as
//   they are high.
// - A "v" whose short arm starts well below its long one is a check mark;
//   a wide "i" after capitals or figures with no dot apart is a one ("Q1").
// - A chevron set a space before the word the engine ran it into is written
//   apart ("‹ Trips").
// - The stars of a rating stand for whatever the engine read over them,
//   "★" filled and "☆" outlined, one word for stars side by side; and so
//   do the dots of a password, "•".
// - An underscore between two words that the engine read as a space, or
//   as a space and an underscore, joins them ("keys_core").
// - In a monospaced line, an "8", a "6" or a "9" shaped as a zero is one:
//   the dot or slash of a code font's zero ("2024-03-02", not "2824-83-02");
//   an "L" with a serif left of its stem at the top is a lowercase "l"
//   ("relay", not "reLay").
std::string lineTextOf(const std::vector<ReadWord>& words, const LineInk& ink);

// The distance between the middles of neighbouring characters when the
// line's characters stand at a fixed pitch, as in a terminal or a code
// editor; zero when they do not, when their word spaces are narrower
// than a character, or when fewer than `minSteps` steps from
// one character to the next tell (figures share one width in most fonts:
// a short number looks monospaced). In the pixels of the words' boxes.
double characterPitch(const std::vector<ReadWord>& words, std::size_t minSteps = 4);

// Whether the characters of `words` stand at an even step, but their word
// spaces are narrower than a character: short words of a proportional
// font, which no pitch found from their steps alone tells apart from a
// monospaced line's.
bool proportionalSpacing(const std::vector<ReadWord>& words);

// The text of `word`, its symbols one after the other.
std::string textOf(const ReadWord& word);

// Whether `text` holds a letter or a digit of any script: whether the engine
// read anything at all.
bool holdsLetterOrDigit(const std::string& text);

// The dash that the whole ink of a line is, when it is one flat solid bar
// `inkWidth` by `inkHeight` filling `inkArea` pixels, on a line whose text
// is `textHeight` high (the row of a table it stands in): a hyphen, a minus
// sign or an em dash by its width; empty when the ink is no such bar. A bar
// of an en dash's width alone is the minus of a button (a stepper's, a
// map's zoom); an empty cell shows a hyphen or an em dash.
std::string barAloneText(int inkWidth, int inkHeight, long inkArea, int textHeight);

// The hyphens that the runs of inked columns `runs` of a line are, where
// they are two or more flat solid bars alone, level, side by side at one
// step (or two, a space between them), each lower than `textHeight` allows
// a letter to be ("---- ----" under the headings of a terminal's table);
// empty otherwise.
std::string hyphenRunText(const std::vector<ColumnRun>& runs, int textHeight);

// Whether `text`, spaces aside, is nothing but full stops, commas, quotes
// and underscores: what the engine makes of a coloured dot before an event
// or a speck, never a line of text on its own.
bool onlySpecks(const std::string& text);

// How many characters (UTF-8 code points) `text` holds, spaces aside.
int charactersIn(const std::string& text);

// Whether a line read as `text` with `confidence` is a shape that the engine
// took for a character or two (an icon, the knob of a slider, a flat bar):
// a reading that short, of which the engine is that unsure, is seldom
// text. Short items of text read surely, doubled and enlarged as they are.
bool doubtfulMark(const std::string& text, int confidence);

// Whether a short item (a number, an initial, a tag a few letters long,
// `width` by `height` pixels) that the engine read as a line of text, with
// `confidence`, is worth reading again as a single word: when the reading
// is doubtful or holds no letter or digit at all. An item that read as
// nothing is worth it up to the width of a long word.
bool worthReadingAsWord(const std::string& text, int confidence, int width, int height);

}  // namespace kavrel::ocr
