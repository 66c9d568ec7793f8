// The strokes of a bar of pipes, which the engine passed over or read as
// letters, put back as pipes.
#include "pipe_runs.h"

#include <gtest/gtest.h>

#include "words_text.h"

namespace kavrel::ocr {
namespace {

// A line whose text is 30 pixels high, its baseline at row 40 and its
// x-height 16.
LineInk lineInk() {
  LineInk ink;
  ink.textHeight = 30;
  ink.baseline = 40;
  ink.xHeight = 16;
  return ink;
}

// Upright strokes 3 pixels wide from column `left` on, `step` apart, from
// row `top` to row `bottom`.
std::vector<ColumnRun> strokes(int left, int count, int step, int top = 12, int bottom = 46) {
  std::vector<ColumnRun> runs;
  for (int i = 0; i < count; ++i) runs.push_back({left + i * step, top, left + i * step + 3, bottom, 3L * (bottom - top)});
  return runs;
}

// "Mem[" read from column 0 to 60, its bracket's ink a run of its own.
ReadWord mem() {
  return {{{"M", 0, 14, 14, 40}, {"e", 16, 30, 20, 40}, {"m", 32, 46, 20, 40}, {"[", 50, 58, 12, 46}}, 90};
}

// The same, its bracket read as an "E".
ReadWord memReadE() {
  ReadWord word = mem();
  word.symbols.back().text = "E";
  return word;
}

TEST(PipeRuns, PutsAPipeForEachStrokeOfABar) {
  std::vector<ColumnRun> bar = strokes(62, 5, 12);
  bar.insert(bar.begin(), ColumnRun{50, 12, 58, 46, 120});
  const ReadWord readAsLetters{{{"I", 60, 78, 12, 40}, {"I", 84, 98, 12, 40}, {"T", 104, 114, 12, 40}}, 40};
  const struct {
    const char* what;
    std::vector<ColumnRun> runs;
    std::vector<ReadWord> words;
    const char* text;
  } cases[] = {
      {"strokes passed over", bar, {mem()}, "Mem[|||||"},
      {"strokes read as letters", bar, {mem(), readAsLetters}, "Mem[|||||"},
      {"the bracket read as a letter", bar, {memReadE()}, "Mem[|||||"},
      {"a letter as high as the text", strokes(62, 5, 12), {memReadE()}, "MemE|||||"},
      {"a bar on its own", strokes(200, 4, 12), {mem()}, "Mem[ ||||"},
      {"two strokes", strokes(62, 2, 12), {mem()}, "Mem["},
      {"stems on the baseline", strokes(62, 4, 12, 12, 40), {mem()}, "Mem["},
      {"five strokes on the baseline", strokes(62, 5, 12, 12, 40), {mem()}, "Mem[|||||"},
      {"strokes far apart", strokes(62, 5, 40), {mem()}, "Mem["},
      {"uneven steps", {{62, 12, 65, 46, 102}, {74, 12, 77, 46, 102}, {94, 12, 97, 46, 102}}, {mem()}, "Mem["},
      {"strokes of unlike heights", {{62, 12, 65, 46, 102}, {74, 24, 77, 46, 66}, {86, 12, 89, 46, 102}}, {mem()}, "Mem["},
  };
  for (const auto& c : cases) {
    std::vector<ReadWord> words = c.words;
    restorePipes(words, c.runs, lineInk());
    EXPECT_EQ(wordsText(words), c.text) << c.what;
  }
}

}  // namespace
}  // namespace kavrel::ocr
