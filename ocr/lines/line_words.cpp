#include "line_words.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "code_points.h"
#include "square_brackets.h"
#include "time_markers.h"

namespace kavrel::ocr {

namespace {

// Further apart than a word space, in text heights: an icon and the text
// beside it. A symbol needs less distance than a doubtful word to count.
constexpr double symbolGap = 0.45;
constexpr double doubtfulGap = 0.6;
// A legend's swatch is a bar this share of the x-height thick at least,
// and inked in this share of its box.
constexpr double minSwatchThickness = 0.4;
constexpr double minSwatchFill = 0.85;
// A blank this wide, in heights of the taller of the two characters,
// between a number and a word is a word space: a space is over a third of
// the height of a digit, letters of a word stand a tenth or less apart, and
// a narrow digit ("1K") at most a quarter from its neighbour. Around a dash
// in a range ("9-10") or a slash between two counts ("46/48") the blank is
// narrower still, unless they are written with spaces. The characters' own heights count, not the line's:
// a time in small text follows a name in large ("Lena Park 9:14 AM").
constexpr double numberWordSpace = 0.33;
constexpr double narrowFigureSpace = 0.5;
// A degree sign's ink ends this share of the figure's height above its
// foot at least.
constexpr double degreeRise = 0.3;
// A "1" narrower than this share of its height has no foot.
constexpr double narrowOneWidth = 0.45;
constexpr double dashSpace = 0.25;
// Two numbers side by side ("+1 2", a count after a reaction): the figures
// of one number stand closer, a "1" included, narrow in its cell; figures
// other than a "1" closer still, where a narrow font's word space parts
// two numbers by less ("3 2", the choices of a quiz).
constexpr double numberSpace = 0.5;
constexpr double figuresSpace = 0.4;
// An item this many times as wide as it is high is short: a number, an
// initial, a tag. Read as a line of text, the engine is sure of it at this
// confidence; below, reading it as one word is worth a try.
constexpr double shortItemWidth = 2.5;
constexpr int sureConfidence = 70;
// An item that read as nothing at all may still be one word, a long one
// up to this many times as wide as it is high: the layout of a line now
// and then takes a lone bold word for an image.
constexpr double longestWordWidth = 8;
// A whole line is monospaced when this many steps from one character to
// the next show a fixed pitch: this share of them within this tolerance of
// the middle one. Letters of a proportional font differ by far more: "i"
// and "m".
constexpr std::size_t monospacedLineSteps = 8;
constexpr double pitchTolerance = 0.12;
constexpr double evenShare = 0.8;
// From the middle of a word's last character to the middle of the next
// word's first is two cells in a monospaced line, a space and a character,
// and between these many where the font is proportional.
constexpr double minSpaceSteps = 1.7;
constexpr double minProportionalSpaceSteps = 1.2;
// Two characters' middles less than this many steps apart stand in
// neighbouring cells; a space between them would put them two apart. A
// character's box is at most this many steps wide.
constexpr double nextCellSteps = 1.3;
constexpr double maxCellShare = 1.1;
// Letters whose heights differ by no more than this share are of one size.
constexpr double maxEvenHeight = 1.1;
// A zero's ink is at most this share as wide as it is high; an O's, about
// as wide.
constexpr double maxZeroAspect = 0.8;
// A lowercase "s" is at most this share of a figure's height high; a
// figure read beside others, at least.
constexpr double maxEssPerFigure = 0.85;
// Below this, the engine has made up a word from a picture.
constexpr int doubtfulConfidence = 30;
// A line of this many characters at most, read with less than this
// confidence, is a shape taken for them.
constexpr int maxMarkCharacters = 2;
constexpr int minMarkConfidence = 50;
// A middle dot's ink is at most this many times as wide as high (a faint
// dot's core may be narrower than high, or wider: its top and bottom rows
// too light to count), and at most these shares of the
// x-height wide and high: a hyphen is wider. Its middle lies between these
// shares of the x-height above the baseline: a full stop's is a fifth at
// most.
constexpr double maxDotAspect = 2.0;
constexpr double maxDotWidth = 0.33, maxDotHeight = 0.5;
constexpr double minDotRise = 0.35, maxDotRise = 0.9;
// A chevron's ink is narrower than this share of its height.
constexpr double maxChevronAspect = 0.7;
// The two bars of an equals sign stand more than this share of the
// x-height high together (0.44 to 0.7 on the set); a hyphen's one bar,
// blurred, at most 0.35.
constexpr double maxHyphenHeight = 0.38;
// The small triangle of a drop-down ("▾") fills this share of its box at
// least (0.58 to 0.67 on the set; a "v" or a "y" that ends a word on the
// baseline 0.47 at most), reaches at most this share of the x-height below
// the baseline (a "y" 0.3 and more), and is at most this many x-heights
// high (a check mark read as "v" fills as much, and stands taller).
constexpr double minTriangleFill = 0.55;
constexpr double maxTriangleDrop = 0.1;
constexpr double maxTriangleHeight = 1.1;
constexpr const char* dropDownTriangle = "\u25BE";
// The filled triangle of a closed branch of a tree ("▸ Globals"), which the
// engine reads as an angle bracket or a double chevron, is at least this
// many times as wide as it is high, and fills its box as a drop-down's
// triangle does; a chevron's strokes are narrower and leave it blank.
constexpr double minDisclosureAspect = 0.85;
constexpr const char* disclosureTriangle = "\u25B8";
// A filled triangle beside text no taller than its x-height (as high as a
// drop-down's) is a small one; alone, or taller, a large one.
constexpr const char* upTriangle = "\u25B2";
constexpr const char* downTriangle = "\u25BC";
constexpr const char* smallUpTriangle = "\u25B4";
// An en dash (a range of times, of pages) is one bar about an x-height
// long: 0.93 to 1.05 x-heights in the fonts of the set whose dash the
// engine read as a hyphen or an em dash, where a hyphen is 0.82 at most and
// an em dash nearly two.
constexpr double minEnDashWidth = 0.88, maxEnDashWidth = 1.35;
// A hyphen read where it stands apart, or between figures, is an en dash
// from this long: a hyphen there is shorter still.
constexpr double minSpacedEnDashWidth = 0.78;
constexpr const char* enDash = "\u2013";
// Against the height of a line's text, a hyphen is about a fifth as wide, an
// en dash over two fifths, an em dash about as wide as the text is high. A
// dash is at most this share of that height high, this many times as wide
// as high at least, and fills this share of its box.
constexpr double minEnDashShare = 0.4, minEmDashShare = 0.7;
constexpr double maxBarShare = 0.3, minBarAspect = 2.0;
// A minus sign is as wide as a plus: 0.54 to 0.65 of the height of the
// figure after it in the set's sans-serifs, where a hyphen is 0.45 at most.
constexpr double minMinusWidth = 0.5;
constexpr const char* minusSign = "\u2212";
// A bar fills this share of its box at least; a tilde's wave, about half.
constexpr double minBarFill = 0.8;
// Hyphens side by side are this many times as wide as high at least,
// inked in this share of their box (their ends blurred), at one step within
// this share of it, the blank between two at most this many times as wide
// as one.
constexpr double minHyphenAspect = 1.4;
constexpr double minHyphenFill = 0.7;
constexpr double hyphenStepSlack = 0.15;
constexpr double maxHyphenBlank = 1.5;
// A check mark's short arm starts this share of its height or more below
// its long one (0.6 in the set's sans-serif); a "v" starts both arms level.
// Its ink is at most this many times as wide as high (the engine's box of
// a "v" sometimes takes in half the letter beside it) and, one thin
// stroke, fills at most this share of its box (0.29 on the set; an "a"
// whose box the engine took for a "v"'s, 0.55).
constexpr double minCheckArmDrop = 0.35;
constexpr double maxCheckAspect = 1.25;
constexpr double maxCheckFill = 0.4;
constexpr const char* checkMark = "\u2713";
// A bullet is a solid dot, at most this many times as wide as high or high
// as wide, filling this share of its box at least (an asterisk, 0.4), and
// between these shares of the x-height high: a middle dot is smaller.
constexpr double maxBulletAspect = 1.4, minBulletFill = 0.6;
constexpr double minBulletHeight = 0.3, maxBulletHeight = 0.75;
constexpr const char* bullet = "\u2022";
// A list's bullet, a filled disc, fills this share of its box at least (a
// ring, an "e" or an "o" well under it), stands up to this share of the
// line's text high (0.3 to 0.43 on the set; against the x-height it is no
// smaller, as the engine takes the bullet's height for the x-height of an
// item of figures), and this many x-heights or more before its item (1.4
// and more on the set; a typed bullet a space of 0.5 before its word).
constexpr double minListBulletFill = 0.7, maxListBulletShare = 0.5, listBulletGap = 0.9;
// A multiplication sign stands this share of the x-height above the
// baseline at least; an "x" stands on it.
constexpr double minTimesRise = 0.15;
constexpr const char* timesSign = "\u00D7";
constexpr const char* filledStar = "\u2605";
constexpr const char* outlinedStar = "\u2606";
constexpr const char* maskedDot = bullet;
constexpr const char* commandKey = "\u2318";
constexpr const char* shiftKey = "\u21E7";
// A command key's sign stands closer than this share of its width to the
// letter of its shortcut.
constexpr double commandKeyGap = 0.6;
// A star's bottom lies within this share of its height of the baseline.
constexpr double maxStarRise = 0.3;
// A plus sign's ink stands clear of the top and the foot of the figure
// after it by this share of the figure's height at least.
constexpr double plusClearance = 0.1;
// A figure one's ink is this share of its height wide or more, with its
// flag (0.66 in a bold sans-serif); an "i"'s stem 0.15 to 0.25.
constexpr double minOneWidth = 0.4;
// The end of its flag lies this share of its height below its top at least.
constexpr double minFlagDrop = 0.05;
// A middle dot this many x-heights from a character stands a space from it;
// a chevron this many (an angle bracket before an address stands 0.3 from
// the address in the blur of a JPEG).
constexpr double dotSpace = 0.3;
constexpr double chevronSpace = 0.5;

// Letters and digits of the scripts the engine reads; everything else
// (punctuation, arrows, shapes, dingbats) is a symbol.
bool letterOrDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x52F);
}

