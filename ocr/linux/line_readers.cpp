#include "line_readers.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <system_error>

#include "accents.h"
#include "decimal_points.h"
#include "line_box.h"
#include "line_image.h"
#include "line_words.h"
#include "marked_zeros.h"
#include "minus_signs.h"
#include "pipe_runs.h"
#include "row_items.h"
#include "serifed_ells.h"
#include "solid_triangles.h"
#include "single_threaded_engine.h"

namespace kavrel::ocr {

struct LineReaders::Job {
  Pix* gray;
  const std::vector<PixelBox>* lines;
  std::vector<LineText>* texts;
  // The lines in the order the engines take them: the longest first, so
  // that no engine is left with a long line while the others wait.
  std::vector<std::size_t> order;
  mutable std::atomic<std::size_t> next{0};
  // Short items side by side on one row, each read again among the others
  // once every line has been read; how many lines have been.
  std::vector<std::vector<std::size_t>> rows;
  mutable std::atomic<std::size_t> nextRow{0}, done{0};
};

namespace {

// A column of a prepared line holds ink where a pixel is well off white.
constexpr l_int32 inkLevel = 160;
// The stars of a rating are looked for in anything off white: an outlined
// star beside filled ones comes out light.
constexpr l_int32 starInkLevel = 224;
// A line read with less confidence than this, or that read as nothing, is
// read again at this share of its size.
constexpr int sureLineConfidence = 85;
// A reading told by the ink's shape alone, which no reading of the engine's
// is surer than.
constexpr int toldByShape = 100;
// A word read this surely stands; figures below this beside it are read
// again on their own.
constexpr int sureWordConfidence = 90;
constexpr int doubtfulWordConfidence = 88;
// A reading at least this sure keeps its characters against a surer one at
// twice the size that has fewer.
constexpr int keptCharactersConfidence = 70;
constexpr double smallerReading = 0.7;
// Where the two readings differ, a third at this share decides.
constexpr double decidingReading = 0.85;
// A line that is one dash alone is at most this many times as wide as it
// is high: an em dash is about as wide as its row's text is high.
constexpr double maxDashBoxWidth = 2.0;
// A short item (narrower than this many of its heights) whose reading is no
// surer than that is read at this share of its size too.
constexpr double widestShortItem = 3;
constexpr double largerReading = 2.0;
// Ink spanning less than this share of its line's height is small in it,
// and is read again at its own height, enlarged by this much at most (an
// avatar's initials span about a third of its height).
constexpr double smallInkShare = 0.6;
constexpr double maxInkEnlargement = 4.0;
// The sizes, as shares of the reading height, at which a short item read
// as fewer characters than its ink shows is read again, in turn.
constexpr double recountShares[] = {0.7, 0.5, 1.4};
// Pale ink: levels below this in a prepared line (its text is near black,
// anti-aliasing fades into white), in a run of columns this share of the
// text's height wide at least, further than this share of it from the
// text read.
constexpr l_int32 paleLevel = 224;
constexpr double minPaleRun = 0.3;
constexpr double paleInkGap = 0.3;
// The middle rows of a line's image, as shares of its height: its margins
// may show the rules above and below it.
constexpr double paleRowsFrom = 0.3, paleRowsTo = 0.7;

// Loads the model of `language` (from `directory`, else the engine's own)
// into `engine`, set to read one line at a time. The model's own dictionary
// guides the recognizer; the word lists of the older engine, which this one
// never consults, stay unloaded: they would only cost time at every start.
bool startEngine(tesseract::TessBaseAPI& engine, const char* language = "eng", const char* directory = nullptr) {
  engine.SetVariable("debug_file", "/dev/null");
  std::vector<std::string> names, values;
  for (const char* list : {"load_system_dawg", "load_freq_dawg", "load_punc_dawg", "load_number_dawg",
                           "load_unambig_dawg", "load_bigram_dawg"}) {
    names.emplace_back(list);
    values.emplace_back("0");
  }
  if (engine.Init(directory, language, tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) != 0)
    return false;
  // Every line comes dark on white; trying it inverted would only cost.
  engine.SetVariable("tessedit_do_invert", "0");
  return true;
}

// Where the model of the Latin script lies: share/kavrel/tessdata beside
// the program's bin/, as built and as installed; empty when it is missing.
std::string latinModelDirectory() {
  std::string program(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= program.size()) return {};
  program.resize(static_cast<std::size_t>(length));
  const std::size_t bin = program.rfind('/');
  const std::size_t prefix = bin == std::string::npos || bin == 0 ? std::string::npos : program.rfind('/', bin - 1);
  if (prefix == std::string::npos) return {};
  std::string directory = program.substr(0, prefix) + "/share/kavrel/tessdata/";
  return access((directory + "Latin.traineddata").c_str(), R_OK) == 0 ? directory : std::string();
}

// Where the ink within a character's box, a pixel around it, begins, how
// large its box is, how many pixels it fills, where it begins at either
// side and whether a blank row parts it: the engine's boxes of small marks
// are looser or tighter than their ink.
void measureInk(Pix* line, ReadSymbol& symbol) {
  const l_int32 width = pixGetWidth(line), height = pixGetHeight(line), wpl = pixGetWpl(line);
  const l_uint32* data = pixGetData(line);
  int x0 = symbol.right, y0 = symbol.bottom, x1 = symbol.left - 1, y1 = symbol.top - 1;
  long area = 0;
  for (l_int32 y = std::max(0, symbol.top - 1); y < std::min(height, symbol.bottom + 1); ++y) {
    const l_uint32* row = data + y * wpl;
    for (l_int32 x = std::max(0, symbol.left - 1); x < std::min(width, symbol.right + 1); ++x)
      if (GET_DATA_BYTE(row, x) < inkLevel) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        ++area;
      }
  }
  if (x1 < x0) return;
  symbol.inkLeft = x0, symbol.inkTop = y0, symbol.inkWidth = x1 - x0 + 1, symbol.inkHeight = y1 - y0 + 1;
  symbol.inkArea = area;
  const int edge = std::max(1, symbol.inkWidth / 5);
  auto topWithin = [&](int from, int to) {
    for (l_int32 y = y0; y <= y1; ++y)
      for (l_int32 x = from; x < to; ++x)
        if (GET_DATA_BYTE(data + y * wpl, x) < inkLevel) return static_cast<int>(y);
    return y1;
  };
  symbol.inkTopAtLeft = topWithin(x0, x0 + edge);
  symbol.inkTopAtRight = topWithin(x1 + 1 - edge, x1 + 1);
  for (l_int32 y = y0 + 1; y < y1 && !symbol.inkParted; ++y) {
    const l_uint32* row = data + y * wpl;
    bool inked = false;
    for (l_int32 x = x0; x <= x1 && !inked; ++x) inked = GET_DATA_BYTE(row, x) < inkLevel;
    symbol.inkParted = !inked;
  }
}

std::vector<bool> inkColumns(Pix* line) {
  const l_int32 width = pixGetWidth(line), height = pixGetHeight(line), wpl = pixGetWpl(line);
  const l_uint32* data = pixGetData(line);
  std::vector<bool> columns(width, false);
  for (l_int32 y = 0; y < height; ++y) {
    const l_uint32* row = data + y * wpl;
    for (l_int32 x = 0; x < width; ++x)
      if (GET_DATA_BYTE(row, x) < inkLevel) columns[x] = true;
  }
  return columns;
}

// The text of one prepared line as the engine reads it, character by
// character, with where it found the line's baseline and x-height.
LineText readLine(tesseract::TessBaseAPI& engine, const LineImage& line, tesseract::PageSegMode mode,
                  std::vector<ReadWord>* wordsRead = nullptr, bool rereadDoubtful = true,
                  LineInk* inkRead = nullptr);

// Whether `text` is a figure or a time, a count or a price: figures, with
// punctuation among them, and no letter.
bool figuresOnly(const std::string& text) {
  return holdsLetterOrDigit(text) && std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80;
  });
}

