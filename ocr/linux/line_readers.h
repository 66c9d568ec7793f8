// Reading text lines with one engine per core. Each engine loads the
// recognition model once, on its own thread, while the caller finds the
// lines; the lines are then shared out among the engines as they come free.
#pragma once

#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "line_finder.h"

struct Pix;

namespace kavrel::ocr {

struct LineText {
  std::string text;     // UTF-8; empty when the engine read nothing
  int confidence = 0;   // the engine's mean word confidence, 0 to 100
  // Where the engine found the line's baseline and how high it found its
  // lowercase letters, in pixels of the whole image; no height when it
  // found no baseline.
  double baseline = 0, xHeight = 0;
  // The pitch of its characters, in pixels of the whole image, when enough
  // of them tell that they stand at a fixed pitch; zero otherwise. And the
  // pitch that however few of them show.
  double pitch = 0, evenPitch = 0;
  // Whether its word spaces show a proportional font, however evenly its
  // characters stand.
  bool proportional = false;
  // Whether a letter of it has a mark above it, as an accented letter has.
  bool marksAbove = false;
  // Where the characters read begin and end, in pixels of the whole image;
  // both zero when none were read.
  double left = 0, right = 0;
  // The height of its ink in the whole image, where that is much less than
  // its line's box (the initials inside an avatar whose ring ran into
  // them); zero otherwise.
  int inkHeight = 0;
};

class LineReaders {
 public:
  // Starts `count` engines (at least one), each on a thread of its own, as
  // many as threads can be had.
  explicit LineReaders(unsigned count);
  ~LineReaders();
  LineReaders(const LineReaders&) = delete;
  LineReaders& operator=(const LineReaders&) = delete;

  // The text of each of `lines` in the 8-bit grey image `gray`, in the order
  // given; nothing when no engine could load the model. Called once.
  std::optional<std::vector<LineText>> read(Pix* gray, const std::vector<PixelBox>& lines);

 private:
  struct Job;
  void work(std::shared_future<const Job*> job, std::promise<bool> loaded);

  std::promise<const Job*> job_;
  std::shared_future<const Job*> jobFuture_;
  std::vector<std::future<bool>> loaded_;
  std::vector<std::thread> threads_;
};

// How many engines to run: one per core this process may run on, at most
// four (each holds its own copy of the model).
unsigned engineCount();

}  // namespace kavrel::ocr