// Symbols that the engine makes of icons and that hardly begin or end a
// line of text followed by a space: "@" (a circle), shapes, arrows, marks.
// Punctuation, operators and currency signs do ("# comment", "$ 12").
bool iconSymbol(char32_t c) {
  const bool currency = c == 0xA2 || c == 0xA3 || c == 0xA5 || c == 0x20AC || (c >= 0x20A0 && c <= 0x20CF);
  return c == '@' || (c > 0x7F && !letterOrDigit(c) && !currency);
}

// Whether `word`, `gap` before the next, is a chart legend's swatch: a
// solid bar before its series' name, set a word space apart from it,
// which the engine reads as dashes or equals signs. Its bar is thicker
// than any dash of the text beside it (two fifths of the text's x-height
// at least, where the stroke of a bold em dash is about a fifth), and
// solid, where an equals sign's two bars have a blank row between them.
bool legendSwatch(const ReadWord& word, int gap, const LineInk& ink) {
  static const std::string_view dashes[] = {"=", "-", "\u2013", "\u2014", "_", "~"};
  if (word.symbols.empty() || ink.xHeight <= 0 || gap < symbolGap * ink.textHeight) return false;
  if (!std::all_of(word.symbols.begin(), word.symbols.end(), [](const ReadSymbol& s) {
        return std::find(std::begin(dashes), std::end(dashes), s.text) != std::end(dashes);
      }))
    return false;
  const ReadSymbol& bar = word.symbols.front();
  const int w = bar.inkWidth, h = bar.inkHeight;
  return h >= minSwatchThickness * ink.xHeight && w >= h && double(bar.inkArea) >= minSwatchFill * w * h;
}

// A zero whose dot or slash the engine took for the waist of an "8", the
// stroke of a "6", the letter of a copyright sign, which is rounder, or
// nothing at all, reading a capital O, whose counter is blank. An "@"
// shaped as a zero is one only where figures or punctuation stand around
// it, never beside the letters of an address.
constexpr const char* copyrightSign = "\u00A9";
bool markedZero(const ReadSymbol& symbol) { return symbol.zeroShaped && symbol.text != "@"; }

bool looksLikeIcon(const ReadWord& word, int gap, int textHeight) {
  const std::vector<char32_t> points = codePoints(textOf(word));
  const bool symbol = points.size() == 1 && iconSymbol(points[0]) && !markedZero(word.symbols.front());
  const bool doubtful = points.size() <= 2 && word.confidence < doubtfulConfidence;
  return (symbol && gap >= symbolGap * textHeight) || (doubtful && gap >= doubtfulGap * textHeight);
}

enum class CharacterClass { digit, letter, dash, other };

CharacterClass classOf(const std::string& symbol) {
  const std::vector<char32_t> points = codePoints(symbol);
  if (points.size() != 1) return CharacterClass::other;
  const char32_t c = points[0];
  if (c >= '0' && c <= '9') return CharacterClass::digit;
  // A slash joins two counts as a dash joins the ends of a range.
  if (c == '-' || c == 0x2013 || c == 0x2014 || c == '/') return CharacterClass::dash;
  return letterOrDigit(c) ? CharacterClass::letter : CharacterClass::other;
}

// The longest run of columns without ink from `from` to `to`.
int widestBlank(const std::vector<bool>& columns, int from, int to) {
  int widest = 0, run = 0;
  for (int x = std::max(from, 0); x < std::min(to, static_cast<int>(columns.size())); ++x) {
    run = columns[x] ? 0 : run + 1;
    widest = std::max(widest, run);
  }
  return widest;
}

// Whether the image shows a word space between two neighbouring characters
// of one word. Only between a number and a word, a number and a dash, or
// two numbers:
// elsewhere, and anywhere in a monospaced line, the wide cells of narrow
// characters leave as much blank around an "i", a colon or a dot.
bool spaceBetween(const ReadSymbol& a, const ReadSymbol& b, const LineInk& ink, bool monospaced) {
  if (monospaced) return false;
  const CharacterClass ca = classOf(a.text), cb = classOf(b.text);
  const bool numberAndWord = (ca == CharacterClass::digit && cb == CharacterClass::letter) ||
                             (ca == CharacterClass::letter && cb == CharacterClass::digit);
  const bool numberAndDash = (ca == CharacterClass::digit && cb == CharacterClass::dash) ||
                             (ca == CharacterClass::dash && cb == CharacterClass::digit);
  const bool twoNumbers = ca == CharacterClass::digit && cb == CharacterClass::digit;
  if (!numberAndWord && !numberAndDash && !twoNumbers) return false;
  // The blank between the two characters' own boxes, a pixel either way.
  const int blank = widestBlank(ink.columns, a.right - 1, b.left + 1);
  if (numberAndDash) return blank >= dashSpace * ink.textHeight;
  const int height = std::max(a.height(), b.height()) > 0 ? std::max(a.height(), b.height()) : ink.textHeight;
  // Figures share one width: a narrow "1" stands far from its neighbours;
  // one with a foot fills its width.
  const auto narrowOne = [](const ReadSymbol& s) { return s.text == "1" && s.right - s.left < narrowOneWidth * s.height(); };
  const bool narrowFigure = narrowOne(a) || narrowOne(b);
  if (twoNumbers) return blank >= (narrowFigure || a.text == "1" || b.text == "1" ? numberSpace : figuresSpace) * height;
  return blank >= (narrowFigure ? narrowFigureSpace : numberWordSpace) * height;
}

// Whether an underscore lies between two words: the engine read it as a
// space, or as a space and an underscore. The engine's boxes of the
// characters beside it may take it in ("read json" for "read_json", the
// box of the "d" running under the bar): the bar lies somewhere from the
// last character of the one word to the first of the next.
bool underscoreBetween(const ReadWord& before, const ReadWord& after, const LineInk& ink) {
  const int from = before.symbols.back().left, to = after.symbols.front().right;
  return std::any_of(ink.underscores.begin(), ink.underscores.end(),
                     [&](const Underscore& bar) { return bar.left >= from && bar.right <= to; });
}

// What the engine reads a middle dot as, a chevron, a hyphen, the triangle
// of a drop-down, an en dash, a check mark and a figure one.
bool readAsDot(const ReadSymbol& symbol) {
  return symbol.text == "-" || symbol.text == ":" || symbol.text == "." || symbol.text == "+" || symbol.text == "«" ||
         symbol.text == "»" || symbol.text == "‹" || symbol.text == "›";
}
bool readAsHyphen(const ReadSymbol& symbol) { return symbol.text == "="; }
bool readAsTriangle(const ReadSymbol& symbol) { return symbol.text == "y" || symbol.text == "v"; }
bool readAsDash(const ReadSymbol& symbol) { return symbol.text == "-" || symbol.text == "\u2014"; }
bool readAsCheck(const ReadSymbol& symbol) {
  return symbol.text == "v" || symbol.text == "V" || symbol.text == "Y" || symbol.text == "\u00A5";
}
bool readAsDottedI(const ReadSymbol& symbol) { return symbol.text == "i"; }
bool readAsChevron(const ReadSymbol& symbol) {
  return symbol.text == "<" || symbol.text == ">" || symbol.text == "«" || symbol.text == "»";
}

// The text of `symbol` once a narrow angle bracket or double chevron is
// taken for the single chevron it is: a chevron's ink is at most about two
// thirds as wide as it is high, a bracket's three quarters at least, a
// double chevron's more. One that fills a box about as wide as it is high
// is a tree's triangle pointing right.
std::string chevronOr(const ReadSymbol& symbol) {
  if (!readAsChevron(symbol) || symbol.inkHeight <= 0) return symbol.text;
  const bool left = symbol.text == "<" || symbol.text == "«";
  if (!left && symbol.inkWidth >= minDisclosureAspect * symbol.inkHeight &&
      double(symbol.inkArea) >= minTriangleFill * symbol.inkWidth * symbol.inkHeight)
    return disclosureTriangle;
  if (symbol.inkWidth >= maxChevronAspect * symbol.inkHeight) return symbol.text;
  return left ? "‹" : "›";
}