// `words` with each doubtful figure beside sure words read again on its
// own, from the columns of `line` it stands in: the engine sizes a line by
// its largest text and misreads the smaller figures beside it (the time
// after a chat message, "42-98" for "12:08"). A sure reading of figures,
// none shorter, stands; read alone, a word of letters loses the context
// that tells an "I" from an "l".
void rereadDoubtfulFigures(tesseract::TessBaseAPI& engine, const LineImage& line, std::vector<ReadWord>& words) {
  const bool sureBeside = std::any_of(words.begin(), words.end(),
                                      [](const ReadWord& w) { return w.confidence >= sureWordConfidence; });
  if (!sureBeside || words.size() < 2) return;
  const l_int32 width = pixGetWidth(line.pix.get()), height = pixGetHeight(line.pix.get());
  for (std::size_t k = 0; k < words.size(); ++k) {
    const ReadWord& word = words[k];
    const std::string text = textOf(word);
    if (word.confidence >= doubtfulWordConfidence || word.symbols.size() < 2 || !figuresOnly(text)) continue;
    // Its columns reach halfway to the words beside it.
    const int left = k > 0 ? (words[k - 1].right() + word.left()) / 2 : 0;
    const int right = k + 1 < words.size() ? (word.right() + words[k + 1].left() + 1) / 2 : width;
    if (right <= left) continue;
    const BoxPtr columns(boxCreate(left, 0, right - left, height));
    PixPtr cut(columns ? pixClipRectangle(line.pix.get(), columns.get(), nullptr) : nullptr);
    // White beside it, as around a line; its rows stay where they were.
    const int margin = std::max(2, line.textHeight / 2);
    PixPtr padded(cut ? pixAddBorderGeneral(cut.get(), margin, margin, 0, 0, 255) : nullptr);
    if (!padded) continue;
    const LineImage alone{std::move(padded), line.textHeight, line.inkShare, line.top, line.scale, line.left};
    std::vector<ReadWord> again;
    readLine(engine, alone, tesseract::PSM_SINGLE_LINE, &again, false);
    if (again.size() != 1 || again.front().confidence < sureWordConfidence ||
        again.front().symbols.size() < word.symbols.size() || !figuresOnly(textOf(again.front())))
      continue;
    for (ReadSymbol& symbol : again.front().symbols) {
      const int shift = left - margin;
      symbol.left += shift, symbol.right += shift, symbol.inkLeft += shift;
    }
    words[k] = std::move(again.front());
  }
}

