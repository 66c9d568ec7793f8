// The rules that turn what the engine read on a line into its text: icons at
// the ends, word spaces in small text, short items worth a second reading,
// monospaced columns, grey levels and the line's box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "close_items.h"
#include "line_box.h"
#include "line_levels.h"
#include "line_words.h"
#include "monospace_rows.h"

namespace kavrel::ocr {
namespace {

// A word of one-wide characters placed from `left`, each `pitch` apart.
ReadWord word(const std::string& text, int left, int pitch = 20, int confidence = 95) {
  ReadWord w{{}, confidence};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int x = left + static_cast<int>(i) * pitch;
    w.symbols.push_back({std::string(1, text[i]), x, x + pitch - 4});
  }
  return w;
}

// What a line shows where `words` were read: ink in the columns of each
// character and nowhere else, across `width` columns, its text
// `textHeight` high, and the baseline and x-height the engine found (none
// when zero).
LineInk inkUnder(const std::vector<ReadWord>& words, int textHeight, int width, double baseline = 0,
                 double xHeight = 0) {
  LineInk ink{textHeight, std::vector<bool>(width, false)};
  ink.baseline = baseline;
  ink.xHeight = xHeight;
  for (const ReadWord& w : words)
    for (const ReadSymbol& s : w.symbols)
      for (int x = s.left; x < s.right; ++x) ink.columns[x] = true;
  return ink;
}

ReadWord symbol(const std::string& utf8, int left, int right, int confidence) {
  return {{{utf8, left, right}}, confidence};
}

TEST(LineWords, LeavesOutIconsSetApartAtEitherEnd) {
  const LineInk ink{40, std::vector<bool>(400, true)};
  // Words of a proportional font: characters of many widths.
  const ReadWord great{{{"g", 0, 8}, {"r", 9, 14}, {"e", 15, 23}, {"a", 24, 32}, {"t", 33, 37}, {".", 38, 40}}, 95};
  const ReadWord bar = symbol("|", 50, 52, 90);
  const ReadWord would{{{"w", 62, 74}, {"o", 75, 83}, {"u", 84, 92}, {"l", 93, 95}, {"d", 96, 104}}, 95};
  const ReadWord About{{{"A", 62, 72}, {"b", 73, 81}, {"o", 82, 90}, {"u", 91, 99}, {"t", 100, 104}}, 95};
  const struct {
    const char* what;
    std::vector<ReadWord> words;
    std::string text;
  } cases[] = {
      {"a circle read as @ before a menu entry", {symbol("@", 0, 20, 90), word("General", 40)}, "General"},
      {"a square read as a doubtful word", {word("Mi", 0, 10, 8), word("Appearance", 44)}, "Appearance"},
      {"a chevron after the entry", {word("Export", 0), symbol("\xE2\x96\xB8", 150, 160, 80)}, "Export"},
      {"a bullet too close to be apart", {symbol("\xE2\x80\xA2", 0, 10, 90), word("Item", 14)}, "\xE2\x80\xA2 Item"},
      {"a comment sign is text", {symbol("#", 0, 20, 90), word("plain", 40)}, "# plain"},
      {"a currency sign is text", {symbol("\xE2\x82\xAC", 0, 20, 90), word("12", 40)}, "\xE2\x82\xAC 12"},
      {"a lone symbol is the line", {symbol("@", 0, 20, 90)}, "@"},
      {"a bar before a lowercase word is an I", {great, bar, would}, "great. I would"},
      {"a bar before a capital stays", {great, bar, About}, "great. | About"},
      {"a lone letter whose capital has its shape is the capital", {symbol("c", 0, 16, 70)}, "C"},
      {"a lone letter whose capital differs only in size", {symbol("p", 0, 16, 70)}, "P"},
      {"a lone letter of its own shape stays", {symbol("b", 0, 16, 70)}, "b"},
      {"a lone x closes a tab", {symbol("x", 0, 16, 70)}, "x"},
      {"a short lone word of such letters is in capitals",
       {ReadWord{{{"c", 0, 14, 4, 20}, {"c", 16, 30, 4, 20}}, 80}}, "CC"},
      {"unless their sizes differ", {ReadWord{{{"c", 0, 14, 0, 20}, {"c", 16, 30, 8, 20}}, 80}}, "cc"},
      {"or other letters stand among them", {ReadWord{{{"c", 0, 14, 4, 20}, {"a", 16, 30, 4, 20}}, 80}}, "ca"},
      {"or other words beside them",
       {ReadWord{{{"c", 0, 14, 4, 20}, {"c", 16, 30, 4, 20}}, 80}, word("list", 50)}, "cc list"},
      {"initials whose first capital was read lowercase",
       {ReadWord{{{"m", 0, 14, 4, 20}, {"K", 16, 30, 4, 20}}, 80}}, "MK"},
      {"a unit's prefix lower than the capital", {ReadWord{{{"m", 0, 14, 8, 20}, {"V", 16, 30, 4, 20}}, 80}}, "mV"},
      {"a tall prefix", {ReadWord{{{"k", 0, 14, 4, 20}, {"B", 16, 30, 4, 20}}, 80}}, "kB"},
      {"a letter among words stays", {symbol("x", 0, 16, 90), word("Close", 40)}, "x Close"},
      {"one glyph read in both cases, from one left edge", {ReadWord{{{"C", 20, 35}, {"c", 20, 49}}, 67}}, "C"},
      {"one glyph read in both cases, one box within the other", {ReadWord{{{"C", 20, 49}, {"c", 37, 49}}, 60}}, "C"},
      {"two letters side by side stay", {ReadWord{{{"C", 0, 10}, {"c", 11, 19}}, 90}, word("Bcc", 40)}, "Cc Bcc"},
      {"a bar in a monospaced line stays",
       {word("cat", 0, 12), word("notes.txt", 48, 12), symbol("|", 168, 172, 90), word("grep", 192, 12),
        word("todo", 252, 12)},
       "cat notes.txt | grep todo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lineTextOf(c.words, ink), c.text);
  }
}

TEST(LineWords, AChartLegendsSwatchIsNoTextOfItsSeries) {
  // A line 40 px high, x-height 20 px: a bar `height` px thick (inked in
  // `area` of its box) read as `read`, 24 px before a series' name.
  const auto line = [](const std::vector<std::string>& read, int height, long area, int gap = 24) {
    ReadWord bar{{}, 80};
    for (std::size_t i = 0; i < read.size(); ++i)
      bar.symbols.push_back({read[i], static_cast<int>(i) * 16, static_cast<int>(i) * 16 + 14, 20, 20 + height});
    bar.symbols.front().inkLeft = 0, bar.symbols.front().inkWidth = 14, bar.symbols.front().inkHeight = height;
    bar.symbols.front().inkArea = area;
    const std::vector<ReadWord> words{bar, word("worker", bar.right() + gap, 16)};
    return lineTextOf(words, inkUnder(words, 40, 400, 40, 20));
  };
  EXPECT_EQ(line({"=", "="}, 10, 140), "worker");
  EXPECT_EQ(line({"-"}, 9, 126), "worker");
  // A dash as thick as a bold one's stroke, an equals sign with a blank
  // between its bars, and a bar right against the word are text.
  EXPECT_EQ(line({"-"}, 4, 56), "- worker");
  EXPECT_EQ(line({"="}, 10, 84), "= worker");
  EXPECT_EQ(line({"-"}, 9, 126, 4), "- worker");
}

TEST(LineWords, AFigureShapedAsAZeroIsOneInAMonospacedLineOrALineNumber) {
  const LineInk ink{20, std::vector<bool>(400, true)};
  // "2824-83-02": the engine's reading of a code font's dotted zeros.
  ReadWord date = word("2824-83-02", 0);
  for (const std::size_t k : {1, 5, 8}) date.symbols[k].zeroShaped = true;
  EXPECT_EQ(lineTextOf({date}, ink), "2024-03-02");
  // An eight of a proportional font with no waist to show is left alone.
  ReadWord total{{{"1", 0, 6}, {"2", 8, 18}, {"8", 20, 30}, {".", 32, 34}, {"5", 36, 46}}, 90};
  total.symbols[2].zeroShaped = true;
  EXPECT_EQ(lineTextOf({total}, ink), "128.5");
  // A line number shows too few characters to tell its pitch: its zero is
  // told by the dot standing apart in its counter.
  ReadWord lineNumber{{{"1", 0, 8}, {"6", 10, 18}}, 70};
  lineNumber.symbols[1].zeroShaped = true;
  EXPECT_EQ(lineTextOf({lineNumber}, ink), "16");
  lineNumber.symbols[1].counterMarked = true;
  EXPECT_EQ(lineTextOf({lineNumber}, ink), "10");
  // Beside letters, a proportional line's figure stays what it was read as.
  ReadWord size = word("28px", 0);
  size.symbols[1].zeroShaped = size.symbols[1].counterMarked = true;
  EXPECT_EQ(lineTextOf({size}, ink), "28px");
  // A dotted zero read as an "@" is one within a hash of a monospaced log;
  // an address's "@", as round, stands among letters of every kind.
  ReadWord hash = word("71f@c3e", 40);
  hash.symbols[3].zeroShaped = true;
  EXPECT_EQ(lineTextOf({word("*", 0), hash, word("Fix", 200)}, ink), "* 71f0c3e Fix");
  ReadWord address = word("mara@atlas", 0);
  address.symbols[4].zeroShaped = true;
  EXPECT_EQ(lineTextOf({address}, ink), "mara@atlas");
  // Before a decimal point, a dotted zero read as an "@" is one; a
  // proportional "8" there may show no waist, and stays.
  ReadWord version = word("v@.9.1", 0, 14);
  version.symbols[1].zeroShaped = true;
  EXPECT_EQ(lineTextOf({version}, ink), "v0.9.1");
  ReadWord volume = word("28.4B", 0, 14);
  volume.symbols[1].zeroShaped = true;
  EXPECT_EQ(lineTextOf({volume}, ink), "28.4B");
  // Between punctuation in code, as an argument; a diff's hunk marks and a
  // decorator's "@" stay.
  ReadWord argument = word("uniform(@,", 0);
  argument.symbols[8].zeroShaped = true;
  EXPECT_EQ(lineTextOf({argument}, ink), "uniform(0,");
  ReadWord hunk = word("@@", 0);
  hunk.symbols[0].zeroShaped = hunk.symbols[1].zeroShaped = true;
  EXPECT_EQ(lineTextOf({hunk, word("-41,12", 60), word("+41,17", 200), word("@@", 340)}, ink), "@@ -41,12 +41,17 @@");
  ReadWord hexAddress = word("add@beef", 0);
  hexAddress.symbols[3].zeroShaped = true;
  EXPECT_EQ(lineTextOf({hexAddress}, ink), "add@beef");  // no figure: a word
  // A dotted zero read as a copyright sign ("0 disk" of a listing), its dot
  // apart in its counter; a copyright sign is as wide as high, and no zero.
  ReadWord zero{{{"\u00A9", 0, 16}}, 80};
  zero.symbols[0].zeroShaped = zero.symbols[0].counterMarked = true;
  EXPECT_EQ(lineTextOf({zero, word("disk", 40)}, ink), "0 disk");
  ReadWord sign{{{"\u00A9", 0, 20}}, 80};
  sign.symbols[0].counterMarked = true;
  EXPECT_EQ(lineTextOf({sign, word("2024", 26)}, ink), "\u00A9 2024");
  // A dotted zero read as a capital O in code, its dot apart in its
  // counter; an O of a proportional word whose neighbour's edge fell
  // within its box stays a letter.
  ReadWord device = word("nvmeOn1p1", 0);
  device.symbols[4].zeroShaped = device.symbols[4].counterMarked = true;
  EXPECT_EQ(lineTextOf({device}, ink), "nvme0n1p1");
  // A code font's capital O is shaped as a zero too, with a blank counter.
  ReadWord constant = word("ORDER_BY_ID", 0);
  constant.symbols[0].zeroShaped = true;
  EXPECT_EQ(lineTextOf({constant}, ink), "ORDER_BY_ID");
  ReadWord wood{{{"W", 0, 14}, {"O", 15, 27}, {"O", 28, 40}, {"D", 41, 52}}, 90};
  wood.symbols[1].zeroShaped = wood.symbols[1].counterMarked = true;
  EXPECT_EQ(lineTextOf({wood}, ink), "WOOD");
}

TEST(LineWords, AFiveNoHigherThanAnXHeightAfterANumberIsTheUnitOfSeconds) {
  const LineInk ink{20, std::vector<bool>(400, true)};
  // Figures 14 px high from row 10; the unit 10 px high on their baseline.
  const auto figure = [](const std::string& t, int left, int top = 10) { return ReadSymbol{t, left, left + 8, top, 24}; };
  const ReadWord time{{figure("1", 0), figure(".", 10, 21), figure("0", 14), figure("2", 24)}, 90};
  EXPECT_EQ(lineTextOf({time, ReadWord{{figure("5", 44, 14)}, 90}}, ink), "1.02 s");
  EXPECT_EQ(lineTextOf({time, ReadWord{{figure("5", 44)}, 90}}, ink), "1.02 5");
  // Run on into the number's word, a space's width after its figures.
  LineInk spaced{20, std::vector<bool>(400, true)};
  for (int x = 28; x < 40; ++x) spaced.columns[x] = false;
  const ReadWord runOn{{figure("-", 0, 17), figure("5", 10), figure("2", 20), figure("5", 40, 14)}, 90};
  EXPECT_EQ(lineTextOf({runOn}, spaced), "-52 s");
}

TEST(LineWords, AOneReadAsAnIRunOnIntoTheNextWordIsAFigure) {
  // "41 ms" read as "4ims": figures 14 px high, the "1" with no dot apart
  // from its stem, a blank of 8 px before the "m".
  const auto read = [](bool dotted) {
    ReadWord w{{{"4", 0, 8, 10, 24}, {"i", 10, 14, 10, 24}, {"m", 22, 34, 14, 24}, {"s", 36, 42, 14, 24}}, 55};
    w.symbols[1].inkLeft = 10, w.symbols[1].inkWidth = 4, w.symbols[1].inkHeight = 14;
    w.symbols[1].inkParted = dotted;
    return w;
  };
  LineInk ink{20, std::vector<bool>(60, true)};
  for (int x = 14; x < 22; ++x) ink.columns[x] = false;
  EXPECT_EQ(lineTextOf({read(false)}, ink), "41 ms");
  // An "i" whose dot stands apart is a letter.
  EXPECT_EQ(lineTextOf({read(true)}, ink), "4ims");
}

TEST(LineWords, HyphensSideBySideAreToldByTheirShape) {
  // Bars 14 px wide, 5 px high, at a step of 27 px, on a line whose text
  // would be 40 px high.
  const auto bars = [](const std::vector<int>& lefts, int height = 5, int top = 34) {
    std::vector<ColumnRun> runs;
    for (const int left : lefts) runs.push_back({left, top, left + 14, top + height, 14L * height - 4});
    return runs;
  };
  EXPECT_EQ(hyphenRunText(bars({20, 47, 74, 101}), 40), "----");
  EXPECT_EQ(hyphenRunText(bars({20, 47, 74, 101, 128, 155, 209, 236, 263, 290}), 40), "------ ----");
  // Bars at no one step, one bar alone, bars as high as letters, or not
  // level, are no row of hyphens.
  EXPECT_EQ(hyphenRunText(bars({20, 47, 90, 101}), 40), "");
  EXPECT_EQ(hyphenRunText(bars({20}), 40), "");
  EXPECT_EQ(hyphenRunText(bars({20, 47, 74}, 16), 40), "");
  std::vector<ColumnRun> uneven = bars({20, 47, 74});
  uneven[1].top += 6, uneven[1].bottom += 6;
  EXPECT_EQ(hyphenRunText(uneven, 40), "");
}

TEST(LineWords, WordsOfAMonospacedLineInNeighbouringCellsAreOne) {
  const LineInk ink{20, std::vector<bool>(400, true)};
  // The engine parted a word of code after its full stop.
  EXPECT_EQ(lineTextOf({word("x", 0, 10), word("=", 20, 10), word("re.", 40, 10), word("compile(r)", 70, 10)}, ink),
            "x = re.compile(r)");
  // A box wider than a cell is no character's own: the "y" took in the
  // space after it, and the plus sign stands two cells on.
  ReadWord delay = word("sleep(delay", 0, 10);
  delay.symbols.back().right = 146;
  EXPECT_EQ(lineTextOf({delay, word("+", 130, 10), word("jitter)", 150, 10)}, ink), "sleep(delay + jitter)");
  // Figures stand at an even step in a proportional font too; its word
  // spaces, narrower than a cell, keep its words apart.
  const std::vector<ReadWord> date{word("19", 0, 10), word("Mar", 27, 10), word("2024,", 62, 10), word("13:05", 113, 10)};
  ASSERT_GT(characterPitch(date, 8), 0);
  EXPECT_EQ(lineTextOf(date, ink), "19 Mar 2024, 13:05");
}

TEST(LineWords, QuotesOfAMonospacedLineAreStraight) {
  const LineInk ink{20, std::vector<bool>(400, true)};
  // One straight quote read twice, as a quote and an opening one, and a
  // closing one.
  const ReadWord main{{{"'", 70, 73}, {"\u2018", 72, 77}, {"m", 80, 86}, {"a", 90, 96}, {"i", 100, 106}, {"n", 110, 116},
                       {"\u2019", 120, 126}, {"\u201D", 130, 136}}, 90};
  EXPECT_EQ(lineTextOf({word("branch", 0, 10), main}, ink), "branch 'main'\"");
  // A proportional font's quotes may be meant as printed.
  const ReadWord quoted{{{"\u2018", 0, 4}, {"H", 6, 18}, {"i", 20, 23}, {"\u2019", 25, 29}}, 90};
  EXPECT_EQ(lineTextOf({quoted}, ink), "\u2018Hi\u2019");
  // The colon after a quoted key, read as a word of its own, follows the
  // closing quote; a colon after a word keeps the space it was read with.
  const ReadWord key{{{"\u201C", 0, 8}, {"i", 12, 18}, {"d", 22, 28}, {"\u201D", 32, 40}}, 90};
  const ReadWord colon{{{":", 46, 50}}, 90};
  EXPECT_EQ(lineTextOf({key, colon, word("\"ord\",", 70, 10)}, ink), "\"id\": \"ord\",");
  EXPECT_EQ(lineTextOf({word("Modifier", 0, 10), ReadWord{{{":", 90, 94}}, 90}}, ink), "Modifier :");
}

// A word of a proportional font placed from `left`: its characters of
// uneven widths.
ReadWord proportionalWord(const std::string& text, int left) {
  static const int widths[] = {12, 7, 15, 9, 5};
  ReadWord w{{}, 95};
  int x = left;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int width = widths[i % 5];
    w.symbols.push_back({std::string(1, text[i]), x, x + width});
    x += width + 2;
  }
  return w;
}

TEST(LineWords, ThreeFullStopsEndingAWordOfAProportionalLineAreAnEllipsis) {
  const LineInk ink{20, std::vector<bool>(600, true)};
  const auto line = [&](const std::vector<std::string>& texts) {
    std::vector<ReadWord> words;
    int left = 0;
    for (const std::string& t : texts) {
      words.push_back(proportionalWord(t, left));
      left = words.back().right() + 12;
    }
    return lineTextOf(words, ink);
  };
  const struct {
    std::vector<std::string> words;
    const char* text;
  } cases[] = {
      {{"Save", "As..."}, "Save As\u2026"},
      {{"Search...", "Ctrl+K"}, "Search\u2026 Ctrl+K"},
      {{"Modifi\xC3\xA9..."}, "Modifi\xC3\xA9\u2026"},
      // A spaced run of pages, four stops and stops within a word stay.
      {{"1", "2", "...", "36"}, "1 2 ... 36"},
      {{"Wait...."}, "Wait...."},
      {{"main...origin"}, "main...origin"},
  };
  for (const auto& c : cases) EXPECT_EQ(line(c.words), c.text) << c.text;
  // A terminal prints full stops.
  EXPECT_EQ(lineTextOf({word("Compiling", 0, 10), word("kavrel...", 100, 10)}, ink), "Compiling kavrel...");
}

TEST(LineWords, ACapitalIBeginningAShortWordWithinASentenceIsLowercase) {
  const LineInk ink{20, std::vector<bool>(600, true)};
  // Words of a proportional font, each letter as wide as it is read.
  const auto line = [](const std::vector<std::string>& texts) {
    std::vector<ReadWord> words;
    int x = 0;
    for (const std::string& text : texts) {
      ReadWord w{{}, 90};
      for (const char c : text) {
        const int width = c == 'I' || c == 'i' || c == 'l' || c == 't' || c == '.' ? 4 : 10;
        w.symbols.push_back({std::string(1, c), x, x + width});
        x += width + 2;
      }
      words.push_back(std::move(w));
      x += 8;
    }
    return words;
  };
  const struct {
    std::vector<std::string> read;
    const char* text;
  } cases[] = {
      {{"lamp", "Is", "built"}, "lamp is built"},
      {{"Send", "It", "back"}, "Send it back"},
      {{"for", "Its", "size"}, "for its size"},
      {{"fix", "It"}, "fix it"},
      // A sentence begins with it, or a title capitalises it.
      {{"Is", "it", "done"}, "Is it done"},
      {{"done.", "It", "works"}, "done. It works"},
      {{"Sign", "In"}, "Sign In"},
      {{"Log", "In", "Now"}, "Log In Now"},
      // Other words keep their capital.
      {{"with", "Ian", "now"}, "with Ian now"},
  };
  for (const auto& c : cases) EXPECT_EQ(lineTextOf(line(c.read), ink), c.text) << c.text;
}

TEST(LineWords, AQuestionMarkSetHighAfterAFigureIsADegreeSign) {
  const LineInk ink{28, std::vector<bool>(400, true)};
  // A "7" from row 19 to row 47, and a mark after it whose ink spans rows
  // 19 to 33, or reaches its foot as a question mark's dot does.
  const auto read = [](int inkBottom, const std::string& after) {
    ReadWord w{{{"7", 0, 20, 19, 47}, {"?", 22, 34, 19, 47}}, 84};
    w.symbols[1].inkTop = 19, w.symbols[1].inkHeight = inkBottom - 19, w.symbols[1].inkWidth = 12;
    if (!after.empty()) w.symbols.push_back({after, 36, 50, 19, 47});
    return w;
  };
  const struct {
    const char* what;
    ReadWord word;
    const char* text;
  } cases[] = {
      {"a temperature", read(33, ""), "7\u00B0"},
      {"before its scale", read(33, "C"), "7\u00B0C"},
      {"a question mark", read(47, ""), "7?"},
      {"before a word", read(33, "x"), "7?x"},
  };
  for (const auto& c : cases) EXPECT_EQ(lineTextOf({c.word}, ink), c.text) << c.what;
  // After a letter, however high.
  ReadWord after{{{"a", 0, 20, 27, 47}, {"?", 22, 34, 19, 47}}, 84};
  after.symbols[1].inkTop = 19, after.symbols[1].inkHeight = 14, after.symbols[1].inkWidth = 12;
  EXPECT_EQ(lineTextOf({after}, ink), "a?");
}

TEST(LineWords, ANarrowOAloneAmongFiguresOrBeforeAUnitIsAZero) {
  const LineInk ink{20, std::vector<bool>(400, true)};
  // Words of a proportional font; the O's ink as narrow as a zero's (7 px,
  // as wide as a figure's), a little wider (9 px, still taller than wide)
  // or round.
  const auto read = [](const std::string& text, int left, int oWidth = 7) {
    ReadWord w{{}, 90};
    for (const char c : text) {
      const int width = c == 'O' ? 12 : c == '1' || c == 'h' ? 6 : 9;
      ReadSymbol s{std::string(1, c), left, left + width};
      if (c == 'O') s.inkWidth = oWidth, s.inkHeight = 12;
      if (c >= '0' && c <= '9') s.inkWidth = width - 2, s.inkHeight = 12;
      w.symbols.push_back(s);
      left += width + 2;
    }
    return w;
  };
  const struct {
    const char* what;
    std::vector<ReadWord> words;
    const char* text;
  } cases[] = {
      {"a unit of time after a number", {read("81d", 0), read("Oh", 60)}, "81d 0h"},
      {"a unit of size", {read("OB", 0)}, "0B"},
      {"among figures", {read("1O4", 0)}, "104"},
      {"alone", {read("Swap", 0), read("O", 60), read("bytes", 90)}, "Swap 0 bytes"},
      {"a round O", {read("OB", 0, 12)}, "OB"},
      {"a gate's code", {read("B", 0), read("BO7", 40), read("DO2", 80)}, "B B07 D02"},
      {"a zero before the figures of a code", {read("AO12", 0)}, "A012"},
      {"an O wider than the figures", {read("CO2", 0, 9)}, "CO2"},
      {"an O among lowercase letters", {read("XO2a", 0)}, "XO2a"},
      {"a zero degrees read as a small o", {ReadWord{{{"o", 0, 9}, {"\u00B0", 10, 15}}, 90}}, "0\u00B0"},
      {"after a minus sign", {ReadWord{{{"-", 0, 5}, {"O", 6, 18}, {"\u00B0", 19, 24}}, 90}}, "-0\u00B0"},
      {"a word before a degree sign", {ReadWord{{{"n", 0, 9}, {"o", 10, 19}, {"\u00B0", 20, 25}}, 90}}, "no\u00B0"},
      {"the word Oh", {read("Oh", 0), read("no", 40)}, "Oh no"},
      {"a word after a number", {read("81d", 0), read("On", 60)}, "81d On"},
      {"a narrow O of a word", {read("Office", 0)}, "Office"},
      {"a narrow O within a word", {read("FOB", 0)}, "FOB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lineTextOf(c.words, ink), c.text);
  }
  // A word space after it, as after any figure before a unit.
  ReadWord spaced{{{"O", 0, 12}, {"m", 22, 34}, {"s", 36, 44}}, 90};
  spaced.symbols[0].inkWidth = 7, spaced.symbols[0].inkHeight = 12;
  EXPECT_EQ(lineTextOf({spaced}, inkUnder({spaced}, 20, 100)), "0 ms");
}

TEST(LineWords, AStrokeReadAsALetterAmongFiguresIsAOne) {
  const LineInk ink{20, std::vector<bool>(400, true)};
  const struct {
    const char* read;
    const char* text;
  } cases[] = {
      {"i5", "15"},        // a grey line number beside code, blurred
      {"3l", "31"},        //
      {"l,2I0", "1,210"},  // a count
      {"il", "il"},        // no figure: letters stay
      {"i5px", "i5px"},    // beside other letters too
      {"v1.2", "v1.2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    EXPECT_EQ(lineTextOf({word(c.read, 0)}, ink), c.text);
  }
}

TEST(LineWords, AFourShorterThanTheFigureAfterItIsAPlusBeforeAChange) {
  const LineInk ink{20, std::vector<bool>(400, true)};
  // Figures 20 px high from row 10; the first mark's ink at `inkTop`,
  // `inkHeight` high.
  const auto number = [](const std::string& text, int inkTop, int inkHeight) {
    ReadWord w = word(text, 0, 12);
    for (ReadSymbol& s : w.symbols) s.top = 10, s.bottom = 30;
    w.symbols[0].inkTop = inkTop, w.symbols[0].inkHeight = inkHeight;
    return w;
  };
  const struct {
    const char* what;
    ReadWord read;
    const char* text;
  } cases[] = {
      {"a plus, clear of the figures' top and foot", number("43.1%", 14, 12), "+3.1%"},
      {"a four as high as the figures", number("43.1%", 10, 20), "43.1%"},
      {"a line number, no change", number("49", 14, 12), "49"},
      {"after a bracket", number("(42.46%)", 10, 20), "(42.46%)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lineTextOf({c.read}, ink), c.text);
  }
  ReadWord bracketed = number("(42.46%)", 10, 20);
  bracketed.symbols[1].inkTop = 14, bracketed.symbols[1].inkHeight = 12;
  EXPECT_EQ(lineTextOf({bracketed}, ink), "(+2.46%)");
}

TEST(LineWords, AnLWithASerifAtopItsStemIsALowercaseEllInAMonospacedLine) {
  const LineInk ink{20, std::vector<bool>(400, true)};
  ReadWord relay = word("reLay-84b6c5d7f", 0);
  relay.symbols[2].serifAtTop = true;
  EXPECT_EQ(lineTextOf({relay}, ink), "relay-84b6c5d7f");
  // In a proportional font, a capital's serif is its own.
  ReadWord london{{{"L", 0, 10}, {"o", 11, 19}, {"n", 20, 28}, {"d", 29, 37}, {"o", 38, 46}, {"n", 47, 55}}, 90};
  london.symbols[0].serifAtTop = true;
  EXPECT_EQ(lineTextOf({london}, ink), "London");
}

TEST(LineWords, ABarInAWordOfCapitalsIsAnI) {
  const LineInk ink{20, std::vector<bool>(400, true)};
  // Proportional characters: "UI" and "All" share their bars.
  const ReadWord Ul{{{"U", 0, 10}, {"l", 12, 14}}, 90};
  const ReadWord APl{{{"A", 0, 10}, {"P", 11, 19}, {"l", 21, 23}}, 90};
  const ReadWord All{{{"A", 0, 10}, {"l", 12, 14}, {"l", 16, 18}}, 90};
  const ReadWord Bold{{{"B", 0, 9}, {"o", 10, 18}, {"l", 19, 21}, {"d", 22, 30}}, 90};
  const ReadWord l10n{{{"l", 0, 2}, {"1", 4, 10}, {"0", 11, 19}, {"n", 20, 28}}, 90};
  const struct {
    std::vector<ReadWord> words;
    std::string text;
  } cases[] = {
      {{Ul}, "UI"}, {{APl}, "API"}, {{All}, "All"}, {{Bold}, "Bold"}, {{l10n}, "l10n"},
  };
  for (const auto& c : cases) EXPECT_EQ(lineTextOf(c.words, ink), c.text);
}

// One word of characters at the given boxes.
ReadWord placed(std::vector<ReadSymbol> symbols) { return {std::move(symbols), 95}; }

TEST(LineWords, PutsBackWordSpacesBetweenNumbersAndWords) {
  // The engine read each of these as one word; the columns of the image
  // without ink tell whether a word space stands between two characters.
  // With a 40 px text height, 14 px of blank between a number and a word,
  // 16 px between two numbers (20 px beside a "1", narrow in its cell), or
  // 10 px around a dash, is a word space. Between letters the engine's word
  // is kept: monospaced fonts leave as much blank around an "i".
  const struct {
    const char* what;
    ReadWord read;
    std::string text;
  } cases[] = {
      {"1PM spaced", placed({{"1", 0, 12}, {"P", 34, 50}, {"M", 52, 70}}), "1 PM"},
      {"6kB tight", placed({{"6", 0, 14}, {"k", 18, 30}, {"B", 32, 46}}), "6kB"},
      {"9-10 spaced", placed({{"9", 0, 14}, {"-", 26, 34}, {"1", 46, 56}, {"0", 58, 72}}), "9 - 10"},
      {"9-10 tight", placed({{"9", 0, 14}, {"-", 17, 25}, {"1", 28, 38}, {"0", 40, 54}}), "9-10"},
      {"46 / 48 spaced", placed({{"4", 0, 12}, {"6", 14, 26}, {"/", 38, 46}, {"4", 58, 70}, {"8", 72, 84}}),
       "46 / 48"},
      {"12/03 tight", placed({{"1", 0, 12}, {"2", 14, 26}, {"/", 28, 36}, {"0", 38, 50}, {"3", 52, 64}}), "12/03"},
      {"letters apart", placed({{"f", 0, 10}, {"i", 30, 34}, {"l", 54, 58}}), "fil"},
      {"+1 2 spaced", placed({{"+", 0, 14}, {"1", 18, 26}, {"2", 48, 62}}), "+1 2"},
      {"112 tight", placed({{"1", 0, 8}, {"1", 18, 26}, {"2", 34, 48}}), "112"},
      {"3 2 spaced", placed({{"3", 0, 14}, {"2", 31, 45}}), "3 2"},
      {"32 tight", placed({{"3", 0, 14}, {"2", 18, 32}}), "32"},
      {"12, a one as far from a two", placed({{"1", 0, 8}, {"2", 25, 39}}), "12"},
      // Figures 30 px high: a "1" with a foot fills its cell, one without
      // stands 11 px from a letter it runs into.
      {"21 m, a footed one", placed({{"2", 0, 14, 0, 30}, {"1", 16, 30, 0, 30}, {"m", 43, 60, 8, 30}}), "21 m"},
      {"21m, a narrow one", placed({{"2", 0, 14, 0, 30}, {"1", 18, 26, 0, 30}, {"m", 37, 54, 8, 30}}), "21m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lineTextOf({c.read}, inkUnder({c.read}, 40, 100)), c.text);
  }
}

TEST(LineWords, AMiddleDotAndAHyphenAreToldByTheSizeOfTheirInk) {
  // A line with its baseline at row 40 and an x-height of 20 px. Letters
  // span rows 20 to 40; a mark's ink is its box, unless it took in more.
  const auto letters = [](const std::string& text, int left) {
    ReadWord w{{}, 95};
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int x = left + static_cast<int>(i) * 14;
      w.symbols.push_back({std::string(1, text[i]), x, x + 12, 20, 40});
    }
    return w;
  };
  const auto mark = [](const std::string& text, int left, int right, int top, int bottom) {
    ReadSymbol s{text, left, right, top, bottom};
    if (inkSizeTells(s)) s.inkLeft = left, s.inkTop = top, s.inkWidth = right - left, s.inkHeight = bottom - top;
    return s;
  };
  // A mark read as a tilde: where its ink begins at its left and right
  // ends, and how many pixels it fills.
  const auto tilde = [](int left, int right, int top, int bottom, int topAtLeft, int topAtRight, long area) {
    ReadSymbol s{"~", left, right, top, bottom};
    s.inkLeft = left, s.inkWidth = right - left, s.inkHeight = bottom - top, s.inkArea = area;
    s.inkTopAtLeft = topAtLeft, s.inkTopAtRight = topAtRight;
    return s;
  };
  const struct {
    const char* what;
    std::vector<ReadWord> read;
    std::string text;
  } cases[] = {
      {"a dot read as a hyphen", {letters("ab", 0), placed({mark("-", 40, 45, 26, 31)}), letters("cd", 60)}, "ab · cd"},
      {"a dot read as a colon", {letters("ab", 0), placed({mark(":", 40, 44, 27, 31)}), letters("cd", 60)}, "ab · cd"},
      {"a dot read as a guillemet", {letters("ab", 0), placed({mark("«", 40, 45, 26, 31)}), letters("cd", 60)}, "ab · cd"},
      {"a dot read as a plus", {letters("ab", 0), placed({mark("+", 40, 45, 26, 31)}), letters("cd", 60)}, "ab · cd"},
      {"a faint small dot, its ink wider than high",
       {letters("ab", 0), placed({mark("-", 40, 45, 27, 30)}), letters("cd", 60)}, "ab · cd"},
      {"a dot the engine ran into the word before it",
       {placed({mark("a", 0, 12, 20, 40), mark("b", 14, 26, 20, 40), mark(":", 36, 41, 26, 31)}), letters("cd", 52)},
       "ab · cd"},
      {"a hyphen", {letters("ab", 0), placed({mark("-", 38, 50, 28, 32)}), letters("cd", 60)}, "ab - cd"},
      {"a full stop", {letters("ab", 0), placed({mark(".", 28, 33, 35, 40)})}, "ab ."},
      {"a dot halfway up within a letter's box",
       {placed({mark("a", 0, 12, 20, 40), mark(".", 12, 15, 26, 31)})}, "a."},
      {"a hyphen read as an equals sign, its ink one bar",
       {placed({mark("a", 0, 12, 20, 40), mark("=", 14, 24, 28, 33), mark("1", 26, 38, 20, 40)})}, "a-1"},
      {"an en dash read as a hyphen, one bar an x-height long",
       {letters("ab", 0), placed({mark("-", 34, 54, 28, 32)}), letters("cd", 62)}, "ab \u2013 cd"},
      {"an en dash read as an em dash", {letters("ab", 0), placed({mark("\u2014", 34, 54, 28, 32)}), letters("cd", 62)},
       "ab \u2013 cd"},
      {"a short en dash set apart, read as a hyphen",
       {letters("ab", 0), placed({mark("-", 34, 51, 28, 32)}), letters("cd", 62)}, "ab \u2013 cd"},
      {"a short en dash between figures",
       {placed({mark("3", 0, 12, 12, 40), mark("-", 14, 31, 28, 32), mark("5", 33, 45, 12, 40)})}, "3\u20135"},
      {"as long a hyphen within a word",
       {placed({mark("a", 0, 12, 20, 40), mark("-", 14, 31, 28, 32), mark("b", 33, 45, 12, 40)})}, "a-b"},
      {"an equals sign, its two bars 10 px high",
       {placed({mark("a", 0, 12, 20, 40), mark("=", 14, 24, 25, 35), mark("1", 26, 38, 20, 40)})}, "a=1"},
      // Figures 28 px high: a minus sign's bar is over half as wide, a
      // hyphen's well under.
      {"a minus sign read as a hyphen, tight before a figure",
       {placed({mark("-", 0, 16, 28, 32), mark("1", 18, 30, 12, 40), mark("2", 32, 44, 12, 40)})}, "\u221212"},
      {"a minus sign read as an em dash before a currency sign",
       {placed({mark("\u2014", 0, 16, 28, 32), mark("\u20AC", 18, 32, 12, 40), mark("5", 34, 46, 12, 40)})},
       "\u2212\u20AC5"},
      {"a hyphen before a figure", {placed({mark("-", 0, 10, 28, 32), mark("1", 12, 24, 12, 40)})}, "-1"},
      {"a bold minus sign read as a tilde, a solid level bar",
       {placed({tilde(0, 16, 28, 32, 28, 28, 64), mark("2", 18, 30, 12, 40)})}, "\u22122"},
      {"a blurred tilde, its ends at two heights", {placed({tilde(0, 16, 27, 33, 31, 27, 90), mark("2", 18, 30, 12, 40)})},
       "~2"},
      {"a tilde whose wave leaves half its box blank",
       {placed({tilde(0, 16, 27, 33, 29, 29, 50), mark("2", 18, 30, 12, 40)})}, "~2"},
      {"a bar set a space before a figure",
       {letters("ab", 0), placed({mark("-", 34, 50, 28, 32), mark("9", 62, 74, 12, 40)})}, "ab - 9"},
      {"a bar before a letter", {placed({mark("-", 0, 16, 28, 32), mark("x", 18, 30, 20, 40)})}, "-x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lineTextOf(c.read, inkUnder(c.read, 30, 100, 40, 20)), c.text);
  }
  // The engine's box at times takes in half a dot: the dot is the run of
  // inked columns that holds it.
  const std::vector<ReadWord> halfDot{letters("ab", 0), placed({mark("-", 40, 43, 26, 31)}), letters("cd", 60)};
  LineInk wider = inkUnder(halfDot, 30, 100, 40, 20);
  wider.columns[43] = wider.columns[44] = true;
  EXPECT_EQ(lineTextOf(halfDot, wider), "ab · cd");
  // Or the edges of the letters beside it: its ink reaches from one to the
  // other, but the dot is the run of inked columns nearest its middle.
  ReadSymbol wide{"-", 34, 50, 26, 31};
  wide.inkLeft = 34, wide.inkTop = 26, wide.inkWidth = 16, wide.inkHeight = 5;
  const std::vector<ReadWord> edges{letters("ab", 0), placed({wide}), letters("cd", 50)};
  LineInk dot = inkUnder({letters("ab", 0), letters("cd", 50)}, 30, 100, 40, 20);
  for (const int x : {40, 41, 42, 43, 44}) dot.columns[x] = true;
  EXPECT_EQ(lineTextOf(edges, dot), "ab · cd");
  // A column or two of a noisy stroke is no dot.
  ReadSymbol speck{".", 34, 50, 28, 31};
  speck.inkLeft = 34, speck.inkTop = 28, speck.inkWidth = 16, speck.inkHeight = 3;
  LineInk thin = inkUnder({letters("ab", 0), letters("cd", 50)}, 30, 100, 40, 20);
  thin.columns[42] = true;
  EXPECT_EQ(lineTextOf({letters("ab", 0), placed({speck}), letters("cd", 50)}, thin), "ab . cd");
  // A full stop's ink sits on the baseline, wherever the engine set its box.
  ReadSymbol stop{".", 28, 33, 26, 31};
  stop.inkLeft = 28, stop.inkTop = 35, stop.inkWidth = 5, stop.inkHeight = 5;
  const std::vector<ReadWord> sentence{letters("ab", 0), placed({stop}), letters("cd", 60)};
  EXPECT_EQ(lineTextOf(sentence, inkUnder(sentence, 30, 100, 40, 20)), "ab . cd");
}

TEST(LineWords, ALineWhoseInkIsOneFlatSolidBarIsADashOrAMinus) {
  // A line whose text is 40 px high, its ink one box `width` by `height`
  // filling `area` pixels.
  const struct {
    const char* what;
    int width, height;
    long area;
    std::string text;
  } cases[] = {
      {"a hyphen", 8, 3, 24, "-"},
      {"the minus of a button, as wide as an en dash", 20, 3, 60, "\u2212"},
      {"an em dash", 36, 3, 108, "\u2014"},
      {"an em dash whose blurred edges left a pixel or two out", 36, 4, 130, "\u2014"},
      {"an equals sign, its two bars a blank row apart", 20, 7, 80, ""},
      {"a letter", 14, 20, 150, ""},
      {"a dot", 4, 4, 16, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(barAloneText(c.width, c.height, c.area, 40), c.text) << c.what;
}

TEST(LineWords, AHyphenInACodeFontIsNoMinusSign) {
  // Ten letters and "-8" at a pitch of 16 px: the hyphen fills its cell,
  // as wide as a minus sign of a proportional font beside the figure.
  std::vector<ReadSymbol> letters;
  for (int i = 0; i < 10; ++i) letters.push_back({std::string(1, static_cast<char>('a' + i)), i * 16, i * 16 + 12, 20, 40});
  ReadSymbol hyphen{"-", 176, 190, 28, 32};
  hyphen.inkLeft = 176, hyphen.inkWidth = 14, hyphen.inkHeight = 4;
  const std::vector<ReadWord> read{placed(letters), placed({hyphen, {"8", 192, 204, 12, 40}})};
  EXPECT_EQ(lineTextOf(read, inkUnder(read, 30, 220, 40, 20)), "abcdefghij -8");
}

TEST(LineWords, TheTriangleOfADropDownIsToldFromALetter) {
  // A line with its baseline at row 40 and an x-height of 20 px; letters
  // 14 px apart, the last one `gap` px further, its ink as given: its rows
  // and the pixels it fills in its 12 px wide box.
  const auto ending = [](const std::string& letters, const std::string& last, int top, int bottom, long area,
                         int gap = 8) {
    ReadWord w{{}, 95};
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const int x = static_cast<int>(i) * 14;
      w.symbols.push_back({std::string(1, letters[i]), x, x + 12, 20, 40});
    }
    const int x = static_cast<int>(letters.size()) * 14 + gap;
    ReadSymbol s{last, x, x + 12, top, bottom};
    s.inkLeft = x, s.inkTop = top, s.inkWidth = 12, s.inkHeight = bottom - top, s.inkArea = area;
    w.symbols.push_back(s);
    return w;
  };
  const struct {
    const char* what;
    ReadWord read;
    std::string text;
  } cases[] = {
      {"a triangle read as a y", ending("main", "y", 22, 40, 130), "main \u25BE"},
      {"a triangle read as a v, alone", ending("", "v", 22, 40, 130), "\u25BE"},
      {"a y, below the baseline", ending("ma", "y", 20, 48, 120), "may"},
      {"a y whose box left out its descender, right after its letter", ending("cit", "y", 22, 40, 130, 0), "city"},
      {"a v, its strokes thin", ending("na", "v", 20, 40, 90), "nav"},
      {"a check mark read as a v, taller than the letters", ending("", "v", 10, 40, 220), "V"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lineTextOf({c.read}, inkUnder({c.read}, 30, 100, 40, 20)), c.text);
  }
}

TEST(LineWords, AFilledTriangleIsWrittenAsOneOfItsSize) {
  // A line with its baseline at row 40 and an x-height of 20 px; a
  // triangle the engine read as a letter, as its ink showed it, before a
  // word or alone.
  const auto triangle = [](const std::string& read, TrianglePoint point, int top) {
    ReadSymbol s{read, 0, 20, top, 40};
    s.triangle = point;
    return ReadWord{{s}, 90};
  };
  const struct {
    const char* what;
    std::vector<ReadWord> read;
    std::string text;
  } cases[] = {
      {"a large one before a figure", {triangle("A", TrianglePoint::up, 12), word("12%", 34, 14)}, "\u25B2 12%"},
      {"one as high as the letters beside it", {triangle("v", TrianglePoint::down, 22), word("name", 34, 14)},
       "\u25BE name"},
      {"a small one, alone on its line", {triangle("A", TrianglePoint::up, 30)}, "\u25B2"},
      {"a letter of its outline", {triangle("A", TrianglePoint::none, 12), word("12%", 34, 14)}, "A 12%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lineTextOf(c.read, inkUnder(c.read, 30, 100, 40, 20)), c.text);
  }
}

TEST(LineWords, OtherReadingsOfATrianglesInkGoWithIt) {
  // The engine's symbols over one triangle (columns 20 to 37), as a line
  // of words; `point` marks those whose ink the triangle test passed.
  const auto symbol = [](const std::string& read, int left, int right, TrianglePoint point = TrianglePoint::none) {
    ReadSymbol s{read, left, right, 10, 30};
    s.triangle = point;
    return s;
  };
  const auto texts = [](const std::vector<ReadWord>& words) {
    std::string all;
    for (const ReadWord& w : words) {
      all += '|';
      for (const ReadSymbol& s : w.symbols) all += s.text;
    }
    return all;
  };
  const TrianglePoint down = TrianglePoint::down;
  const struct {
    const char* what;
    std::vector<ReadWord> read;
    std::string kept;
  } cases[] = {
      {"a drop-down's triangle read as a \"v\" and a \"y\"",
       {{{symbol("v", 20, 28), symbol("y", 20, 37, down)}, 90}, word("public", 49, 14)}, "|y|public"},
      {"the left half of a \"V\" and a \"v\" over all of it",
       {{{symbol("V", 20, 31, down), symbol("v", 20, 41, down)}, 90}, word("2.3%", 49, 14)}, "|v|2.3%"},
      {"two alike over the same columns", {{{symbol("v", 20, 37, down), symbol("y", 20, 37, down)}, 90}}, "|v"},
      {"a letter beside a triangle", {{{symbol("v", 20, 37, down), symbol("a", 36, 44)}, 90}}, "|va"},
      {"no triangle", {{{symbol("v", 20, 28), symbol("y", 20, 37)}, 90}}, "|vy"},
  };
  for (const auto& c : cases) {
    std::vector<ReadWord> words = c.read;
    dropReadingsWithinTriangles(words);
    EXPECT_EQ(texts(words), c.kept) << c.what;
  }
}

TEST(LineWords, ABulletACheckMarkAndATimesSignAreToldFromTheCharactersTheyWereReadAs) {
  // A line with its baseline at row 40 and an x-height of 20 px. Letters
  // 12 px wide span rows 20 to 40; a mark's ink is its box, filling
  // `area` pixels, its top at its left and right ends as given.
  const auto letters = [](const std::string& text, int left) {
    std::vector<ReadSymbol> symbols;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int x = left + static_cast<int>(i) * 14;
      symbols.push_back({std::string(1, text[i]), x, x + 12, 20, 40});
    }
    return symbols;
  };
  const auto mark = [](const std::string& text, int left, int right, int top, int bottom, long area, int topAtLeft = 0,
                       int topAtRight = 0) {
    ReadSymbol s{text, left, right, top, bottom};
    s.inkLeft = left, s.inkTop = top, s.inkWidth = right - left, s.inkHeight = bottom - top, s.inkArea = area;
    s.inkTopAtLeft = topAtLeft ? topAtLeft : top, s.inkTopAtRight = topAtRight ? topAtRight : top;
    return s;
  };
  const auto join = [](std::vector<ReadSymbol> a, const std::vector<ReadSymbol>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const struct {
    const char* what;
    std::vector<ReadWord> read;
    std::string text;
  } cases[] = {
      {"a bullet read as an asterisk", {placed({mark("*", 0, 10, 25, 35, 80)}), placed(letters("item", 24))},
       "\u2022 item"},
      {"a list's bullet, set well apart from its item, read as an e", {placed({mark("e", 0, 10, 25, 35, 85)}), placed(letters("item", 30))},
       "item"},
      {"a letter e as far apart, its ink a ring", {placed({mark("e", 0, 12, 26, 36, 60)}), placed(letters("item", 32))},
       "e item"},
      {"an asterisk halfway up, its spokes leaving its box blank",
       {placed({mark("*", 0, 10, 25, 35, 40)}), placed(letters("note", 24))}, "* note"},
      {"a solid asterisk, set high", {placed({mark("*", 0, 10, 12, 22, 80)}), placed(letters("note", 24))}, "* note"},
      {"a solid star at the end of a word", {placed(join(letters("main", 0), {mark("*", 56, 66, 25, 35, 80)}))},
       "main*"},
      {"a times sign read as an x, above the baseline", {placed({mark("x", 0, 12, 22, 34, 60)}), placed(letters("Close", 24))},
       "\u00D7 Close"},
      {"a times sign between figures",
       {placed(join(join(letters("1920", 0), {mark("x", 56, 68, 22, 34, 60)}), letters("1080", 70)))}, "1920\u00D71080"},
      {"an x on the baseline", {placed({mark("x", 0, 12, 26, 40, 60)}), placed(letters("ray", 24))}, "x ray"},
      {"a check mark read as a yen sign, its short arm low",
       {placed({mark("\u00A5", 2, 16, 22, 38, 50, 30, 22)}), placed(letters("Free", 30))}, "\u2713 Free"},
      {"a yen sign, level at both arms", {placed({mark("\u00A5", 0, 14, 20, 40, 90, 20, 20), mark("5", 16, 28, 20, 40, 100)})},
       "\u00A55"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lineTextOf(c.read, inkUnder(c.read, 30, 200, 40, 20)), c.text);
  }
  // Before an item of figures alone, the engine takes the bullet's height
  // for the x-height: the bullet is small against the line's text still.
  const std::vector<ReadWord> figures{placed({mark("e", 0, 14, 26, 40, 160)}), placed(letters("4+", 40))};
  EXPECT_EQ(lineTextOf(figures, inkUnder(figures, 56, 200, 40, 14)), "4+");
}

TEST(LineWords, ACheckMarkIsToldFromAV) {
  // A line with its baseline at row 40 and an x-height of 20 px; letters
  // 14 px apart, then a mark the engine read as "v", `gap` px further, its
  // ink 24 px high (rows 16 to 40) unless given: where each of its sides
  // begins, how wide it is and how many pixels it fills.
  struct Mark {
    int topAtLeft, topAtRight, width = 20, area = 140, gap = 4, height = 24;
  };
  const auto ending = [](const std::string& letters, const Mark& m) {
    ReadWord w{{}, 95};
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const int x = static_cast<int>(i) * 14;
      w.symbols.push_back({std::string(1, letters[i]), x, x + 12, 20, 40});
    }
    const int x = static_cast<int>(letters.size()) * 14 - 2 + m.gap;
    ReadSymbol s{"v", x, x + m.width, 40 - m.height, 40};
    s.inkLeft = x, s.inkTop = 40 - m.height, s.inkWidth = m.width, s.inkHeight = m.height, s.inkArea = m.area;
    s.inkTopAtLeft = m.topAtLeft, s.inkTopAtRight = m.topAtRight;
    w.symbols.push_back(s);
    return w;
  };
  const struct {
    const char* what;
    ReadWord read;
    std::string text;
  } cases[] = {
      {"a tick after a time, its short arm starting 14 px lower", ending("08", {30, 16}), "08\u2713"},
      {"a tick alone", ending("", {30, 16}), "\u2713"},
      {"a v, its arms level", ending("na", {20, 20, 16, 120, 4, 20}), "nav"},
      {"a v run into the curve of the o before it", ending("No", {30, 20, 16, 120, 0, 20}), "Nov"},
      {"an a whose box the engine took for a v's, filling half of it", ending("sil", {28, 21, 16, 176, 4, 20}),
       "silv"},
      {"a box twice as wide as its ink is high, half of it the next letter", ending("no", {30, 20, 44, 300, 4, 20}),
       "nov"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lineTextOf({c.read}, inkUnder({c.read}, 30, 100, 40, 20)), c.text);
  }
}

TEST(LineWords, AFigureOneReadAsALetterAfterCapitalsIsAOne) {
  // A letter 12 px wide, then the mark read as `read` 2 px after it, its ink
  // 26 px high unless parted by a blank row: its left edge, its width, and
  // how far below its top the ink of its left fifth begins (the end of a
  // one's flag).
  const auto word = [](const std::string& first, const std::string& read, int inkLeft, int inkWidth, int flagDrop,
                       bool parted) {
    ReadSymbol mark{read, 14, 14 + inkWidth, 14, 40};
    mark.inkLeft = inkLeft, mark.inkTop = 14, mark.inkWidth = inkWidth, mark.inkHeight = 26, mark.inkParted = parted;
    mark.inkTopAtLeft = 14 + flagDrop;
    return ReadWord{{{first, 0, 12, 14, 40}, mark}, 90};
  };
  const struct {
    const char* what;
    ReadWord read;
    std::string text;
  } cases[] = {
      {"a bold one with its flag", word("Q", "i", 14, 17, 4, false), "Q1"},
      {"read as a capital I", word("Q", "I", 14, 17, 4, false), "Q1"},
      {"read as an l after an x", word("x", "l", 14, 17, 4, false), "x1"},
      {"an I whose serifs are level with its top", word("A", "I", 14, 17, 0, false), "AI"},
      {"an i, its dot apart", word("H", "i", 14, 17, 4, true), "Hi"},
      {"an i whose dot a JPEG ran into its stem, narrow", word("H", "i", 14, 5, 2, false), "Hi"},
      {"an i whose box took in the capital before it", word("H", "i", 0, 18, 4, false), "Hi"},
      {"after a lowercase letter", word("a", "i", 14, 17, 4, false), "ai"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LineInk ink{30, std::vector<bool>(40, false)};
    ink.baseline = 40;
    ink.xHeight = 20;
    EXPECT_EQ(lineTextOf({c.read}, ink), c.text);
  }
}

TEST(LineWords, StarsAndAPasswordsDotsStandForWhatTheEngineReadOverThem) {
  // A line with its baseline at row 40; stars and dots 20 px high, 24 px
  // apart, where the finders found them, the engine's words over them as
  // read.
  const auto symbols = [](const std::string& text, int left, int step) {
    ReadWord w{{}, 60};
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int x = left + static_cast<int>(i) * step;
      w.symbols.push_back({std::string(1, text[i]), x, x + step - 2, 20, 40});
    }
    return w;
  };
  const auto stars = [](int count, int outlined, int left, int bottom) {
    std::vector<RatingStar> found;
    for (int k = 0; k < count; ++k) found.push_back({left + 24 * k, bottom - 20, left + 24 * k + 20, bottom, k < count - outlined});
    return found;
  };
  const struct {
    const char* what;
    std::vector<ReadWord> read;
    std::vector<RatingStar> stars;
    std::string text;
    std::vector<MaskedDot> dots = {};
  } cases[] = {
      {"five stars read as letters, one outlined", {symbols("wk", 0, 30), symbols("ww", 62, 28), symbols("4.2", 140, 10)},
       stars(5, 1, 0, 40), "\u2605\u2605\u2605\u2605\u2606 4.2"},
      {"a star after a mark, set apart", {symbols("4.6", 0, 10), symbols("*", 60, 20)}, stars(1, 0, 60, 40),
       "4.6 \u2605"},
      {"a star read within a word, between a rating and a size", {symbols("4.2*54", 0, 20)}, stars(1, 0, 60, 40),
       "4.2 \u2605 54"},
      {"an asterisk, raised above the baseline", {symbols("*", 0, 20), symbols("3f9c", 40, 12)}, stars(1, 0, 0, 30),
       "* 3f9c"},
      {"a password's dots, read as nothing", {}, {}, "\u2022\u2022\u2022\u2022",
       {{0, 20, 20, 40}, {24, 20, 44, 40}, {48, 20, 68, 40}, {72, 20, 92, 40}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LineInk ink = inkUnder(c.read, 40, 200, 40, 14);
    ink.stars = c.stars;
    ink.maskedDots = c.dots;
    EXPECT_EQ(lineTextOf(c.read, ink), c.text);
  }
}

TEST(LineWords, ACommandKeysSignStandsForWhatTheEngineReadOverIt) {
  // A menu's shortcut: the sign 36 px across, read as "36", where the "6"
  // is a second reading of the "T" after it; and the sign a word space
  // before a word.
  LineInk ink = inkUnder({word("36T", 20, 30)}, 40, 200);
  ink.commandKeys = {{22, 10, 58, 46}};
  const ReadWord figures{{{"3", 22, 58}, {"6", 71, 98}}, 70}, letter{{{"T", 74, 98}}, 90};
  EXPECT_EQ(lineTextOf({figures, letter}, ink), "\u2318T");
  const ReadWord key{{{"3", 22, 58}}, 70}, next{{{"t", 100, 110}, {"o", 112, 124}}, 90};
  EXPECT_EQ(lineTextOf({key, next}, ink), "\u2318 to");
  // The shortcut's key is a capital, read as its lowercase letter of the
  // same shape or as a zero.
  EXPECT_EQ(lineTextOf({key, ReadWord{{{"w", 70, 98}}, 90}}, ink), "\u2318W");
  EXPECT_EQ(lineTextOf({key, ReadWord{{{"0", 70, 98}}, 90}}, ink), "\u2318O");
}

TEST(LineWords, AnUnderscoreReadAsASpaceJoinsTheWords) {
  // A monospaced identifier, 20 px a character, its baseline at row 40;
  // the engine boxed the underscore of "read_json" into the "d" before it,
  // and read the one of "retry_delay_ms" as a space and an underscore.
  const ReadWord read = word("read", 0), json = word("json", 100);
  ReadWord d = read;
  d.symbols.back().right = 96;
  const struct {
    const char* what;
    std::vector<ReadWord> words;
    std::vector<Underscore> underscores;
    std::string text;
  } cases[] = {
      {"read as a space", {read, json}, {{80, 100}}, "read_json"},
      {"under the box of the letter before", {d, json}, {{80, 100}}, "read_json"},
      {"read as a space and an underscore", {word("delay", 0), word("_ms", 100)}, {{100, 116}}, "delay_ms"},
      {"none", {read, json}, {}, "read json"},
      {"under another space", {read, json, word("file", 200)}, {{180, 200}}, "read json_file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LineInk ink = inkUnder(c.words, 40, 300, 40, 14);
    ink.underscores = c.underscores;
    EXPECT_EQ(lineTextOf(c.words, ink), c.text);
  }
}

TEST(LineWords, AChevronSetASpaceBeforeOrAfterAWordIsNoPartOfIt) {
  // One word as read, on a line whose x-height is 14 px: a chevron 7 px
  // wide and 12 high, then letters `blank` px after it; or letters, then a
  // chevron `blank` px after them.
  const auto letter = [](char c, int x) { return ReadSymbol{std::string(1, c), x, x + 10, 18, 32}; };
  const auto chevronAt = [](const std::string& chevron, int x) {
    ReadSymbol s{chevron, x, x + 7, 20, 32};
    s.inkLeft = x, s.inkWidth = 7, s.inkHeight = 12;
    return s;
  };
  const auto before = [&](const std::string& chevron, const std::string& letters, int blank) {
    ReadWord w{{chevronAt(chevron, 0)}, 80};
    for (std::size_t i = 0; i < letters.size(); ++i) w.symbols.push_back(letter(letters[i], 7 + blank + static_cast<int>(i) * 12));
    return w;
  };
  const auto after = [&](const std::string& letters, const std::string& chevron, int blank) {
    ReadWord w{{}, 80};
    for (std::size_t i = 0; i < letters.size(); ++i) w.symbols.push_back(letter(letters[i], static_cast<int>(i) * 12));
    w.symbols.push_back(chevronAt(chevron, static_cast<int>(letters.size()) * 12 - 2 + blank));
    return w;
  };
  const struct {
    const char* what;
    ReadWord read;
    std::string text;
  } cases[] = {
      {"a chevron back, read as a double one run into the word", before("\xC2\xAB", "Trips", 9), "\u2039 Trips"},
      {"an angle bracket before an address, blurred nearer", before("<", "hannah", 6), "<hannah"},
      {"a chevron set a space after a setting's value", after("On", ">", 9), "On \u203A"},
      {"an angle bracket closing an address", after("hannah", ">", 2), "hannah>"},
      {"a browser's back and forward chevrons", after("<", ">", 9), "< >"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lineTextOf({c.read}, inkUnder({c.read}, 30, 120, 32, 14)), c.text);
  }
}

TEST(LineWords, ANarrowAngleBracketOnItsOwnIsAChevron) {
  // Ink 12 px high: a chevron's 7 px wide, a bracket's 11 px; their strokes
  // fill a third of their box, a tree's filled triangle more than half.
  const auto bracket = [](const std::string& text, int left, int inkWidth, double fill = 0.3) {
    ReadSymbol s{text, left, left + inkWidth, 20, 32};
    s.inkLeft = left, s.inkWidth = inkWidth, s.inkHeight = 12;
    s.inkArea = static_cast<long>(fill * inkWidth * 12);
    return ReadWord{{s}, 90};
  };
  const struct {
    const char* what;
    std::vector<ReadWord> read;
    std::string text;
  } cases[] = {
      {"a chevron after a folder", {word("Projects", 0, 10), bracket(">", 90, 7)}, "Projects \u203A"},
      {"a chevron back", {bracket("<", 0, 7), word("Back", 20, 10)}, "\u2039 Back"},
      {"a bracket between words", {word("Actions", 0, 10), bracket(">", 80, 11), word("CI", 100, 10)}, "Actions > CI"},
      {"a chevron read as a double one", {word("Users", 0, 10), bracket("\xC2\xBB", 60, 7), word("mara", 80, 10)},
       "Users \u203A mara"},
      {"a double chevron", {word("Next", 0, 10), bracket("\xC2\xBB", 40, 12)}, "Next \xC2\xBB"},
      {"a tree's closed branch", {bracket("\xC2\xBB", 0, 11, 0.6), word("Globals", 20, 10)}, "\u25B8 Globals"},
      {"a filled triangle read as a bracket", {bracket(">", 0, 12, 0.7), word("audit", 20, 10)}, "\u25B8 audit"},
      {"a narrow filled chevron", {word("Docs", 0, 10), bracket(">", 50, 7, 0.6)}, "Docs \u203A"},
      {"a filled triangle pointing back", {bracket("<", 0, 12, 0.7), word("Back", 20, 10)}, "< Back"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lineTextOf(c.read, {30, std::vector<bool>(200, false)}), c.text);
  }
}

TEST(LineWords, AShortDoubtfulItemIsWorthReadingAsOneWord) {
  EXPECT_TRUE(worthReadingAsWord("At", 43, 30, 16));
  EXPECT_TRUE(worthReadingAsWord("\xE2\x84\xA2", 87, 30, 20));  // a trade mark sign for two initials
  EXPECT_FALSE(worthReadingAsWord("44", 96, 30, 16));
  EXPECT_FALSE(worthReadingAsWord("Save for later", 40, 160, 16));
  // A bold column header that read as nothing at all.
  EXPECT_TRUE(worthReadingAsWord("", 0, 47, 12));
  EXPECT_FALSE(worthReadingAsWord("", 0, 400, 12));
}

TEST(LineWords, AReadingOfSpecksAloneIsNoLine) {
  for (const char* specks : {".", ". .", "\u2018", "_", ",", "'."}) EXPECT_TRUE(onlySpecks(specks)) << specks;
  // A dash may stand for an empty cell, a bullet for a password's letter.
  for (const char* text : {"", " ", "-", "\u2014", "\u2022", "1.", "a", "..b"}) EXPECT_FALSE(onlySpecks(text)) << text;
}

TEST(LineWords, ACharacterOrTwoReadDoubtfullyIsAShape) {
  // Icons and flat bars as the engine reads them: "a" for a slider's knob,
  // "~\\" for a tiny icon, "\u2014_" for a bar.
  for (const char* shape : {"a", "~\\", "\u2014_", "- ", "w\u2713"}) EXPECT_TRUE(doubtfulMark(shape, 40)) << shape;
  // Read surely, a lone figure or initial is text; read doubtfully, a word
  // of three letters or more is too.
  EXPECT_FALSE(doubtfulMark("7", 50));
  EXPECT_FALSE(doubtfulMark("JS", 96));
  EXPECT_FALSE(doubtfulMark("Off", 30));
  EXPECT_FALSE(doubtfulMark("+1 4", 20));
}

TEST(LineWords, TellsAFixedPitchFromAProportionalFont) {
  EXPECT_DOUBLE_EQ(characterPitch({word("modified:", 0, 19)}), 19);
  EXPECT_DOUBLE_EQ(characterPitch({word("ls", 0, 19), word("-l", 60, 19), word("bin", 120, 19)}), 19);
  // Proportional: an "i" and an "m" take very different room.
  ReadWord proportional{{{"m", 0, 18}, {"i", 20, 24}, {"l", 26, 30}, {"l", 32, 36}, {"e", 38, 50}, {"s", 52, 62}}, 95};
  EXPECT_EQ(characterPitch({proportional}), 0);
  EXPECT_EQ(characterPitch({word("ab", 0)}), 0);  // too few to tell
  // Short words of a proportional font whose letters happen to stand at
  // an even step: the space between them is narrower than a letter.
  const std::vector<ReadWord> label{word("Code", 0, 10), word("search", 43, 10)};
  EXPECT_EQ(characterPitch(label, 1), 0);
  EXPECT_TRUE(proportionalSpacing(label));
  // A space the engine put into a word of a monospaced line, one cell
  // wide, tells nothing of the font.
  const std::vector<ReadWord> file{word("README", 0, 10), word(".", 60, 10), word("md", 70, 10)};
  EXPECT_DOUBLE_EQ(characterPitch(file), 10);
  EXPECT_FALSE(proportionalSpacing(file));
  // A comment in a code editor, as the engine read it: it boxes the ink of
  // the slashes and colons, off the middles of their cells, and gave the
  // "k" twice; the steps between the other letters keep the pitch.
  ReadWord slashes{{{"/", 21, 37}, {"/", 36, 52}}, 95};
  ReadWord name = word("namespace", 81, 21);
  ReadWord scope{{{"k", 289, 297}, {"K", 289, 305}, {"a", 308, 325}, {"v", 329, 348}, {"r", 352, 368}, {"e", 372, 388}, {"l", 390, 410},
                  {":", 422, 428}, {":", 436, 443}, {"o", 456, 472}, {"c", 476, 492}, {"r", 497, 514}},
                 95};
  EXPECT_NEAR(characterPitch({slashes, name, scope}, 8), 21, 1);
}

ReadLine read(int left, int right, const std::string& text, double pitch, double baseline = 40, double evenPitch = 0) {
  return {{left, 24, right, 44}, text, pitch, baseline, 8, evenPitch > 0 ? evenPitch : pitch};
}

TEST(MonospaceRows, JoinsTheColumnsOfATerminalRow) {
  const std::vector<ReadLine> joined = joinMonospacedItems({
      read(10, 100, "modified:", 10),
      read(130, 300, "ocr/linux/main.cpp", 10),
      read(10, 200, "1/3 Test #1: TapRule", 10, 70),
      read(230, 290, "Passed", 10, 70),
      read(320, 400, "0.01 sec", 10, 70),
  });
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(joined[0].text, "modified: ocr/linux/main.cpp");
  EXPECT_EQ(joined[0].ink, (PixelBox{10, 24, 300, 44}));
  EXPECT_EQ(joined[1].text, "1/3 Test #1: TapRule Passed 0.01 sec");

  // Four spaces and more part the items of a status line.
  const std::vector<ReadLine> status = joinMonospacedItems({
      read(10, 120, "Sequence 01", 10),
      read(160, 300, "Duration 00:04", 10),
  });
  ASSERT_EQ(status.size(), 2u);
  EXPECT_EQ(status[1].text, "Duration 00:04");

  // A row of a process list: columns too short to show their pitch on
  // their own join the one that does, on either side of it, and so do
  // numbers alone, on the way to a column with letters or beyond one.
  const std::vector<ReadLine> processes = joinMonospacedItems({
      read(10, 30, "20", 0, 40, 10.5),
      read(50, 60, "0", 0, 40, 0),
      read(80, 120, "3.1G", 0, 40, 10),
      read(140, 180, "12.4", 0, 40, 10),
      read(200, 340, "0:48 /usr/bin/X", 10),
      read(360, 400, "12M", 0, 40, 10),
  });
  ASSERT_EQ(processes.size(), 1u);
  EXPECT_EQ(processes[0].text, "20 0 3.1G 12.4 0:48 /usr/bin/X 12M");
  EXPECT_EQ(processes[0].ink, (PixelBox{10, 24, 400, 44}));

  // The column headers of that list: each word too short to show its
  // pitch beyond doubt, all of them together do.
  const std::vector<ReadLine> headers = joinMonospacedItems({
      read(10, 40, "PID", 0, 40, 10),
      read(60, 100, "USER", 0, 40, 10.4),
      read(130, 160, "PRI", 0, 40, 9.8),
      read(180, 200, "NI", 0, 40, 10),
      read(220, 260, "VIRT", 0, 40, 10.2),
  });
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].text, "PID USER PRI NI VIRT");

  // A permission string whose characters the engine boxed too unevenly to
  // show a pitch still fills its width at the row's pitch.
  const std::vector<ReadLine> listing = joinMonospacedItems({
      read(10, 205, "-rwxr-xr-x 1 dev dev", 0),
      read(240, 500, "318464 Mar 14 09:12 a.node", 10),
  });
  ASSERT_EQ(listing.size(), 1u);
  EXPECT_EQ(listing[0].text, "-rwxr-xr-x 1 dev dev 318464 Mar 14 09:12 a.node");

  // A line number beside code is a number alone with nothing beyond it:
  // it stays apart, as the cells of a table would.
  const std::vector<ReadLine> code = joinMonospacedItems({
      read(10, 30, "41", 0, 40, 10),
      read(60, 300, "while (begin < end)", 10),
  });
  ASSERT_EQ(code.size(), 2u);
  EXPECT_EQ(code[0].text, "41");

  // A closing brace in a cell of its own before a comment joins the
  // comment, but the line number before it stays apart all the same.
  const std::vector<ReadLine> brace = joinMonospacedItems({
      read(10, 30, "15", 0, 40, 10),
      read(60, 68, "}", 0),
      read(90, 210, "// namespace", 10),
  });
  ASSERT_EQ(brace.size(), 2u);
  EXPECT_EQ(brace[0].text, "15");
  EXPECT_EQ(brace[1].text, "} // namespace");
}

// An item of a monospaced font, ten pixels a character, on the row whose
// ink begins at `top`.
ReadLine cellAt(int left, int right, int top, const std::string& text) {
  return {{left, top, right, top + 20}, text, 10, top + 16.0, 8, 10};
}

TEST(MonospaceRows, TheHeadersOfATableKeepToTheColumnsOfItsCells) {
  // Bold headers stand closer than their cells below, which keep apart:
  // each header is a column of its own, right-aligned over its cells.
  const std::vector<ReadLine> table = joinMonospacedItems({
      cellAt(100, 154, 20, "region"),
      cellAt(180, 228, 20, "units"),
      cellAt(254, 322, 20, "revenue"),
      cellAt(106, 154, 50, "North"),
      cellAt(194, 228, 50, "1204"),
      cellAt(272, 322, 50, "318.4"),
  });
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[0].text, "region");
  EXPECT_EQ(table[1].text, "units");

  // Two rows of a terminal whose columns line up, as close on both, join
  // row by row.
  const std::vector<ReadLine> rows = joinMonospacedItems({
      cellAt(10, 100, 20, "modified:"),
      cellAt(130, 200, 20, "main.cpp"),
      cellAt(10, 100, 50, "modified:"),
      cellAt(130, 180, 50, "a.cpp"),
  });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "modified: main.cpp");
  EXPECT_EQ(rows[1].text, "modified: a.cpp");
}

TEST(MonospaceRows, KeepsApartWhatIsNoMonospacedRow) {
  const struct {
    const char* what;
    std::vector<ReadLine> lines;
  } cases[] = {
      {"a proportional font", {read(10, 100, "Open file", 0), read(130, 190, "Ctrl+O", 0)}},
      {"two pitches", {read(10, 100, "modified:", 10), read(130, 300, "ocr/linux", 12)}},
      {"columns too far apart", {read(10, 100, "modified:", 10), read(160, 300, "ocr/linux", 10)}},
      {"numbers only", {read(10, 60, "412880", 10), read(80, 150, "1503216", 10)}},
      {"a word narrower than its characters at the pitch", {read(10, 100, "modified:", 10), read(130, 180, "Settings", 0)}},
      {"a short item at another pitch", {read(10, 100, "modified:", 10), read(130, 160, "ok", 0, 40, 13)}},
      {"two short words at one pitch by chance", {read(10, 40, "Name", 0, 40, 10), read(60, 100, "Size", 0, 40, 10)}},
      {"two rows", {read(10, 100, "modified:", 10, 40), read(130, 300, "ocr/linux", 10, 60)}},
      // One word of a proportional font whose letters stand at an even
      // step, and the word beside it, as wide as its letters would be at
      // that step but with none of its own.
      {"a word at an even step by chance", {read(10, 70, "Projects", 0), read(90, 185, "kavrel-shots", 8)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(joinMonospacedItems(c.lines).size(), 2u);
  }
  // A label before a search field whose text is monospaced: as wide as
  // its characters would be at the field's pitch, but its word space
  // showed a proportional font.
  ReadLine label = read(10, 110, "Code search", 0);
  label.proportional = true;
  EXPECT_EQ(joinMonospacedItems({label, read(130, 300, "lineTolerance", 10)}).size(), 2u);
}

ReadLine tagged(int left, int right, int textLeft, int textRight, const std::string& text) {
  ReadLine line = read(left, right, text, 0);
  line.textLeft = textLeft;
  line.textRight = textRight;
  return line;
}

TEST(CloseItems, JoinsItemsOfOneRowSetAboutALetterApart) {
  // Initials in an avatar, a name, and a tag right after it: one line; and
  // two entries of a menu bar whose ink stands a little more than an em
  // apart (their words' boxes less). (An em of these lines is about 15
  // pixels.)
  const std::vector<ReadLine> joined = joinCloseItems({
      read(10, 30, "LP", 0),
      read(300, 400, "Open file", 0, 80),
      read(40, 200, "lena-p commented", 0),
      tagged(206, 250, 212, 244, "bug"),
      read(330, 400, "Ctrl+O", 0, 120),
      read(500, 540, "File", 0, 160),
      read(556, 596, "Edit", 0, 160),
  });
  ASSERT_EQ(joined.size(), 4u);
  EXPECT_EQ(joined[0].text, "LP lena-p commented bug");
  EXPECT_EQ(joined[0].ink, (PixelBox{10, 24, 250, 44}));
  EXPECT_EQ(joined[1].text, "Open file");
  EXPECT_EQ(joined[2].text, "Ctrl+O");
  EXPECT_EQ(joined[3].text, "File Edit");
}

TEST(CloseItems, ALineTakesTheReachOfItsLargestText) {
  // A page's title and the smaller items of its header, each as far from
  // the last as the title is from the first: an em of the title, though
  // more than an em of the small ones. The header reads as one line, as
  // far as its title's reach; an item beyond it stays apart.
  const ReadLine title{{10, 16, 100, 44}, "Analytics", 0, 40, 11.5};
  const std::vector<ReadLine> joined = joinCloseItems({
      title,
      read(120, 250, "Property: harbor-web", 0),
      read(270, 350, "Last 28 days", 0),
      read(380, 450, "Export", 0),
  });
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(joined[0].text, "Analytics Property: harbor-web Last 28 days");
  EXPECT_EQ(joined[1].text, "Export");
  // The dots that mask a card's number tell no size of their own: beside a
  // card's brand twice as high as they are, they and the last figures
  // after them are one line with it.
  const ReadLine brand{{10, 14, 70, 44}, "Visa", 0, 40, 14};
  const std::vector<ReadLine> card =
      joinCloseItems({brand, read(78, 120, "\u2022\u2022\u2022\u2022", 0), read(128, 170, "4242", 0)});
  ASSERT_EQ(card.size(), 1u);
  EXPECT_EQ(card[0].text, "Visa \u2022\u2022\u2022\u2022 4242");
  EXPECT_EQ(joinCloseItems({brand, read(78, 120, "ab", 0)}).size(), 2u);
  // Without the title the small items keep apart.
  EXPECT_EQ(joinCloseItems({read(120, 250, "Property: harbor-web", 0), read(270, 350, "Last 28 days", 0)}).size(), 2u);
  // A brand's name more than half as large again as the header's entries,
  // centred on their middle: one line with them. (A figure on the baseline
  // of its change stays apart: see below.)
  const ReadLine name{{10, 22, 90, 46}, "Munchly", 0, 42.2, 12.1};
  const std::vector<ReadLine> header = joinCloseItems({name, ReadLine{{110, 24, 250, 44}, "Deliver to", 0, 40, 7}});
  ASSERT_EQ(header.size(), 1u);
  EXPECT_EQ(header[0].text, "Munchly Deliver to");
}

TEST(CloseItems, ALineReachesAsFarAsTheWidestGapItHasTakenIn) {
  // The entries of a header stand evenly apart; the ink of the third is a
  // pixel further from the second's than the second's from the first's,
  // a little more than the entries' reach. The fourth stands further.
  const std::vector<ReadLine> joined = joinCloseItems({
      read(10, 50, "Text", 0),
      read(67, 120, "Images", 0),
      read(138, 220, "Documents", 0),
      read(240, 300, "Websites", 0),
  });
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(joined[0].text, "Text Images Documents");
  EXPECT_EQ(joined[1].text, "Websites");
}

TEST(CloseItems, ColumnsOfOneMonospacedFontTwoCellsApartAreOneLine) {
  // A log's time and level, ten pixels a character, two cells and a pixel
  // apart: one line. A line number as far from its code, and a word too
  // short to show its font, stay apart.
  const std::vector<ReadLine> log =
      joinCloseItems({read(10, 130, "10:29:59.100", 0, 40, 10), read(151, 191, "WARN", 0, 40, 10)});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "10:29:59.100 WARN");
  EXPECT_EQ(joinCloseItems({read(10, 50, "1041", 0, 40, 10), read(71, 121, "while", 0, 40, 10)}).size(), 2u);
  EXPECT_EQ(joinCloseItems({read(10, 60, "UTF-8", 0, 40, 10), read(81, 111, "C++", 0, 40, 10)}).size(), 2u);
}

TEST(CloseItems, AnXHeightThatCannotBeTheInksSizesNoItem) {
  // A quoted key of a code font and its short quoted value, whose quotes
  // threw off the engine's baseline and x-height: not a small line beside
  // a large one.
  const std::vector<ReadLine> joined = joinCloseItems({
      ReadLine{{72, 86, 180, 107}, "\"owner\":", 0, 104.9, 14.2},
      ReadLine{{202, 86, 269, 111}, "\"ops\"", 0, 93.8, 6.2},
  });
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].text, "\"owner\": \"ops\"");

  // And a key and a value at one character pitch are of one size, though
  // the engine took the value's x-height for half the key's.
  ReadLine key{{71, 393, 166, 414}, "\"user\":", 0, 411.9, 14.2, 14.44};
  ReadLine value{{186, 393, 280, 417}, "\"mara\",", 0, 402, 8.1, 14.40};
  ASSERT_EQ(joinCloseItems({key, value}).size(), 1u);
  value.evenPitch = 9;
  EXPECT_EQ(joinCloseItems({key, value}).size(), 2u);
  // A value of two characters at the pitch of the key before it.
  const ReadLine ver{{72, 317, 151, 338}, "\"ver\":", 0, 335.9, 14.2, 14.70};
  const ReadLine two{{170, 317, 195, 341}, "2,", 0, 338.6, 6.6, 14.10};
  ASSERT_EQ(joinCloseItems({ver, two}).size(), 1u);
  EXPECT_EQ(joinCloseItems({ver, two}).front().text, "\"ver\": 2,");
  // Two short items at one pitch by chance tell no font.
  const ReadLine ab{{72, 317, 100, 338}, "ab", 0, 335.9, 14.2, 14.70};
  EXPECT_EQ(joinCloseItems({ab, two}).size(), 2u);
}

TEST(CloseItems, KeepsApartWhatIsNoOneLine) {
  const struct {
    const char* what;
    std::vector<ReadLine> lines;
  } cases[] = {
      {"a menu entry and its shortcut", {read(10, 100, "Open file", 0), read(130, 190, "Ctrl+O", 0)}},
      {"two tags whose outlines nearly touch", {tagged(10, 60, 18, 52, "Bug"), tagged(66, 110, 74, 102, "UI")}},
      {"two rows", {read(10, 100, "Name", 0, 40), read(105, 190, "Lena", 0, 52)}},
      {"an item that read as nothing", {read(10, 100, "Name", 0), read(105, 190, " ", 0)}},
      // Close as an em of the figure, but the small line's middle lies
      // higher than a third of its own em.
      {"a large figure and the small line beside it",
       {ReadLine{{10, 6, 60, 60}, "7°", 0, 60, 30}, read(80, 200, "Light rain", 0)}},
      // A price and the change beside it, half its size, on its baseline.
      {"a large figure and the small text after it on its baseline",
       {ReadLine{{10, 14, 80, 40}, "142.18", 0, 40, 13}, read(88, 200, "+3.42 (+2.46%)", 0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(joinCloseItems(c.lines).size(), 2u);
  }
}

GreyHistogram histogram(std::vector<std::pair<int, long>> levels) {
  GreyHistogram counts{};
  for (const auto& [level, count] : levels) counts[level] = count;
  return counts;
}

TEST(LineLevels, MakesEveryLineDarkTextOnWhite) {
  const struct {
    const char* what;
    GreyHistogram counts;
    int background, ink;
  } cases[] = {
      {"black on white", histogram({{255, 800}, {128, 50}, {20, 150}}), 255, 20},
      {"white on a blue tag", histogram({{90, 800}, {170, 40}, {250, 160}}), 90, 250},
      {"grey text dimmed behind a dialog", histogram({{128, 900}, {80, 30}, {42, 70}}), 128, 42},
      {"light grey on dark", histogram({{30, 700}, {150, 300}}), 30, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GreyMap map = darkTextOnWhite(c.counts);
    EXPECT_EQ(map[c.background], 255);
    EXPECT_EQ(map[c.ink], 0);
    // Halfway between them is grey, on the ink's side of the background.
    EXPECT_NEAR(map[(c.background + c.ink) / 2], 128, 2);
  }
  // An image with no ink at all stays white.
  const GreyMap blank = darkTextOnWhite(histogram({{200, 1000}}));
  EXPECT_EQ(blank[200], 255);

  // White bold text filling more of its box than the light fill around it:
  // told the fill's level, the text is the ink.
  const GreyHistogram bold = histogram({{255, 300}, {169, 240}});
  EXPECT_EQ(darkTextOnWhite(bold)[169], 0);
  const GreyMap told = darkTextOnWhite(bold, 169);
  EXPECT_EQ(told[169], 255);
  EXPECT_EQ(told[255], 0);
  EXPECT_EQ(mostCommonLevel(histogram({{169, 500}, {255, 20}})), 169);
}

TEST(LineBox, RunsFromAscentToDescentWhateverTheLetters) {
  // Baseline at 100, x-height 10: ascent 18 above, descent 4.5 below.
  const PixelBox lowercase{0, 89, 50, 101}, capitals{0, 85, 50, 101}, tall{0, 70, 50, 110};
  const VerticalExtent a = lineBox(lowercase, 100, 10), b = lineBox(capitals, 100, 10);
  EXPECT_DOUBLE_EQ(a.top, 82);
  EXPECT_DOUBLE_EQ(a.bottom, 104.5);
  EXPECT_DOUBLE_EQ(b.top, a.top);
  EXPECT_DOUBLE_EQ(b.bottom, a.bottom);
  // The ink is never cut: brackets reaching further keep their extent.
  const VerticalExtent c = lineBox(tall, 100, 10);
  EXPECT_DOUBLE_EQ(c.top, 70);
  EXPECT_DOUBLE_EQ(c.bottom, 110);
  // No x-height, or one out of proportion with the ink: the ink box.
  for (const double xHeight : {0.0, 2.0, 20.0}) {
    const VerticalExtent ink = lineBox(lowercase, 100, xHeight);
    EXPECT_DOUBLE_EQ(ink.top, 89);
    EXPECT_DOUBLE_EQ(ink.bottom, 101);
  }
}

TEST(LineBox, TakesAnXHeightMeasuredOnCapitalsForTheirHeight) {
  // Ink from 20 to a baseline at 40: capitals 20 high.
  const PixelBox ink{0, 20, 60, 42};
  const struct {
    const char* text;
    double measured, expected;
  } cases[] = {
      {"PDF", 20, 13.2},     // the capitals' height: two thirds of it
      {"Qty: 1", 18, 13.2},  // a tall letter and a figure likewise
      {"PDF", 14, 14},       // in proportion: kept
      {"ace", 20, 20},       // nothing reaches above the x-height: kept
      {"-X,", 20, 20},       // a capital that may be its lowercase letter: kept
      {"-X, K", 20, 13.2},   // beside one that is none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NEAR(lineXHeight(c.text, ink, 40, c.measured), c.expected, 1e-9);
  }
}

}  // namespace
}  // namespace kavrel::ocr