// Whether `text` is a lowercase letter whose capital has its shape ("c",
// "k", "o", "p", "s", "u", "v", "w", "z"), which the engine cannot tell from
// the capital without letters beside it.
bool shapedAsItsCapital(const std::string& text) {
  return text.size() == 1 && std::string_view("ckopsuvwz").find(text[0]) != std::string_view::npos;
}

// The capital of the lowercase letter `text`.
std::string capitalOf(const std::string& text) { return std::string(1, static_cast<char>(text[0] - 'a' + 'A')); }

// The word as written: a lone bar before a lowercase word is the capital I
// of a sans-serif font ("| would" for "I would"); in a monospaced line it
// may be a pipe. A letter alone on its line whose capital has its shape is
// the capital: a lone letter in an interface is a column's name, an
// initial or a key. A lone "x" is the button that closes a tab or a
// dialog. A narrow angle bracket on its own is a chevron.
std::string writtenAs(const std::vector<ReadSymbol>& symbols, const ReadWord* next, bool monospaced, bool alone) {
  const std::string& text = symbols.front().text;
  if (text == "|" && !monospaced && next && !next->symbols.empty()) {
    const std::string& first = next->symbols.front().text;
    if (first.size() == 1 && first[0] >= 'a' && first[0] <= 'z') return "I";
  }
  if (alone && shapedAsItsCapital(text)) return capitalOf(text);
  return chevronOr(symbols.front());
}

// Whether `symbol`, the last of its word, is the small filled triangle of a
// drop-down that the engine read as a "y" or a "v" ("mainy" for "main ▾"):
// it fills most of its box, as no stroke of a letter does, and stays on
// the baseline, as a "y" does not; it is no taller than lowercase letters.
bool isDropDownTriangle(const ReadSymbol& symbol, const LineInk& ink) {
  if (!readAsTriangle(symbol) || ink.xHeight <= 0 || symbol.inkWidth <= 0 || symbol.inkHeight <= 0) return false;
  const double below = symbol.inkTop + symbol.inkHeight - ink.baselineAt(symbol.inkLeft + symbol.inkWidth / 2.0);
  return double(symbol.inkArea) >= minTriangleFill * symbol.inkWidth * symbol.inkHeight &&
         below <= maxTriangleDrop * ink.xHeight && symbol.inkHeight <= maxTriangleHeight * ink.xHeight;
}

// Whether the symbol at `k` is a figure one that the engine read as a letter
// of its shape ("i", "l", "I"), the last of a word after capitals, figures
// or lowercase letters shaped as their capitals ("Qi", "QI" for the label
// "Q1" in bold, "xl" for "x1").
// Its ink is a one's: no blank row parts it, as one parts an "i"'s dot from
// its stem, and its flag makes it wide (a JPEG's blur may close the gap
// under an "i"'s dot, "Hi") and slopes down from the top of its stem, where
// the serifs of an "I" or of a code font's "l" are level with it. Its ink
// lies wholly after the symbol before it: the engine's box of a letter
// sometimes takes in the letter before it.
bool isOneReadAsLetter(const std::vector<ReadSymbol>& symbols, std::size_t k) {
  const ReadSymbol& symbol = symbols[k];
  if (k == 0 || k + 1 != symbols.size() || !(symbol.text == "i" || symbol.text == "l" || symbol.text == "I") ||
      symbol.inkHeight <= 0 || symbol.inkParted || symbol.inkWidth < minOneWidth * symbol.inkHeight ||
      symbol.inkTopAtLeft - symbol.inkTop < std::max(1.0, minFlagDrop * symbol.inkHeight) ||
      symbol.inkLeft < symbols[k - 1].right)
    return false;
  return std::all_of(symbols.begin(), symbols.begin() + static_cast<std::ptrdiff_t>(k), [](const ReadSymbol& s) {
    const char c = s.text.size() == 1 ? s.text[0] : '\0';
    const bool capitalShaped = c != '\0' && std::string_view("cosvwxz").find(c) != std::string_view::npos;
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || capitalShaped;
  });
}

// Whether the character at `k` of `symbols` is a "1" that the engine read
// as an "i" and ran on into the word after it ("4ims" for "41 ms"): after a
// figure, no dot parted from its stem, a word space of blank before the
// letter after it.
bool isOneBeforeWord(const std::vector<ReadSymbol>& symbols, std::size_t k, const LineInk& ink) {
  const ReadSymbol& symbol = symbols[k];
  if (k == 0 || k + 1 >= symbols.size() || symbol.text != "i" || symbol.inkHeight <= 0 || symbol.inkParted ||
      classOf(symbols[k - 1].text) != CharacterClass::digit || classOf(symbols[k + 1].text) != CharacterClass::letter)
    return false;
  return widestBlank(ink.columns, symbol.right - 1, symbols[k + 1].left + 1) >= numberWordSpace * symbol.inkHeight;
}

// Whether `symbol` is a check mark that the engine read as a "v", a "Y" or
// a yen sign ("08:15 vv" for two ticks beside a message's time, "¥ Free
// shipping"): a mark standing clear of its neighbours (the curve of an "o"
// run into a "v" looks like a short arm), its short arm starting low where
// a "Y" or a yen sign has its arms level.
bool isCheckMark(const ReadSymbol& symbol, const LineInk& ink) {
  if (!readAsCheck(symbol) || symbol.inkHeight <= 0 || symbol.inkWidth > maxCheckAspect * symbol.inkHeight ||
      symbol.inkTopAtLeft - symbol.inkTopAtRight < minCheckArmDrop * symbol.inkHeight ||
      double(symbol.inkArea) > maxCheckFill * symbol.inkWidth * symbol.inkHeight)
    return false;
  const int before = symbol.inkLeft - 1, after = symbol.inkLeft + symbol.inkWidth;
  return before >= 0 && after < static_cast<int>(ink.columns.size()) && !ink.columns[before] && !ink.columns[after];
}

// Lowercase letters whose capitals share their shape and differ only in
// size.
bool capitalShaped(const std::string& text) {
  return text.size() == 1 && std::string_view("cosvwxz").find(text[0]) != std::string_view::npos;
}


// Whether `symbols`, two or three, are lowercase letters that share their
// capitals' shape, their boxes of one height.
bool loneLowercaseOfCapitalShape(const std::vector<ReadSymbol>& symbols) {
  if (symbols.size() < 2 || symbols.size() > 3) return false;
  int low = symbols[0].height(), high = low;
  for (const ReadSymbol& s : symbols) {
    if (!capitalShaped(s.text)) return false;
    low = std::min(low, s.height()), high = std::max(high, s.height());
  }
  return low > 0 && high <= maxEvenHeight * low;
}

// Whether `symbols`, two or three letters, are capitals but for the first,
// a lowercase letter of the x-height whose box is as high as theirs: the
// capital the engine took it for ("mK" for the initials "MK"). A unit's
// prefix ("mV", "kB") is lower than the capital after it, or tall itself.
bool capitalsReadLowercaseFirst(const std::vector<ReadSymbol>& symbols) {
  if (symbols.size() < 2 || symbols.size() > 3 || symbols[0].text.size() != 1 ||
      std::string_view("acemnorsuvwxz").find(symbols[0].text[0]) == std::string_view::npos)
    return false;
  int lowest = 0;
  for (std::size_t k = 1; k < symbols.size(); ++k) {
    const std::string& t = symbols[k].text;
    if (t.size() != 1 || t[0] < 'A' || t[0] > 'Z') return false;
    lowest = k == 1 ? symbols[k].height() : std::min(lowest, symbols[k].height());
  }
  return lowest > 0 && maxEvenHeight * symbols[0].height() >= lowest;
}

// Whether `symbol` is an en dash that the engine read as a hyphen or an em
// dash: one thin bar, unbroken (two hyphens of "--" read as one leave a gap),
// as long as an en dash is; a little shorter where a hyphen read so stands
// `apart` ("9 - 10:30", "3-5"), where a hyphen is rare: a hyphen joins
// words, or begins a negative number or an option.
bool isEnDash(const ReadSymbol& symbol, const LineInk& ink, bool apart) {
  const double minWidth = apart && symbol.text == "-" ? minSpacedEnDashWidth : minEnDashWidth;
  if (!readAsDash(symbol) || ink.xHeight <= 0 || symbol.inkWidth < minWidth * ink.xHeight ||
      symbol.inkWidth > maxEnDashWidth * ink.xHeight || symbol.inkHeight > maxHyphenHeight * ink.xHeight)
    return false;
  const int end = symbol.inkLeft + symbol.inkWidth;
  return symbol.inkLeft >= 0 && end <= static_cast<int>(ink.columns.size()) &&
         widestBlank(ink.columns, symbol.inkLeft, end) == 0;
}

// Whether the symbol at `k` stands between two figures of its word.
bool betweenFigures(const std::vector<ReadSymbol>& symbols, std::size_t k) {
  return k > 0 && k + 1 < symbols.size() && classOf(symbols[k - 1].text) == CharacterClass::digit &&
         classOf(symbols[k + 1].text) == CharacterClass::digit;
}