LineText readLine(tesseract::TessBaseAPI& engine, const LineImage& line, tesseract::PageSegMode mode,
                  std::vector<ReadWord>* wordsRead, bool rereadDoubtful, LineInk* inkRead) {
  engine.SetPageSegMode(mode);
  engine.SetImage(line.pix.get());
  engine.SetSourceResolution(300);
  if (engine.Recognize(nullptr) != 0) return {};
  const std::unique_ptr<tesseract::ResultIterator> symbol(engine.GetIterator());
  if (!symbol) return {};
  LineText text;
  LineInk ink{line.textHeight, inkColumns(line.pix.get())};
  const l_int32 width = pixGetWidth(line.pix.get()), height = pixGetHeight(line.pix.get());
  const IsInk dark = darkerThan(line.pix.get(), inkLevel);
  const std::vector<ColumnRun> darkRuns = columnRunsDarkerThan(line.pix.get(), inkLevel);
  ink.stars =
      findRatingStars(columnRunsDarkerThan(line.pix.get(), starInkLevel), darkerThan(line.pix.get(), starInkLevel));
  // A JPEG's blur fills the notch between a filled star's legs with light
  // grey: such stars are told at the level of the text's own ink.
  for (const RatingStar& star : findRatingStars(darkRuns, dark))
    if (std::none_of(ink.stars.begin(), ink.stars.end(),
                     [&](const RatingStar& other) { return other.left < star.right && star.left < other.right; }))
      ink.stars.push_back(star);
  std::sort(ink.stars.begin(), ink.stars.end(), [](const RatingStar& a, const RatingStar& b) { return a.left < b.left; });
  ink.commandKeys = findCommandKeys(darkRuns, dark);
  bool baselineKnown = false;
  if (int x1 = 0, y1 = 0, x2 = 0, y2 = 0; symbol->Baseline(tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2)) {
    baselineKnown = true;
    float rowHeight = 0, descenders = 0, ascenders = 0;
    symbol->RowAttributes(&rowHeight, &descenders, &ascenders);
    if (x2 != x1) ink.baselineSlope = double(y2 - y1) / (x2 - x1);
    ink.baseline = y1 - ink.baselineSlope * x1;
    ink.xHeight = rowHeight - ascenders + descenders;
    text.baseline = line.imageY((y1 + y2) / 2.0);
    text.xHeight = ink.xHeight / line.scale;
    ink.underscores = findUnderscores(width, height, ink.baseline, ink.baselineSlope, ink.xHeight, dark);
  }
  ink.maskedDots = findMaskedDots(darkRuns, line.textHeight, dark,
                                  baselineKnown ? BaselineAt([&](double x) { return ink.baselineAt(x); }) : BaselineAt());
  std::vector<ReadWord> words;
  do {
    if (symbol->Empty(tesseract::RIL_SYMBOL)) continue;
    if (symbol->IsAtBeginningOf(tesseract::RIL_WORD) || words.empty())
      words.push_back({{}, static_cast<int>(symbol->Confidence(tesseract::RIL_WORD))});
    int left = 0, top = 0, right = 0, bottom = 0;
    symbol->BoundingBox(tesseract::RIL_SYMBOL, &left, &top, &right, &bottom);
    const std::unique_ptr<char[]> character(symbol->GetUTF8Text(tesseract::RIL_SYMBOL));
    if (!character) continue;
    ReadSymbol read{character.get(), left, right, top, bottom};
    // The first mark of a line may be a list's bullet, whatever the engine
    // read it as.
    const bool firstOfLine = words.size() == 1 && words.back().symbols.empty();
    if (firstOfLine || inkSizeTells(read)) measureInk(line.pix.get(), read);
    // A code font marks its zero with a dot or a slash, which the engine
    // takes for the waist of an "8" or the stroke of a "6", and tops the
    // stem of its "l" with a serif: the engine reads its foot as an "L"'s.
    if (mayBeMarkedZero(read)) {
      read.zeroShaped = zeroShaped(left - 1, top - 1, right + 1, bottom + 1, dark);
      read.counterMarked = read.zeroShaped && counterMarked(left - 1, top - 1, right + 1, bottom + 1, dark);
    }
    if (readAsCapitalL(read)) read.serifAtTop = serifedEll(left - 1, top - 1, right + 1, bottom + 1, dark);
    if (mayBeSolidTriangle(read)) read.triangle = solidTriangle(left - 1, top - 1, right + 1, bottom + 1, dark);
    if (!text.marksAbove && ink.xHeight > 0 && mayCarryAccent(read.text)) {
      const double xHeightTop = ink.baselineAt((left + right) / 2.0) - ink.xHeight;
      text.marksAbove = markAbove(left - 1, top - 1, right + 1, bottom + 1, dark, xHeightTop, ink.xHeight);
    }
    words.back().symbols.push_back(std::move(read));
  } while (symbol->Next(tesseract::RIL_SYMBOL));
  const int meanConfidence = engine.MeanTextConf();
  if (rereadDoubtful) rereadDoubtfulFigures(engine, line, words);
  dropReadingsWithinTriangles(words);
  restoreDecimalPoints(words, darkRuns);
  restoreMinusSigns(words, darkRuns);
  restorePipes(words, darkRuns, ink);
  if (wordsRead) *wordsRead = words;
  // Over a line of figures and capitals the engine at times takes their
  // height for the x-height; marks told by their size (an en dash against
  // a hyphen) are measured against the x-height of the figures' font.
  if (ink.xHeight > 0 && !words.empty()) {
    std::string engineText;
    PixelBox box{words.front().left(), height, words.back().right(), 0};
    for (const ReadWord& word : words)
      for (const ReadSymbol& character : word.symbols) {
        engineText += character.text;
        box.top = std::min(box.top, character.top);
        box.bottom = std::max(box.bottom, character.bottom);
      }
    const double middle = (box.left + box.right) / 2.0;
    ink.xHeight = lineXHeight(engineText, box, ink.baselineAt(middle), ink.xHeight);
  }
  text.text = lineTextOf(words, ink);
  if (inkRead) *inkRead = ink;
  if (!words.empty()) {
    text.left = line.imageX(words.front().left());
    text.right = line.imageX(words.back().right());
  }
  text.pitch = characterPitch(words, 8) / line.scale;
  text.evenPitch = characterPitch(words, 1) / line.scale;
  text.proportional = proportionalSpacing(words);
  text.confidence = meanConfidence;
  return text;
}

