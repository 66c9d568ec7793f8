#include "close_items.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>

#include "line_box.h"

namespace kavrel::ocr {

namespace {

// An x-height is about this share of an em in the fonts interfaces use, and
// the ink of a line about this share when no x-height is known.
constexpr double xHeightPerEm = 0.53;
constexpr double inkPerEm = 0.75;
// Items closer than this many ems of the larger text are one line (the
// gap between their ink, a little wider than an em between the words'
// boxes); the middles of their boxes lie within this share of an em of the
// smaller.
constexpr double closeGap = 1.15;
constexpr double middleAgreement = 0.3;
// Items of one monospaced font, whose em their pitch tells exactly, are one
// line this many ems apart: two cells and the blank beside a character.
constexpr double monospacedCloseGap = 1.3;
// And the larger text is at most this many times the size of the smaller:
// a figure twice the size of the change beside it is a line of its own.
// Text centred on the other's middle, within this share of the smaller's
// em, may be larger still when its ink is plainly taller too: a brand's
// name beside the entries of its header, where a figure stands on the
// baseline of its change.
constexpr double maxEmRatio = 1.6;
constexpr double centredMaxEmRatio = 2.2;
constexpr double centredAgreement = 0.15;
constexpr double centredMinInkRatio = 1.2;
// A line reaches at least as far as the widest gap it has taken in, and
// this share of an em of the smaller text more: the entries of a header
// stand evenly apart, and the ink of two words a pixel or so further
// apart than that of the two before them.
constexpr double evenGapSlack = 0.1;

// Two items whose characters stand at one even pitch, within this share of
// it, one of them of this many characters at least, are of one monospaced
// font and size, whatever the engine made of their x-heights ("user": and
// "mara", whose quotes threw it off; "ver": and 2,). A monospaced character
// is about this share of an em wide.
constexpr double pitchAgreement = 0.08;
constexpr std::size_t minPitchCharacters = 4;
constexpr double pitchPerEm = 0.6;

struct Item {
  double em, middle, left, right, inkHeight;
  bool hasText;
  // Whether its ink tells the size of its text: the dots that mask a
  // card's number or a password are as small beside text of any size.
  bool sized;
  // Whether it is figures alone: a line number beside its code.
  bool bareNumber;
  double pitch;  // zero when its characters do not show one
  std::size_t characters;
};

bool samePitch(const Item& a, const Item& b) {
  return a.pitch > 0 && b.pitch > 0 && std::max(a.characters, b.characters) >= minPitchCharacters &&
         std::abs(a.pitch - b.pitch) <= pitchAgreement * std::max(a.pitch, b.pitch);
}

// Whether `text` is dots alone, as masked digits are written.
bool maskingDots(const std::string& text) {
  static const std::string bullet = "\u2022", star = "*", space = " ";
  std::size_t at = 0;
  bool any = false;
  while (at < text.size()) {
    if (text.compare(at, bullet.size(), bullet) == 0) at += bullet.size(), any = true;
    else if (text.compare(at, 1, star) == 0) at += 1, any = true;
    else if (text.compare(at, 1, space) == 0) at += 1;
    else return false;
  }
  return any;
}

bool figuresAlone(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Item itemOf(const ReadLine& line) {
  const VerticalExtent extent = lineBox(line.ink, line.baseline, line.xHeight);
  const bool known = line.textRight > 0;
  // Initials in an avatar are as large as their own ink, not as the ring
  // around them.
  const int inkHeight = line.textInkHeight > 0 ? line.textInkHeight : line.ink.height();
  // An x-height that cannot be the ink's (the engine's measure of a short
  // quoted word, thrown off by its quotes) sizes nothing.
  return {plausibleXHeight(line.ink, line.xHeight) ? line.xHeight / xHeightPerEm : inkHeight / inkPerEm,
          (extent.top + extent.bottom) / 2, known ? line.textLeft : line.ink.left,
          known ? line.textRight : line.ink.right, static_cast<double>(inkHeight),
          std::any_of(line.text.begin(), line.text.end(), [](char c) { return c != ' '; }),
          !maskingDots(line.text), figuresAlone(line.text),
          line.evenPitch, line.text.size()};
}

}  // namespace

std::vector<ReadLine> joinCloseItems(std::vector<ReadLine> lines) {
  const std::size_t n = lines.size();
  std::vector<Item> items;
  items.reserve(n);
  for (const ReadLine& line : lines) items.push_back(itemOf(line));
  std::vector<std::size_t> byLeft(n);
  std::iota(byLeft.begin(), byLeft.end(), 0);
  std::sort(byLeft.begin(), byLeft.end(), [&](std::size_t a, std::size_t b) { return items[a].left < items[b].left; });

  // The nearest close item after each, and which item takes each: the
  // nearest of those it is the next of. A line reaches as far as an em of
  // the largest text it has taken in so far (the small items of a header
  // stand as far apart as its title stands from the first), and as far as
  // the widest gap it has taken in.
  std::vector<std::optional<std::size_t>> next(n), takenBy(n);
  std::vector<double> chainEm(n, 0.0), chainGap(n, 0.0);
  const auto gap = [&](std::size_t a, std::size_t b) { return items[b].left - items[a].right; };
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = byLeft[k];
    if (!items[i].hasText) continue;
    chainEm[i] = std::max(items[i].em, takenBy[i] ? chainEm[*takenBy[i]] : 0.0);
    chainGap[i] = takenBy[i] ? std::max(chainGap[*takenBy[i]], gap(*takenBy[i], i)) : 0.0;
    for (std::size_t m = k + 1; m < n; ++m) {
      const std::size_t j = byLeft[m];
      const bool oneFont = samePitch(items[i], items[j]);
      const double em = std::max({items[i].em, items[j].em, oneFont ? items[i].pitch / pitchPerEm : 0.0});
      const bool wide = oneFont && !items[i].bareNumber && !items[j].bareNumber &&
                        std::min(items[i].characters, items[j].characters) >= minPitchCharacters;
      const double evenGap = chainGap[i] > 0 ? chainGap[i] + evenGapSlack * std::min(items[i].em, items[j].em) : 0.0;
      if (gap(i, j) > std::max((wide ? monospacedCloseGap : closeGap) * std::max(em, chainEm[i]), evenGap)) {
        // Further items begin further right still; none of a size that
        // could reach back this far is likely.
        if (gap(i, j) > 3 * closeGap * std::max(items[i].em, chainEm[i])) break;
        continue;
      }
      // A large figure keeps apart from the small lines beside it.
      const bool unsized = !items[i].sized || !items[j].sized;
      const double smaller = oneFont || unsized ? em : std::min(items[i].em, items[j].em);
      const double offset = std::abs(items[i].middle - items[j].middle);
      const Item& larger = items[i].em >= items[j].em ? items[i] : items[j];
      const Item& other = &larger == &items[i] ? items[j] : items[i];
      const bool centred = offset <= centredAgreement * smaller && larger.inkHeight >= centredMinInkRatio * other.inkHeight;
      if (gap(i, j) < 0 || !items[j].hasText || offset > middleAgreement * smaller ||
          em > (centred ? centredMaxEmRatio : maxEmRatio) * smaller)
        continue;
      if (!next[i] || gap(i, j) < gap(i, *next[i])) next[i] = j;
    }
    if (!next[i]) continue;
    const std::size_t j = *next[i];
    if (takenBy[j] && gap(*takenBy[j], j) <= gap(i, j)) {
      next[i].reset();
      continue;
    }
    if (takenBy[j]) next[*takenBy[j]].reset();
    takenBy[j] = i;
  }

  std::vector<bool> gone(n, false);
  for (const std::size_t i : byLeft) {
    if (gone[i] || takenBy[i]) continue;
    ReadLine& line = lines[i];
    for (std::optional<std::size_t> j = next[i]; j && !gone[*j]; j = next[*j]) {
      const ReadLine& more = lines[*j];
      line.text += ' ' + more.text;
      line.ink = unite(line.ink, more.ink);
      line.pitch = 0;
      line.textLeft = items[i].left;
      line.textRight = items[*j].right;
      gone[*j] = true;
    }
  }
  std::vector<ReadLine> kept;
  for (std::size_t i = 0; i < n; ++i)
    if (!gone[i]) kept.push_back(std::move(lines[i]));
  return kept;
}

}  // namespace kavrel::ocr