// What `symbol` is when its ink shows a mark that the engine read as a
// character of its outline, or nothing: a bullet read as an asterisk (a
// solid round dot halfway up the x-height, where an asterisk's spokes leave
// much of its box blank and it stands high), a multiplication sign read as
// an "x" (set above the baseline, where the letter stands on it).
std::string markShapeText(const ReadSymbol& symbol, const LineInk& ink) {
  const int w = symbol.inkWidth, h = symbol.inkHeight;
  if (ink.xHeight <= 0 || w <= 0 || h <= 0) return {};
  const double bottom = symbol.inkTop + h, baseline = ink.baselineAt(symbol.inkLeft + w / 2.0);
  if (symbol.text == "*") {
    const double rise = (baseline - (symbol.inkTop + h / 2.0)) / ink.xHeight;
    const bool round = w <= maxBulletAspect * h && h <= maxBulletAspect * w;
    if (round && double(symbol.inkArea) >= minBulletFill * w * h && h >= minBulletHeight * ink.xHeight &&
        h <= maxBulletHeight * ink.xHeight && rise >= minDotRise && rise <= maxDotRise)
      return bullet;
  }
  if (symbol.text == "x" && baseline - bottom >= minTimesRise * ink.xHeight) return timesSign;
  return {};
}

// Whether `symbol`, `gap` before the next word, is the solid round dot that
// marks an item of a list: set apart from the item by more than a word space
// (a bullet typed before a word stands a space from it), whatever the engine
// read it as ("e", "¢", "©", "*").
bool listBullet(const ReadSymbol& symbol, int gap, const LineInk& ink) {
  const int w = symbol.inkWidth, h = symbol.inkHeight;
  if (ink.xHeight <= 0 || w <= 0 || h <= 0 || gap < listBulletGap * ink.xHeight) return false;
  const double rise = (ink.baselineAt(symbol.inkLeft + w / 2.0) - (symbol.inkTop + h / 2.0)) / ink.xHeight;
  return w <= maxBulletAspect * h && h <= maxBulletAspect * w && double(symbol.inkArea) >= minListBulletFill * w * h &&
         h >= minBulletHeight * ink.xHeight && h <= maxListBulletShare * ink.textHeight && rise >= minDotRise &&
         rise <= maxDotRise;
}

// Whether no letter stands right beside the symbol at `k` within its word:
// a bullet or a multiplication sign stands between figures or apart ("1920
// ×1080"), where a star or an "x" within a word is its own ("main*", "box").
bool besideNoLetter(const std::vector<ReadSymbol>& symbols, std::size_t k) {
  const auto letter = [&](std::size_t i) { return classOf(symbols[i].text) == CharacterClass::letter; };
  return (k == 0 || !letter(k - 1)) && (k + 1 == symbols.size() || !letter(k + 1));
}

// Whether `after` stands in the cell next to `before`'s, at `pitch`: the
// engine at times parts a word of code at its punctuation ("README . md",
// "re. compile"), where a space would take a cell of its own.
bool inNextCell(const ReadSymbol& before, const ReadSymbol& after, double pitch) {
  // A box wider than a cell is none of one character's.
  if (before.right - before.left > maxCellShare * pitch || after.right - after.left > maxCellShare * pitch) return false;
  return (after.left + after.right - before.left - before.right) / (2 * pitch) < nextCellSteps;
}