// A doubtful reading, or none, is tried again a little smaller: the
// engine misreads some text at the reading height (thin figures, bold
// short words) that it reads surely below it. Where the two readings
// differ, a third at a size between them decides ("Qty: 1" against
// "aty:1"): the reading that two agree on stands; else the surer one.
LineText pickAmongSizes(tesseract::TessBaseAPI& engine, const LineImage& line, LineText text) {
  if (!holdsLetterOrDigit(text.text) || text.confidence < sureLineConfidence) {
    const LineImage smaller = shrunk(line, smallerReading);
    if (!smaller.pix) return text;
    LineText again = readLine(engine, smaller, tesseract::PSM_SINGLE_LINE);
    // A surer chevron alone counts ("<" against the "£" read for a
    // blurred "‹" at the reading height).
    const bool chevron = (again.text == "\u2039" || again.text == "\u203A" || again.text == "<" || again.text == ">") &&
                         again.confidence > text.confidence;
    if (!holdsLetterOrDigit(again.text) && !chevron) return text;
    if (!holdsLetterOrDigit(text.text)) return again;
    if (again.text != text.text) {
      if (const LineImage between = shrunk(line, decidingReading); between.pix) {
        const LineText third = readLine(engine, between, tesseract::PSM_SINGLE_LINE);
        if (third.text == text.text) return text;
        if (third.text == again.text) return again;
      }
    }
    if (again.confidence > text.confidence) return again;
  }
  return text;
}

