#include "recognition_command.h"

#include <gtest/gtest.h>

#include <vector>

#include "observations.h"

namespace kavrel::ocr {
namespace {

// A recognizer that answers from a script and logs what it was asked.
class ScriptedRecognizer final : public Recognizer, public LineSink {
 public:
  bool loads = true;
  // Both levels succeed with no text unless a test sets them otherwise.
  Recognition accurate{true, {}, {}};
  Recognition fast{true, {}, {}};
  std::vector<std::string> log;
  std::vector<std::string> lines;

  bool loadImage(const std::string& path) override {
    log.push_back("load " + path);
    return loads;
  }
  Recognition recognize(RecognitionLevel level) override {
    log.push_back(level == RecognitionLevel::accurate ? "accurate" : "fast");
    return level == RecognitionLevel::accurate ? accurate : fast;
  }
  void writeLine(std::string_view line) override {
    // The log takes a bare "line" and the text goes to lines, so the order of calls can be
    // compared apart from the contents.
    log.push_back("line");
    // Builds a string of its own, since the view need not outlive the call.
    lines.emplace_back(line);
  }
};

using Log = std::vector<std::string>;

// With two arguments the second is the path, even when it reads "--boxes" or "-x". With three, the
// middle one must be exactly "--boxes"; other counts give the usage message. The empty logs show
// that nothing is loaded before the arguments are accepted.
TEST(RecognitionCommand, TakesModeAndPathFromTheArgumentCountAlone) {
  const std::string usage(usageMessage);
  const struct {
    std::vector<std::string_view> args;
    int status;
    std::string message;
    Log log;
  } cases[] = {
      {{"kavrel-ocr"}, 2, usage, {}},
      {{}, 2, usage, {}},
      {{"kavrel-ocr", "shot.png"}, 0, "", {"load shot.png", "accurate"}},
      {{"kavrel-ocr", "--boxes"}, 0, "", {"load --boxes", "accurate"}},
      {{"kavrel-ocr", "-x"}, 0, "", {"load -x", "accurate"}},
      {{"kavrel-ocr", "--boxes", "shot.png"}, 0, "", {"load shot.png", "accurate"}},
      {{"kavrel-ocr", "shot.png", "--boxes"}, 2, usage, {}},
      {{"kavrel-ocr", "--BOXES", "shot.png"}, 2, usage, {}},
      {{"kavrel-ocr", "--boxes=1", "shot.png"}, 2, usage, {}},
      {{"kavrel-ocr", "--boxes", "a.png", "b.png"}, 2, usage, {}},
  };
  for (const auto& c : cases) {
    // One case has no arguments at all, so the size is checked before args[1] is read.
    SCOPED_TRACE(c.args.size() > 1 ? std::string(c.args[1]) : "no arguments");
    ScriptedRecognizer recognizer;
    const Outcome outcome = runRecognition(c.args, recognizer, recognizer);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(recognizer.log, c.log);
  }
}

// An accurate pass that succeeds without finding text is final and does not start the fast one.
// When both fail, the message carries the error of the fast pass, the last one tried.
TEST(RecognitionCommand, FallsBackToTheFastLevelOnlyOnFailure) {
  const Recognition failedA{false, {}, "accurate broke"}, failedF{false, {}, "fast broke"};
  // Listed bottom first, so the lines come out as "above", "below" just when they are sorted
  // before writing.
  const Recognition found{true, {at(0.2, 0.1, "below"), at(0.8, 0.1, "above")}, {}};
  const struct {
    const char* name;
    bool loads;
    Recognition accurate, fast;
    int status;
    std::string message;
    Log log;
  } cases[] = {
      {"unreadable image", false, found, found, 2, "could not read image\n", {"load i"}},
      {"empty success is final", true, {true, {}, {}}, found, 0, "", {"load i", "accurate"}},
      {"accurate succeeds", true, found, failedF, 0, "", {"load i", "accurate", "line", "line"}},
      {"accurate fails, fast succeeds", true, failedA, found, 0, "", {"load i", "accurate", "fast", "line", "line"}},
      {"both fail", true, failedA, failedF, 1, "ocr failed: fast broke\n", {"load i", "accurate", "fast"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRecognizer recognizer;
    recognizer.loads = c.loads;
    recognizer.accurate = c.accurate;
    recognizer.fast = c.fast;
    const std::vector<std::string_view> args{"kavrel-ocr", "i"};
    const Outcome outcome = runRecognition(args, recognizer, recognizer);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(recognizer.log, c.log);
    // A success without text writes no lines, and the log already shows that.
    if (c.status == 0 && !recognizer.lines.empty()) {
      EXPECT_EQ(recognizer.lines, (Log{"above", "below"}));
    }
  }
}

TEST(RecognitionCommand, WritesJsonLinesInReadingOrderWithBoxes) {
  ScriptedRecognizer recognizer;
  // Boxes measure y from the bottom, while the JSON measures from the top: "right" spans 0.1 to
  // 0.15, so its top is 1 - 0.15 = 0.85 and its bottom 1 - 0.1 = 0.9. The middles, 0.125 and 0.13,
  // are close enough for one line, so the left edges decide the order.
  recognizer.accurate = {true, {{{0.5, 0.1, 0.2, 0.05}, "right"}, {{0.1, 0.1, 0.2, 0.06}, "left"}}, {}};
  const std::vector<std::string_view> args{"kavrel-ocr", "--boxes", "i"};
  EXPECT_EQ(runRecognition(args, recognizer, recognizer).status, 0);
  EXPECT_EQ(recognizer.lines, (Log{R"({"t":"left","top":0.84,"bottom":0.9})",
                                   R"({"t":"right","top":0.85,"bottom":0.9})"}));
}

}  // namespace
}  // namespace kavrel::ocr