// `text` with its typographic quotes written straight.
std::string withStraightQuotes(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = std::string_view(text).substr(i);
    if (rest.substr(0, 3) == "\u2018" || rest.substr(0, 3) == "\u2019") {
      out += '\'';
      i += 2;
    } else if (rest.substr(0, 3) == "\u201C" || rest.substr(0, 3) == "\u201D") {
      out += '"';
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// `text` with each run of exactly three full stops that ends a word right
// after its last letter written as an ellipsis ("Save As…", "Search…"):
// interfaces set the one character there, which the engine reads as three
// full stops, and nothing in most fonts tells the two apart. Code and
// terminals print the full stops, and a spaced run ("1 2 ... 36") stays.
std::string withEllipses(const std::string& text) {
  const auto letter = [](unsigned char c) { return std::isalpha(c) || c >= 0x80; };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool stops = i > 0 && text.compare(i, 3, "...") == 0;
    if (stops && (i + 3 == text.size() || text[i + 3] == ' ') && letter(static_cast<unsigned char>(text[i - 1]))) {
      out += "\u2026";
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Whether `symbols` are lowercase letters alone.
bool lowercaseWord(const std::vector<ReadSymbol>& symbols) {
  return std::all_of(symbols.begin(), symbols.end(), [](const ReadSymbol& s) {
    return s.text.size() == 1 && s.text[0] >= 'a' && s.text[0] <= 'z';
  });
}

// Whether `symbols` read "Is", "It", "Its", "If" or "In", which within a
// sentence are the engine's reading of "is", "it", "its", "if" or "in"
// ("Every lamp Is built").
bool isFunctionWordAfterCapitalI(const std::vector<ReadSymbol>& symbols) {
  std::string word;
  for (const ReadSymbol& s : symbols) word += s.text;
  return word == "Is" || word == "It" || word == "Its" || word == "If" || word == "In";
}

// Whether the symbol at `k` is a zero that the engine read as a capital O
// ("81d Oh", "Swap O bytes", "OB", "BO7"): an oval taller than wide,
// standing alone, among figures or before a unit of time or size; before a
// one-letter one only after a word with figures, as "Oh" may be the word.
// Its shape alone does not tell it: the O of many fonts is as narrow. In a
// code of capitals and figures it is a zero where it is no wider than the
// figures beside it, as the zero of a proportional font is ("CO2" keeps a
// round O).
bool isZeroReadAsO(const std::vector<ReadSymbol>& symbols, std::size_t k, bool afterFigures) {
  const ReadSymbol& o = symbols[k];
  if (o.text != "O" || o.inkHeight <= 0 || o.inkWidth >= maxZeroAspect * o.inkHeight) return false;
  std::string rest;
  bool figuresAround = true, code = true;
  int widestFigure = 0;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    if (i == k) continue;
    const std::string& t = symbols[i].text;
    if (i > k) rest += t;
    const CharacterClass c = classOf(t);
    figuresAround = figuresAround && (c == CharacterClass::digit || t == "." || t == "," || t == ":");
    code = code && (c == CharacterClass::digit || (t.size() == 1 && t[0] >= 'A' && t[0] <= 'Z'));
    if (c == CharacterClass::digit && t != "1") widestFigure = std::max(widestFigure, symbols[i].inkWidth);
  }
  if (figuresAround) return true;
  const auto figure = [&](std::size_t i) { return classOf(symbols[i].text) == CharacterClass::digit; };
  if (code && ((k > 0 && figure(k - 1)) || (k + 1 < symbols.size() && figure(k + 1))) &&
      o.inkWidth <= widestFigure)
    return true;
  static const char* const units[] = {"ms", "B", "KB", "MB", "GB", "px", "%"};
  static const char* const shortUnits[] = {"h", "m", "s", "d"};
  const auto among = [&](const auto& list) {
    return std::any_of(std::begin(list), std::end(list), [&](const char* unit) { return rest == unit; });
  };
  return k == 0 && (among(units) || (afterFigures && among(shortUnits)));
}

// Whether the symbol at `k` is a zero read as a letter O before a degree
// sign ("o°" for "0°"): no word has a degree sign after an O, and a
// temperature or an angle begins there, or after its minus sign or figures.
bool isZeroBeforeDegree(const std::vector<ReadSymbol>& symbols, std::size_t k) {
  if ((symbols[k].text != "o" && symbols[k].text != "O") || k + 1 >= symbols.size() ||
      symbols[k + 1].text != "\u00B0")
    return false;
  if (k == 0) return true;
  const std::string& before = symbols[k - 1].text;
  return classOf(before) == CharacterClass::digit || before == "-" || before == minusSign;
}

// Whether the symbol at `k` is a degree sign read as a question mark
// ("7?" for "7°"): right after a figure, at the end of its word or before
// the letter of a scale, its ink ends well above the figure's foot, where
// a question mark's dot stands on the baseline.
bool isDegreeReadAsQuestion(const std::vector<ReadSymbol>& symbols, std::size_t k) {
  const ReadSymbol& symbol = symbols[k];
  if (symbol.text != "?" || k == 0 || symbol.inkHeight <= 0 || classOf(symbols[k - 1].text) != CharacterClass::digit)
    return false;
  if (k + 1 < symbols.size() && symbols[k + 1].text != "C" && symbols[k + 1].text != "F") return false;
  const ReadSymbol& figure = symbols[k - 1];
  return figure.height() > 0 && symbol.inkTop + symbol.inkHeight <= figure.bottom - degreeRise * figure.height();
}

// Whether the symbol at `k` stands within a hexadecimal number: the
// letters and figures that run on from it either way are all hexadecimal
// digits, a figure among them ("71f0c3e"). A dotted zero there, read as an
// "@", is a zero; an address's "@" stands among other letters.
bool withinHexNumber(const std::vector<ReadSymbol>& symbols, std::size_t k) {
  const auto alphanumeric = [&](std::size_t i) {
    const CharacterClass c = classOf(symbols[i].text);
    return c == CharacterClass::digit || c == CharacterClass::letter;
  };
  const auto hexDigit = [&](std::size_t i) {
    const std::string& t = symbols[i].text;
    return t.size() == 1 && ((t[0] >= '0' && t[0] <= '9') || (t[0] >= 'a' && t[0] <= 'f') || (t[0] >= 'A' && t[0] <= 'F'));
  };
  bool figure = false;
  std::size_t from = k, to = k + 1;
  while (from > 0 && alphanumeric(from - 1)) --from;
  while (to < symbols.size() && alphanumeric(to)) ++to;
  if (to - from < 2) return false;
  for (std::size_t i = from; i < to; ++i) {
    if (i == k) continue;
    if (!hexDigit(i)) return false;
    figure = figure || classOf(symbols[i].text) == CharacterClass::digit;
  }
  return figure;
}

// Whether `symbol`, a "5" set a space after the first `count` characters
// of `before`, a number, is the unit of seconds ("-52 s"): no higher than
// an x-height against the figures before it, where a figure of theirs
// stands as high.
bool isEssReadAsFive(const ReadSymbol& symbol, const std::vector<ReadSymbol>& before, std::size_t count) {
  if (symbol.text != "5" || symbol.height() <= 0) return false;
  int figures = 0;
  for (std::size_t k = 0; k < count && k < before.size(); ++k)
    if (classOf(before[k].text) == CharacterClass::digit) figures = std::max(figures, before[k].height());
  return figures > 0 && symbol.height() <= maxEssPerFigure * figures;
}

// Whether the character at `k` of `symbols` stands between punctuation in
// its word, no letter or figure on either side ("uniform(0, jitter)", a
// code font's dotted zero read as an "@"): an address's or a decorator's
// "@" runs on into a name, a diff's hunk marks stand two together.
bool amongPunctuation(const std::vector<ReadSymbol>& symbols, std::size_t k) {
  const auto name = [&](std::size_t i) {
    const CharacterClass c = classOf(symbols[i].text);
    return c == CharacterClass::letter || c == CharacterClass::digit || symbols[i].text == symbols[k].text;
  };
  return symbols.size() > 1 && (k == 0 || !name(k - 1)) && (k + 1 == symbols.size() || !name(k + 1));
}

// Whether the character at `k` of `symbols` is the figure before a
// number's decimal point: a full stop and a figure follow it ("v0.9.1",
// its dotted zero read as an "@").
bool beforeDecimals(const std::vector<ReadSymbol>& symbols, std::size_t k) {
  return k + 2 < symbols.size() && symbols[k + 1].text == "." && classOf(symbols[k + 2].text) == CharacterClass::digit;
}

// The filled triangle that `symbol` is, small or large; `alone` on its line,
// nothing tells its size.
std::string triangleText(const ReadSymbol& symbol, const LineInk& ink, bool alone) {
  const bool small = !alone && ink.xHeight > 0 && symbol.height() <= maxTriangleHeight * ink.xHeight;
  if (symbol.triangle == TrianglePoint::up) return small ? smallUpTriangle : upTriangle;
  return small ? dropDownTriangle : downTriangle;
}

// Whether `symbol` is a bar that the engine read as a tilde (a bold minus
// sign on a sale's badge): level at both ends and solid, where a tilde's
// ends lie at different heights and its wave leaves much of its box blank.
bool flatTilde(const ReadSymbol& symbol) {
  return symbol.text == "~" && symbol.inkHeight > 0 && std::abs(symbol.inkTopAtLeft - symbol.inkTopAtRight) <= 1 &&
         double(symbol.inkArea) >= minBarFill * symbol.inkWidth * symbol.inkHeight;
}

// Whether the symbol at `k` is a plus sign that the engine read as a "4"
// ("43.1%" for "+3.1%", small and blurred): it begins a change, a figure
// with a decimal point or a percent sign ("(42.46%)"), and its ink is
// shorter than the figure after it, clear of its top and its foot, where
// a four stands as high as the figures beside it.
bool isPlusReadAsFour(const std::vector<ReadSymbol>& symbols, std::size_t k) {
  if (symbols[k].text != "4" || k + 1 >= symbols.size() || symbols[k].inkHeight <= 0 ||
      classOf(symbols[k + 1].text) != CharacterClass::digit || (k > 0 && symbols[k - 1].text != "("))
    return false;
  const bool change = std::any_of(symbols.begin() + k + 1, symbols.end(),
                                  [](const ReadSymbol& s) { return s.text == "." || s.text == "%"; });
  if (!change) return false;
  const ReadSymbol &plus = symbols[k], &figure = symbols[k + 1];
  const int height = figure.bottom - figure.top;
  const double clear = plusClearance * height;
  return plus.inkTop - figure.top >= clear && figure.bottom - (plus.inkTop + plus.inkHeight) >= clear;
}

// Whether the symbol at `k` is a minus sign that the engine read as a
// hyphen, a dash or a tilde ("–1.93" for "−1.93"): a bar as wide as a minus
// that begins its word, set tight before a figure or a currency sign, in a
// proportional font (a code font's hyphen is as wide as its cell).
bool isMinusSign(const std::vector<ReadSymbol>& symbols, std::size_t k, const LineInk& ink, bool monospaced) {
  const ReadSymbol& symbol = symbols[k];
  if (monospaced || k != 0 || symbols.size() < 2 || !(readAsDash(symbol) || flatTilde(symbol)) || ink.xHeight <= 0 ||
      symbol.inkWidth < minMinusWidth * symbols[1].height() || symbol.inkWidth > maxEnDashWidth * ink.xHeight ||
      symbol.inkHeight > maxHyphenHeight * ink.xHeight || spaceBetween(symbol, symbols[1], ink, monospaced))
    return false;
  const std::vector<char32_t> next = codePoints(symbols[1].text);
  const char32_t c = next.empty() ? 0 : next.front();
  return (c >= '0' && c <= '9') || c == '$' || c == 0x20AC || c == 0xA3 || c == 0xA5;
}

// Whether a dash stands next to the symbol at `k`: the hyphens of "--",
// which may run together into one bar as long as an en dash.
bool besideDash(const std::vector<ReadSymbol>& symbols, std::size_t k) {
  return (k > 0 && readAsDash(symbols[k - 1])) || (k + 1 < symbols.size() && readAsDash(symbols[k + 1]));
}

// Whether `symbol` is a hyphen the engine read as an equals sign
// ("KAV=311" for "KAV-311"): its ink is one bar, no higher than a hyphen's.
bool isHyphenReadAsEquals(const ReadSymbol& symbol, const LineInk& ink) {
  return readAsHyphen(symbol) && ink.xHeight > 0 && symbol.inkHeight > 0 && symbol.inkHeight <= maxHyphenHeight * ink.xHeight;
}

// Whether `symbol` is a middle dot that the engine read as another mark: a
// dot of ink about as wide as it is high, standing clear, much lower than
// the x-height, with its middle halfway up the x-height, where a full stop
// sits on the baseline and a hyphen is wider.
bool isMiddleDot(const ReadSymbol& symbol, const LineInk& ink) {
  if (ink.xHeight <= 0 || !readAsDot(symbol)) return false;
  const int h = symbol.inkHeight;
  if (symbol.inkWidth <= 0 || h <= 0 || h > maxDotHeight * ink.xHeight) return false;
  // A dot stands clear of the letters on either side: its width is that of
  // the run of inked columns that holds its ink, the one nearest the
  // middle of its box. The engine's box at times takes in half the dot, or
  // the edges of the letters beside it.
  const int columns = static_cast<int>(ink.columns.size());
  const int inkRight = std::clamp(symbol.inkLeft + symbol.inkWidth, 0, columns);
  int from = std::clamp(symbol.inkLeft, 0, inkRight), to = inkRight;
  const int middle = std::clamp((symbol.left + symbol.right) / 2, from, std::max(from, to - 1));
  for (int reach = 0; middle - reach >= from || middle + reach < to; ++reach) {
    const int x = middle - reach >= from && ink.columns[middle - reach] ? middle - reach
                  : middle + reach < to && ink.columns[middle + reach] ? middle + reach
                                                                       : -1;
    if (x >= 0) {
      from = to = x;
      break;
    }
  }
  while (from > 0 && ink.columns[from - 1]) --from;
  while (to < columns && ink.columns[to]) ++to;
  const int w = to - from;
  if (w <= 0 || 2 * w < h || w > maxDotAspect * h || w > maxDotWidth * ink.xHeight) return false;
  const double rise = (ink.baselineAt((from + to) / 2.0) - (symbol.inkTop + h / 2.0)) / ink.xHeight;
  return rise >= minDotRise && rise <= maxDotRise;
}

// Whether a word is written in capitals: every letter but an "l" is one,
// and there are two of them, or the word is two letters long. In a
// sans-serif font the capital I and the lowercase l are one glyph, and in
// such a word ("Ul", "APl") the bar is an I; one capital before a few bars
// is a capitalised word ("All").
bool inCapitals(const std::vector<ReadSymbol>& symbols) {
  int capitals = 0;
  for (const ReadSymbol& symbol : symbols) {
    if (symbol.text.size() != 1 || symbol.text == "l") continue;
    const char c = symbol.text[0];
    if (c >= 'a' && c <= 'z') return false;
    capitals += c >= 'A' && c <= 'Z';
  }
  return capitals >= 2 || (capitals == 1 && symbols.size() == 2);
}

bool quoteMark(const std::string& text) {
  return text == "'" || text == "\u2018" || text == "\u2019";
}

// Whether `a` and `b` are one letter, in its two cases.
bool otherCase(const std::string& a, const std::string& b) {
  if (a.size() != 1 || b.size() != 1) return false;
  const char x = a[0], y = b[0];
  return x != y && ((x >= 'a' && x <= 'z' && y == x - 'a' + 'A') || (x >= 'A' && x <= 'Z' && y == x - 'A' + 'a'));
}

// The words without a second reading of one glyph: the other case of the
// letter before it, its box beginning where that one's begins or lying
// within it ("Cc" for a lone "C", the two boxes from one left edge), is
// that letter again; so is a quote mark whose box overlaps the quote
// mark's before it ("'‘ledger-db'" for one straight quote).
std::vector<ReadWord> withoutRepeats(const std::vector<ReadWord>& words) {
  std::vector<ReadWord> kept;
  kept.reserve(words.size());
  for (const ReadWord& word : words) {
    ReadWord clean{{}, word.confidence};
    for (const ReadSymbol& symbol : word.symbols) {
      if (!clean.symbols.empty()) {
        const ReadSymbol& before = clean.symbols.back();
        const bool sameStart = std::abs(symbol.left - before.left) <= 1;
        const bool within = symbol.left >= before.left && symbol.right <= before.right;
        if ((sameStart || within) && otherCase(before.text, symbol.text)) continue;
        if (quoteMark(before.text) && quoteMark(symbol.text) && symbol.left < before.right) continue;
      }
      clean.symbols.push_back(symbol);
    }
    kept.push_back(std::move(clean));
  }
  return kept;
}

// The pitch of the steps from one character to the next within `words`,
// those between letters and figures alone if `lettersOnly`; zero when
// fewer than `minSteps` tell or they are uneven.
double evenPitch(const std::vector<ReadWord>& words, std::size_t minSteps, bool lettersOnly) {
  std::vector<int> steps;  // twice the distance between neighbouring middles
  for (const ReadWord& word : words)
    for (std::size_t k = 1; k < word.symbols.size(); ++k) {
      const ReadSymbol &before = word.symbols[k - 1], &symbol = word.symbols[k];
      if (lettersOnly && !(holdsLetterOrDigit(before.text) && holdsLetterOrDigit(symbol.text))) continue;
      steps.push_back(symbol.left + symbol.right - before.left - before.right);
    }
  if (steps.size() < minSteps) return 0;
  std::vector<int> sorted = steps;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const int median = sorted[sorted.size() / 2];
  if (median <= 0) return 0;
  const auto even = std::count_if(steps.begin(), steps.end(),
                                  [&](int step) { return std::abs(step - median) <= pitchTolerance * median; });
  return double(even) >= evenShare * double(steps.size()) ? median / 2.0 : 0;
}

// Whether `word` is made of drawn marks, stars, dots or command keys'
// signs: no icon, however far it stands.
bool drawnWord(const ReadWord& word) {
  return std::all_of(word.symbols.begin(), word.symbols.end(), [](const ReadSymbol& s) {
    return s.text == filledStar || s.text == outlinedStar || s.text == maskedDot || s.text == commandKey ||
           s.text == shiftKey;
  });
}

// `words` with the symbols that the engine made of rating stars and of a
// password's dots taken out and those marks put in their place: one word
// for each run of marks of one kind, each less than its height from the
// next. A symbol whose middle lies on such a run, a mark or the blank
// between two, is the engine's reading of it. A star stands on the
// baseline, where the line has one; an asterisk, raised above it, is none.
std::vector<ReadWord> withDrawnMarks(const std::vector<ReadWord>& words, const LineInk& ink) {
  std::vector<ReadSymbol> marks;
  for (const RatingStar& star : ink.stars) {
    const double rise = ink.baselineAt((star.left + star.right) / 2.0) - star.bottom;
    if (ink.xHeight <= 0 || std::abs(rise) <= maxStarRise * (star.bottom - star.top))
      marks.push_back({star.filled ? filledStar : outlinedStar, star.left, star.right, star.top, star.bottom});
  }
  for (const MaskedDot& dot : ink.maskedDots) marks.push_back({maskedDot, dot.left, dot.right, dot.top, dot.bottom});
  for (const CommandKey& key : ink.commandKeys)
    marks.push_back({key.shift ? shiftKey : commandKey, key.left, key.right, key.top, key.bottom});
  if (marks.empty()) return words;
  std::sort(marks.begin(), marks.end(), [](const ReadSymbol& a, const ReadSymbol& b) { return a.left < b.left; });
  const auto kind = [](const ReadSymbol& mark) {
    return mark.text == maskedDot ? 1 : mark.text == commandKey || mark.text == shiftKey ? 2 : 0;
  };
  std::vector<ReadWord> drawn;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const bool sameKind = i > 0 && kind(marks[i]) == kind(marks[i - 1]);
    if (!sameKind || marks[i].left - marks[i - 1].right > marks[i].height()) drawn.push_back({{}, 100});
    drawn.back().symbols.push_back(marks[i]);
  }
  const auto onMarks = [&](const ReadSymbol& s) {
    return std::any_of(drawn.begin(), drawn.end(),
                       [&](const ReadWord& run) { return s.middle() >= run.left() && s.middle() < run.right(); });
  };
  // What is left of a word on either side of the marks taken out of it is
  // a word of its own on that side ("4.2*-54MB" read over "4.2 ★ · 54 MB").
  std::vector<ReadWord> out;
  for (const ReadWord& word : words) {
    ReadWord kept{{}, word.confidence};
    for (const ReadSymbol& s : word.symbols) {
      if (!onMarks(s)) {
        kept.symbols.push_back(s);
      } else if (!kept.symbols.empty()) {
        out.push_back(std::move(kept));
        kept = {{}, word.confidence};
      }
    }
    if (!kept.symbols.empty()) out.push_back(std::move(kept));
  }
  out.insert(out.end(), drawn.begin(), drawn.end());
  std::stable_sort(out.begin(), out.end(), [](const ReadWord& a, const ReadWord& b) { return a.left() < b.left(); });
  // A command key's sign and the letter right after it are one shortcut
  // ("⌘T"). The engine at times reads that letter twice, the first time
  // as a figure of the sign ("36 T" over "⌘T"): a character whose box lies
  // mostly over the next one's is that reading.
  const auto overlapping = [](const ReadSymbol& a, const ReadSymbol& b) {
    return 2 * (std::min(a.right, b.right) - std::max(a.left, b.left)) > std::min(a.right - a.left, b.right - b.left);
  };
  for (std::size_t i = 0; i + 1 < out.size();) {
    const ReadSymbol& last = out[i].symbols.back();
    if (last.text == commandKey && i + 2 < out.size() && out[i + 1].symbols.size() == 1 &&
        overlapping(out[i + 1].symbols.front(), out[i + 2].symbols.front())) {
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      continue;
    }
    if (last.text == commandKey && out[i + 1].left() - last.right <= commandKeyGap * (last.right - last.left)) {
      // A shortcut's key is a capital, which the engine cannot tell from
      // its lowercase letter of the same shape, nor an "O" from a zero.
      if (out[i + 1].symbols.size() == 1) {
        std::string& key = out[i + 1].symbols.front().text;
        if (key == "0") key = "O";
        else if (shapedAsItsCapital(key) || key == "x") key = capitalOf(key);
      }
      out[i].symbols.insert(out[i].symbols.end(), out[i + 1].symbols.begin(), out[i + 1].symbols.end());
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
  return out;
}

// The even step from one character to the next, however the words are
// spaced; zero when fewer than `minSteps` steps tell, or they are uneven.
double characterStep(const std::vector<ReadWord>& words, std::size_t minSteps) {
  // Steps between letters and figures alone tell a pitch where the
  // punctuation among them does not: the engine boxes the ink of a colon,
  // a slash or a quote, which lies off the middle of its cell
  // ("kavrel::ocr", "// namespace").
  const double pitch = evenPitch(words, minSteps, false);
  return pitch > 0 ? pitch : evenPitch(words, minSteps, true);
}

// The word spaces of characters standing `pitch` apart: how many are a
// whole cell of a monospaced font, and how many narrower, about half the
// width of a letter of a proportional one. (A space the engine put between
// two characters of a word, one cell apart, is neither: "README . md".)
struct WordSpaces {
  int whole = 0, narrow = 0;
};

WordSpaces wordSpaces(const std::vector<ReadWord>& words, double pitch) {
  WordSpaces spaces;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i - 1].symbols.empty() || words[i].symbols.empty()) continue;
    const ReadSymbol &before = words[i - 1].symbols.back(), &after = words[i].symbols.front();
    const double steps = (after.left + after.right - before.left - before.right) / (2 * pitch);
    if (steps >= minSpaceSteps) ++spaces.whole;
    else if (steps >= minProportionalSpaceSteps) ++spaces.narrow;
  }
  return spaces;
}

// Whether those word spaces are those of a proportional font, whose short
// words can stand at an even step all the same ("Code search").
bool spacedProportionally(const std::vector<ReadWord>& words, double pitch) {
  const WordSpaces spaces = wordSpaces(words, pitch);
  return spaces.narrow > spaces.whole;
}

}  // namespace