// How many runs of inked columns, parted by blank ones, the rows and
// columns of `box` hold in the prepared `line`.
int inkRunsIn(const LineImage& line, const PixelBox& box) {
  Pix* pix = line.pix.get();
  const l_int32 width = pixGetWidth(pix), height = pixGetHeight(pix), wpl = pixGetWpl(pix);
  const l_uint32* data = pixGetData(pix);
  const int x0 = std::max(0, static_cast<int>(line.lineX(box.left)));
  const int x1 = std::min<int>(width, static_cast<int>(std::ceil(line.lineX(box.right))));
  const int y0 = std::max(0, static_cast<int>(line.lineY(box.top)));
  const int y1 = std::min<int>(height, static_cast<int>(std::ceil(line.lineY(box.bottom))));
  int runs = 0;
  bool inRun = false;
  for (int x = x0; x < x1; ++x) {
    bool inked = false;
    for (int y = y0; y < y1 && !inked; ++y) inked = GET_DATA_BYTE(data + y * wpl, x) < inkLevel;
    runs += inked && !inRun;
    inRun = inked;
  }
  return runs;
}

// Whether the prepared `line` of the item `box` holds pale ink within the
// item beyond either end of the text read on it (`text`, in the image's
// pixels): a run of columns inked lighter than the text, at least this
// share of its height wide, in the middle rows of the image. (Its margins
// may show the ends of the items beside it, the rules above and below.)
bool paleInkBeyond(const LineImage& line, const PixelBox& box, const LineText& text) {
  if (text.right <= text.left) return false;
  Pix* pix = line.pix.get();
  const l_int32 width = pixGetWidth(pix), height = pixGetHeight(pix), wpl = pixGetWpl(pix);
  const l_uint32* data = pixGetData(pix);
  const double reach = paleInkGap * line.textHeight;
  const int from = static_cast<int>(line.lineX(text.left) - reach);
  const int to = static_cast<int>(line.lineX(text.right) + reach);
  const int first = std::max(0, static_cast<int>(line.lineX(box.left)));
  const int last = std::min<int>(width, static_cast<int>(std::ceil(line.lineX(box.right))));
  const int wide = static_cast<int>(std::ceil(minPaleRun * line.textHeight));
  const l_int32 middleTop = static_cast<l_int32>(paleRowsFrom * height);
  const l_int32 middleBottom = static_cast<l_int32>(paleRowsTo * height);
  int run = 0;
  for (l_int32 x = first; x < last; ++x) {
    bool pale = false;
    if (x < from || x >= to)
      for (l_int32 y = middleTop; y < middleBottom && !pale; ++y) pale = GET_DATA_BYTE(data + y * wpl, x) < paleLevel;
    run = pale ? run + 1 : 0;
    if (run >= wide) return true;
  }
  return false;
}

// Whether `longer` is `shorter` with words more before or after it.
bool extends(const std::string& longer, const std::string& shorter) {
  if (shorter.empty() || longer.size() <= shorter.size() + 1) return false;
  const bool before = longer.compare(longer.size() - shorter.size(), shorter.size(), shorter) == 0 &&
                      longer[longer.size() - shorter.size() - 1] == ' ';
  const bool after = longer.compare(0, shorter.size(), shorter) == 0 && longer[shorter.size()] == ' ';
  return before || after;
}