double characterPitch(const std::vector<ReadWord>& words, std::size_t minSteps) {
  const double pitch = characterStep(words, minSteps);
  return pitch > 0 && !spacedProportionally(words, pitch) ? pitch : 0;
}

bool proportionalSpacing(const std::vector<ReadWord>& words) {
  const double step = characterStep(words, 1);
  return step > 0 && spacedProportionally(words, step);
}

std::string textOf(const ReadWord& word) {
  std::string text;
  for (const ReadSymbol& symbol : word.symbols) text += symbol.text;
  return text;
}

bool holdsLetterOrDigit(const std::string& text) {
  const std::vector<char32_t> points = codePoints(text);
  return std::any_of(points.begin(), points.end(), letterOrDigit);
}

std::string barAloneText(int inkWidth, int inkHeight, long inkArea, int textHeight) {
  if (textHeight <= 0 || inkHeight <= 0 || inkHeight > maxBarShare * textHeight || inkWidth < minBarAspect * inkHeight ||
      double(inkArea) < minBarFill * inkWidth * inkHeight)
    return {};
  const double width = double(inkWidth) / textHeight;
  return width >= minEmDashShare ? "\u2014" : width >= minEnDashShare ? minusSign : "-";
}

std::string hyphenRunText(const std::vector<ColumnRun>& runs, int textHeight) {
  if (runs.size() < 2 || textHeight <= 0) return {};
  int step = runs[1].left - runs[0].left;
  for (std::size_t k = 2; k < runs.size(); ++k) step = std::min(step, runs[k].left - runs[k - 1].left);
  const double slack = std::max(1.0, hyphenStepSlack * step);
  std::string text;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const ColumnRun& run = runs[k];
    const bool bar = run.height() > 0 && run.height() <= maxBarShare * textHeight &&
                     run.width() >= minHyphenAspect * run.height() &&
                     double(run.area) >= minHyphenFill * run.width() * run.height();
    const bool level = std::abs(run.top - runs[0].top) <= 1 && std::abs(run.bottom - runs[0].bottom) <= 1;
    if (!bar || !level) return {};
    if (k > 0) {
      // The next cell, or the one after a space between two headings'.
      const int apart = run.left - runs[k - 1].left;
      if (std::abs(apart - 2 * step) <= 2 * slack) text += ' ';
      else if (std::abs(apart - step) > slack || run.left - runs[k - 1].right > maxHyphenBlank * run.width())
        return {};
    }
    text += '-';
  }
  return text;
}

bool onlySpecks(const std::string& text) {
  const std::vector<char32_t> points = codePoints(text);
  bool speck = false;
  for (const char32_t c : points) {
    if (c == ' ') continue;
    if (c != '.' && c != ',' && c != '\'' && c != '`' && c != '_' && c != 0x2018 && c != 0x2019) return false;
    speck = true;
  }
  return speck;
}

int charactersIn(const std::string& text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 && c != ' ';
  return count;
}

bool doubtfulMark(const std::string& text, int confidence) {
  return confidence < minMarkConfidence && charactersIn(text) <= maxMarkCharacters;
}

bool worthReadingAsWord(const std::string& text, int confidence, int width, int height) {
  const bool nothingRead = !holdsLetterOrDigit(text);
  if (width > (nothingRead ? longestWordWidth : shortItemWidth) * height) return false;
  return nothingRead || confidence < sureConfidence;
}

ReadSymbol symbolOverRun(const std::string& text, const ColumnRun& run) {
  ReadSymbol symbol{text, run.left, run.right, run.top, run.bottom};
  symbol.inkLeft = run.left, symbol.inkTop = run.top, symbol.inkWidth = run.width(), symbol.inkHeight = run.height();
  symbol.inkArea = run.area;
  symbol.inkTopAtLeft = symbol.inkTopAtRight = run.top;
  return symbol;
}

bool inkSizeTells(const ReadSymbol& symbol) {
  return readAsDot(symbol) || readAsChevron(symbol) || readAsHyphen(symbol) || readAsTriangle(symbol) ||
         readAsDash(symbol) || readAsCheck(symbol) || readAsDottedI(symbol) || symbol.text == "~" || symbol.text == "*" ||
         symbol.text == "x" || symbol.text == "l" || symbol.text == "I" || symbol.text == "O" || symbol.text == "?" ||
         classOf(symbol.text) == CharacterClass::digit;
}

void dropReadingsWithinTriangles(std::vector<ReadWord>& words) {
  struct Columns {
    int left, right;
  };
  std::vector<Columns> triangles;
  for (const ReadWord& word : words)
    for (const ReadSymbol& symbol : word.symbols)
      if (symbol.triangle != TrianglePoint::none) triangles.push_back({symbol.left, symbol.right});
  // Of two triangles over the same columns, the first stays.
  std::size_t seen = 0;  // triangles met so far
  for (ReadWord& word : words) {
    std::vector<ReadSymbol> kept;
    for (ReadSymbol& symbol : word.symbols) {
      const bool triangle = symbol.triangle != TrianglePoint::none;
      bool within = false;
      for (std::size_t t = 0; t < triangles.size() && !within; ++t) {
        if (triangle && t == seen) continue;  // itself
        const bool same = triangles[t].left == symbol.left && triangles[t].right == symbol.right;
        within = triangles[t].left <= symbol.left && symbol.right <= triangles[t].right &&
                 !(triangle && same && t > seen);
      }
      if (triangle) ++seen;
      if (!within) kept.push_back(std::move(symbol));
    }
    word.symbols = std::move(kept);
  }
}

bool readAsCapitalL(const ReadSymbol& symbol) { return symbol.text == "L"; }

bool mayBeSolidTriangle(const ReadSymbol& symbol) {
  return symbol.text == "A" || symbol.text == "4" || symbol.text == "a" || symbol.text == "V" || symbol.text == "v" ||
         symbol.text == "y" || symbol.text == "Y" || symbol.text == "\u00A5" || symbol.text == "^";
}

bool mayBeMarkedZero(const ReadSymbol& symbol) {
  return symbol.text == "8" || symbol.text == "6" || symbol.text == "9" || symbol.text == "@" ||
         symbol.text == copyrightSign || symbol.text == "O";
}