// The dash that the ink of `line` is, if it is one flat solid bar; empty
// otherwise.
std::string dashAlone(const LineImage& line) {
  const l_int32 width = pixGetWidth(line.pix.get()), height = pixGetHeight(line.pix.get());
  const IsInk dark = darkerThan(line.pix.get(), inkLevel);
  const InkBounds bounds = inkBounds(0, 0, width, height, dark);
  if (bounds.right < bounds.left) return {};
  long area = 0;
  for (int y = bounds.top; y <= bounds.bottom; ++y)
    for (int x = bounds.left; x <= bounds.right; ++x) area += dark(x, y);
  return barAloneText(bounds.width(), bounds.height(), area, line.textHeight);
}

// The engine of the Latin script's model, loaded at the first line that
// needs it; none when it cannot be loaded.
using AccentReader = std::function<tesseract::TessBaseAPI*()>;

// One line of `gray`, prepared and read. The page layout within a line
// takes a lone number or initial for noise more often than a single word
// does: a doubtful short item is read as one word too.
LineText readItem(tesseract::TessBaseAPI& engine, const AccentReader& accents, Pix* gray, const PixelBox& box) {
  const LineImage line = prepareLine(gray, box);
  if (!line.pix) return {};
  // A dash alone in a table's cell, which the engine reads as nothing, an
  // equals sign or letters once a JPEG's blur has doubled its edges, is
  // told by its shape: the line's ink is one flat solid bar. Only a line no
  // wider than a dash is looked at.
  if (box.width() <= maxDashBoxWidth * box.height())
    if (std::string dash = dashAlone(line); !dash.empty()) return {std::move(dash), sureLineConfidence};
  // So are the hyphens under a column's heading, which the engine reads as
  // letters, alone or beside the rest of the row: the line's ink is bars
  // alone, side by side.
  if (std::string hyphens = hyphenRunText(columnRunsDarkerThan(line.pix.get(), inkLevel), line.textHeight);
      !hyphens.empty())
    return {std::move(hyphens), toldByShape};
  LineText text = readLine(engine, line, tesseract::PSM_SINGLE_LINE);
  if (worthReadingAsWord(text.text, text.confidence, box.width(), box.height())) {
    LineText word = readLine(engine, line, tesseract::PSM_SINGLE_WORD);
    if (word.confidence > text.confidence) text = std::move(word);
  }
  LineText best = pickAmongSizes(engine, line, std::move(text));
  // A short item whose ink spans much less than its box (the initials in
  // an avatar whose ring a JPEG's blur ran into them) is read small at the
  // box's height: it is read at its own height too, and that reading stands
  // unless it finds nothing (bold initials blur when enlarged that much).
  const bool shortItem = box.width() < widestShortItem * box.height();
  const bool smallInk = shortItem && line.inkShare < smallInkShare;
  if (smallInk) {
    if (const LineImage enlarged = shrunk(line, std::min(1 / line.inkShare, maxInkEnlargement)); enlarged.pix) {
      LineText again = readLine(engine, enlarged, tesseract::PSM_SINGLE_LINE);
      if (holdsLetterOrDigit(again.text)) best = std::move(again);
    }
  }
  // A short item whose reading stays doubtful is read at twice the
  // reading height too ("Ws" for "W8", "QI" for "Q1" in small bold
  // labels): the surer reading stands, unless it lost a character of one
  // that was fairly sure already (the colon after a quoted key, "\"id\""
  // for "\"id\":").
  if (shortItem && holdsLetterOrDigit(best.text) && best.confidence <= sureLineConfidence) {
    if (const LineImage larger = shrunk(line, largerReading); larger.pix) {
      LineText enlarged = readLine(engine, larger, tesseract::PSM_SINGLE_LINE);
      if (holdsLetterOrDigit(enlarged.text) && enlarged.confidence > best.confidence &&
          (charactersIn(enlarged.text) >= charactersIn(best.text) || best.confidence < keptCharactersConfidence))
        best = std::move(enlarged);
    }
  }
  // A short item read as fewer characters than the runs of ink its columns
  // hold lost one of them ("7" for "17" in a calendar, nothing for a key's
  // lone letter): it is read at other sizes, and the first reading with a
  // character for each run stands. So does a sure reading of more: a
  // JPEG's blur runs the initials of a small avatar into one run.
  if (shortItem) {
    const int runs = inkRunsIn(line, box);
    for (std::size_t i = 0; i < std::size(recountShares) && charactersIn(best.text) < runs; ++i) {
      if (const LineImage other = shrunk(line, recountShares[i]); other.pix) {
        LineText again = readLine(engine, other, tesseract::PSM_SINGLE_LINE);
        const int characters = static_cast<int>(charactersIn(again.text));
        if (holdsLetterOrDigit(again.text) &&
            (characters == runs || (characters > runs && again.confidence > sureLineConfidence)))
          best = std::move(again);
      }
    }
  }
  // Text paler than the rest of its line at either end (a grey rank before
  // a headline, a green change after a price) is light grey once the line
  // is stretched, and the engine passes over it: the line is read again
  // darkened, and that reading stands when it adds words to the first.
  if (holdsLetterOrDigit(best.text) && paleInkBeyond(line, box, best)) {
    if (const LineImage dark = darkened(line); dark.pix) {
      LineText again = readLine(engine, dark, tesseract::PSM_SINGLE_LINE);
      if (extends(again.text, best.text)) best = std::move(again);
    }
  }
  // A letter with a mark above it may be one the English model has no
  // letter for ("Apres" for "Après"): the line is read by the Latin
  // script's model too, and its accents stand where it agrees on the rest.
  if (best.marksAbove && holdsLetterOrDigit(best.text))
    if (tesseract::TessBaseAPI* latin = accents(); latin != nullptr)
      best.text = withAccents(best.text, readLine(*latin, line, tesseract::PSM_SINGLE_LINE).text);
  // Its size is that of its own ink, not of the ring around it.
  if (smallInk) best.inkHeight = static_cast<int>(std::lround(line.inkShare * box.height()));
  return best;
}