std::string lineTextOf(const std::vector<ReadWord>& readWords, const LineInk& ink) {
  const std::vector<ReadWord> words = withDrawnMarks(withoutRepeats(readWords), ink);
  std::size_t first = 0, last = words.size();
  // A list's bullet is no text of the item it marks.
  if (last - first >= 2 && words[first].symbols.size() == 1 &&
      listBullet(words[first].symbols[0], words[first + 1].left() - words[first].right(), ink))
    ++first;
  if (last - first >= 2 && !drawnWord(words[first]) &&
      (looksLikeIcon(words[first], words[first + 1].left() - words[first].right(), ink.textHeight) ||
       legendSwatch(words[first], words[first + 1].left() - words[first].right(), ink)))
    ++first;
  if (last - first >= 2 && !drawnWord(words[last - 1]) &&
      looksLikeIcon(words[last - 1], words[last - 1].left() - words[last - 2].right(), ink.textHeight))
    --last;
  const double pitch = characterPitch(words, monospacedLineSteps);
  const bool monospaced = pitch > 0;
  // Words the engine parted within a cell's step of each other are one
  // where the line's other spaces are whole cells, and none is narrower:
  // figures alone can stand at an even step in a proportional font ("19
  // Mar 2024, 13:05").
  const WordSpaces spaces = monospaced ? wordSpaces(words, pitch) : WordSpaces{};
  const bool joinsNextCells = spaces.whole > 0 && spaces.narrow == 0;
  // A line of figures alone (a line number beside code, a count) shows
  // too few characters to tell its pitch; a zero-shaped "8" in it is a
  // marked zero all the same where its dot or slash shows apart: a bold
  // "8" of a small proportional font can fill its waist.
  const bool figuresOnly = std::all_of(words.begin() + first, words.begin() + last, [](const ReadWord& word) {
    return std::all_of(word.symbols.begin(), word.symbols.end(),
                       [](const ReadSymbol& s) { return classOf(s.text) == CharacterClass::digit || markedZero(s); });
  });
  // Likewise a number but for a stroke read as a letter ("i5" for the line
  // number 15, grey on dark and blurred): the stroke is a one.
  const auto oneLike = [](const std::string& t) { return t == "i" || t == "l" || t == "I" || t == "|"; };
  const auto inNumber = [](const std::string& t) { return t == "," || t == "." || t == ":"; };
  bool anyFigure = false, anyOneLike = false, figuresAndOnes = true;
  for (std::size_t i = first; i < last; ++i)
    for (const ReadSymbol& s : words[i].symbols) {
      const bool figure = classOf(s.text) == CharacterClass::digit, one = oneLike(s.text);
      anyFigure = anyFigure || figure, anyOneLike = anyOneLike || one;
      figuresAndOnes = figuresAndOnes && (figure || one || inNumber(s.text));
    }
  const bool onesAmongFigures = figuresAndOnes && anyFigure && anyOneLike;
  // A zero-shaped character is a zero in code (a capital O only where its
  // counter holds the dot or slash of a code font's zero), among figures
  // where its counter holds that mark, and wherever a round copyright sign
  // was read for it with a mark inside.
  const auto zeroHere = [&](const ReadSymbol& s) {
    return markedZero(s) && (s.text == "O" ? monospaced && s.counterMarked
                                            : monospaced || ((figuresOnly || s.text == copyrightSign) && s.counterMarked));
  };
  std::string text;
  const ReadWord* previous = nullptr;
  for (std::size_t i = first; i < last; ++i) {
    const std::vector<ReadSymbol>& symbols = words[i].symbols;
    if (symbols.empty()) continue;
    if (previous) {
      // The colon after a quoted key stands in the cell after its closing
      // quote, which the engine may read as a word of its own.
      const std::string& before = previous->symbols.back().text;
      const bool colonAfterQuote =
          symbols.front().text == ":" && (before == "\"" || before == "\u201C" || before == "\u201D");
      if (!underscoreBetween(*previous, words[i], ink)) {
        if (!(joinsNextCells && inNextCell(previous->symbols.back(), symbols.front(), pitch)) && !colonAfterQuote)
          text += ' ';
      } else if (previous->symbols.back().text != "_" && symbols.front().text != "_") {
        text += '_';
      }
    }
    // After a word with figures ("81d 0h").
    const bool afterFigures =
        previous && std::any_of(previous->symbols.begin(), previous->symbols.end(),
                                [](const ReadSymbol& s) { return classOf(s.text) == CharacterClass::digit; });
    // Within a sentence in sentence case: after a word that ends no
    // sentence, and beside a lowercase one.
    const bool withinSentence =
        previous && classOf(previous->symbols.back().text) == CharacterClass::letter &&
        (lowercaseWord(previous->symbols) || (i + 1 < last && lowercaseWord(words[i + 1].symbols)));
    previous = &words[i];
    if (symbols.size() == 1) {
      const ReadSymbol& only = symbols.front();
      const bool check = isCheckMark(only, ink);
      if (isEnDash(only, ink, !monospaced) || isDropDownTriangle(only, ink) || check) {
        text += readAsDash(only) ? enDash : check ? checkMark : dropDownTriangle;
        continue;
      }
      if (const std::string mark = markShapeText(only, ink); !mark.empty()) {
        text += mark;
        continue;
      }
      if (only.triangle != TrianglePoint::none) {
        text += triangleText(only, ink, last - first == 1);
        continue;
      }
      // A lone figure keeps its reading: an "8" alone is as likely.
      if ((only.text == copyrightSign || only.text == "O") && zeroHere(only)) {
        text += '0';
        continue;
      }
      // A zero stands alone among words ("Swap 0 bytes"); a lone O is
      // anything.
      if (!monospaced && last - first > 1 && isZeroReadAsO(symbols, 0, afterFigures)) {
        text += '0';
        continue;
      }
      if (i > first && isEssReadAsFive(only, words[i - 1].symbols, words[i - 1].symbols.size())) {
        text += 's';
        continue;
      }
      if (!isMiddleDot(only, ink)) {
        text += writtenAs(symbols, i + 1 < last ? &words[i + 1] : nullptr, monospaced, last - first == 1);
        continue;
      }
    }
    const bool capitals = !monospaced && inCapitals(symbols);
    // A short word alone on its line, of letters whose capitals share their
    // shape, all of one height: nothing tells their size, and labels such
    // as "CC" or "OS" are written in capitals.
    const bool loneCapitals = last - first == 1 && loneLowercaseOfCapitalShape(symbols);
    const bool capitalFirst = last - first == 1 && capitalsReadLowercaseFirst(symbols);
    std::vector<bool> dots(symbols.size());
    for (std::size_t k = 0; k < symbols.size(); ++k) dots[k] = isMiddleDot(symbols[k], ink);
    // A chevron set a space before a word ("‹ Trips", read as "«Trips") is
    // no part of it; an angle bracket before an address is.
    const bool chevronApart =
        symbols.size() > 1 && readAsChevron(symbols[0]) && ink.xHeight > 0 &&
        widestBlank(ink.columns, symbols[0].right - 1, symbols[1].left + 1) >= chevronSpace * ink.xHeight;
    for (std::size_t k = 0; k < symbols.size(); ++k) {
      if (chevronApart && k == 0) {
        text += chevronOr(symbols[0]) + ' ';
        continue;
      }
      // So is a chevron set a space after a word ("On ›", read as "On>").
      if (k > 0 && k + 1 == symbols.size() && readAsChevron(symbols[k]) && !readAsChevron(symbols[k - 1]) &&
          ink.xHeight > 0 &&
          widestBlank(ink.columns, symbols[k - 1].right - 1, symbols[k].left + 1) >= chevronSpace * ink.xHeight) {
        text += ' ' + chevronOr(symbols[k]);
        continue;
      }
      // The triangle of a drop-down ends its word, set a space from its
      // text; a "y" that ends a word runs on from the letter before it.
      if (k > 0 && k + 1 == symbols.size() && isDropDownTriangle(symbols[k], ink) &&
          widestBlank(ink.columns, symbols[k - 1].right - 1, symbols[k].left + 1) >= dotSpace * ink.xHeight) {
        text += std::string(" ") + dropDownTriangle;
        continue;
      }
      // A middle dot that separates two words stands a space from each.
      const bool spacedDot = k > 0 && (dots[k] || dots[k - 1]) &&
                             widestBlank(ink.columns, symbols[k - 1].right - 1, symbols[k].left + 1) >= dotSpace * ink.xHeight;
      // A zero read as a capital O is a figure for the space after it too
      // ("0 ms" read "Oms").
      const auto asFigure = [&](std::size_t at) {
        ReadSymbol symbol = symbols[at];
        if (!monospaced && isZeroReadAsO(symbols, at, afterFigures)) symbol.text = "0";
        if (!monospaced && isOneBeforeWord(symbols, at, ink)) symbol.text = "1";
        return symbol;
      };
      if (k > 0 && !(chevronApart && k == 1) &&
          (spacedDot || spaceBetween(asFigure(k - 1), asFigure(k), ink, monospaced)))
        text += ' ';
      // The engine may run the unit on into the number's word ("-525").
      if (k + 1 == symbols.size() && !text.empty() && text.back() == ' ' && isEssReadAsFive(symbols[k], symbols, k)) {
        text += 's';
        continue;
      }
      const bool enDashHere =
          isEnDash(symbols[k], ink, !monospaced && betweenFigures(symbols, k)) && !besideDash(symbols, k);
      const std::string shape = besideNoLetter(symbols, k) ? markShapeText(symbols[k], ink) : std::string();
      text += dots[k]                                ? "·"
              : isHyphenReadAsEquals(symbols[k], ink) ? "-"
              : isMinusSign(symbols, k, ink, monospaced) ? minusSign
              : isPlusReadAsFour(symbols, k)           ? "+"
              : symbols[k].triangle != TrianglePoint::none ? triangleText(symbols[k], ink, false)
              : enDashHere                            ? enDash
              : isCheckMark(symbols[k], ink)          ? checkMark
              : !shape.empty()                        ? shape
              : (!monospaced && (isOneReadAsLetter(symbols, k) || isOneBeforeWord(symbols, k, ink))) ||
                        (onesAmongFigures && oneLike(symbols[k].text))
                  ? "1"
              : zeroHere(symbols[k])
                  ? "0"
              : symbols[k].zeroShaped && ((monospaced && (withinHexNumber(symbols, k) || amongPunctuation(symbols, k))) ||
                                              (symbols[k].text == "@" && beforeDecimals(symbols, k)))
                  ? "0"
              : monospaced && readAsCapitalL(symbols[k]) && symbols[k].serifAtTop ? "l"
              : k == 0 && withinSentence && isFunctionWordAfterCapitalI(symbols) ? "i"
              : isDegreeReadAsQuestion(symbols, k)    ? "\u00B0"
              : (!monospaced && isZeroReadAsO(symbols, k, afterFigures)) || isZeroBeforeDegree(symbols, k) ? "0"
              : capitals && symbols[k].text == "l"    ? "I"
              : loneCapitals || (k == 0 && capitalFirst) ? capitalOf(symbols[k].text)
                                                      : symbols[k].text;
    }
  }
  // Code and terminals print straight quotes, which the engine reads as
  // typographic ones.
  text = monospaced ? withStraightQuotes(text) : withEllipses(text);
  return withSquareBrackets(withTimeMarkers(text));
}

}  // namespace kavrel::ocr