// Read among the others, an item's reading stands when the engine is this
// sure of each of its words, and surer than it was of the item alone.
constexpr int sureInRowConfidence = 90;

// The items of `row` read again side by side in one image: the engine
// misreads a short item alone ("re" for "11°", "g°" for "8°") that it
// reads surely among others of its kind. An item whose reading there is
// sure, and surer than its own, takes it.
void readAmongRow(tesseract::TessBaseAPI& engine, Pix* gray, const std::vector<PixelBox>& lines,
                  const std::vector<std::size_t>& row, std::vector<LineText>& texts) {
  // A row read surely item by item is left as it is.
  if (std::all_of(row.begin(), row.end(), [&](std::size_t i) { return texts[i].confidence >= sureInRowConfidence; }))
    return;
  std::vector<LineImage> items;
  l_int32 width = 0, height = 0;
  for (const std::size_t i : row) {
    items.push_back(prepareLine(gray, lines[i]));
    if (!items.back().pix) return;
    width += pixGetWidth(items.back().pix.get());
    height = std::max(height, pixGetHeight(items.back().pix.get()));
  }
  PixPtr side(pixCreate(width, height, 8));
  if (!side) return;
  pixSetAll(side.get());
  std::vector<int> starts;
  int x = 0;
  for (const LineImage& item : items) {
    const l_int32 w = pixGetWidth(item.pix.get()), h = pixGetHeight(item.pix.get());
    starts.push_back(x);
    pixRasterop(side.get(), x, (height - h) / 2, w, h, PIX_SRC, item.pix.get(), 0, 0);
    x += w;
  }
  starts.push_back(x);
  const LineImage together{std::move(side), items.front().textHeight, 1, 0, 1, 0};
  std::vector<ReadWord> words;
  LineInk ink;
  readLine(engine, together, tesseract::PSM_SINGLE_LINE, &words, false, &ink);
  for (std::size_t k = 0; k < row.size(); ++k) {
    // The characters read within the item's own columns, with the rules
    // of any line applied to them.
    std::vector<ReadWord> own;
    int confidence = 100;
    for (const ReadWord& word : words) {
      ReadWord part{{}, word.confidence};
      for (const ReadSymbol& symbol : word.symbols) {
        const int middle = (symbol.left + symbol.right) / 2;
        if (middle >= starts[k] && middle < starts[k + 1]) part.symbols.push_back(symbol);
      }
      if (part.symbols.empty()) continue;
      own.push_back(std::move(part));
      confidence = std::min(confidence, word.confidence);
    }
    if (own.empty()) continue;
    const std::string text = lineTextOf(own, ink);
    LineText& alone = texts[row[k]];
    // The accents the Latin script's model gave an item alone are not
    // read again.
    if (!alone.marksAbove && holdsLetterOrDigit(text) && confidence >= sureInRowConfidence &&
        confidence > alone.confidence && mendsCharacters(alone.text, text)) {
      alone.text = text;
      alone.confidence = confidence;
    }
  }
}

// The lines longest first, as the engine reads them: scaled to one height,
// a line costs about as much as it is wide for its height.
std::vector<std::size_t> readingOrder(const std::vector<PixelBox>& lines) {
  std::vector<double> cost(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    cost[i] = double(std::max(lines[i].width(), 1)) / std::max(lines[i].height(), 1);
  std::vector<std::size_t> order(lines.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cost[a] > cost[b]; });
  return order;
}

}  // namespace

unsigned engineCount() {
  // The cores this process may run on, which a container or `taskset` may
  // hold to fewer than the machine has: more engines than cores only wait
  // for each other.
  unsigned cores = std::thread::hardware_concurrency();
  if (cpu_set_t allowed; sched_getaffinity(0, sizeof allowed, &allowed) == 0)
    cores = static_cast<unsigned>(CPU_COUNT(&allowed));
  return std::clamp(cores, 1u, 4u);
}

LineReaders::LineReaders(unsigned count) : jobFuture_(job_.get_future().share()) {
  for (unsigned i = 0; i < std::max(count, 1u); ++i) {
    std::promise<bool> loaded;
    std::future<bool> ready = loaded.get_future();
    try {
      threads_.emplace_back(&LineReaders::work, this, jobFuture_, std::move(loaded));
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the engines started will do
    }
    loaded_.push_back(std::move(ready));
  }
}

LineReaders::~LineReaders() {
  // Never read: the engines are told there is nothing to do.
  try {
    job_.set_value(nullptr);
  } catch (const std::future_error&) {
  }
  for (std::thread& thread : threads_) thread.join();
}

void LineReaders::work(std::shared_future<const Job*> job, std::promise<bool> loaded) {
  keepEngineOnThisThread();
  // Nothing thrown here may end the process: an engine that fails to load
  // or runs out of memory leaves its lines to the others, or unread.
  std::unique_ptr<tesseract::TessBaseAPI> engine;
  try {
    engine = std::make_unique<tesseract::TessBaseAPI>();
    if (!startEngine(*engine)) engine.reset();
  } catch (...) {
    engine.reset();
  }
  loaded.set_value(engine != nullptr);
  const Job* work = job.get();
  if (!engine || !work) return;
  std::unique_ptr<tesseract::TessBaseAPI> latin;
  bool latinTried = false;
  const AccentReader accents = [&]() -> tesseract::TessBaseAPI* {
    if (!latinTried) {
      latinTried = true;
      try {
        if (const std::string directory = latinModelDirectory(); !directory.empty()) {
          latin = std::make_unique<tesseract::TessBaseAPI>();
          if (!startEngine(*latin, "Latin", directory.c_str())) latin.reset();
        }
      } catch (...) {
        latin.reset();  // the lines keep their English readings
      }
    }
    return latin.get();
  };
  for (std::size_t taken; (taken = work->next.fetch_add(1)) < work->order.size();) {
    const std::size_t i = work->order[taken];
    try {
      (*work->texts)[i] = readItem(*engine, accents, work->gray, (*work->lines)[i]);
    } catch (...) {
      (*work->texts)[i] = {};
    }
    work->done.fetch_add(1);
    work->done.notify_all();
  }
  // Every line read, the rows of short items are read again.
  for (std::size_t seen; (seen = work->done.load()) < work->order.size();) work->done.wait(seen);
  for (std::size_t r; (r = work->nextRow.fetch_add(1)) < work->rows.size();) {
    try {
      readAmongRow(*engine, work->gray, *work->lines, work->rows[r], *work->texts);
    } catch (...) {
      // the items keep their own readings
    }
  }
}
std::optional<std::vector<LineText>> LineReaders::read(Pix* gray, const std::vector<PixelBox>& lines) {
  std::vector<LineText> texts(lines.size());
  Job job{gray, &lines, &texts, readingOrder(lines), {}, rowsOfShortItems(lines)};
  job_.set_value(&job);
  if (threads_.empty()) {
    // No thread could be started: one engine reads on this one.
    std::promise<bool> loaded;
    loaded_.push_back(loaded.get_future());
    work(jobFuture_, std::move(loaded));
  }
  bool anyLoaded = false;
  for (std::future<bool>& loaded : loaded_) anyLoaded = loaded.get() || anyLoaded;
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  if (!anyLoaded) return std::nullopt;
  return texts;
}

}  // namespace kavrel::ocr
