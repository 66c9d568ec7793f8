// The marker after a time of day, as the engine misreads it.
#include "time_markers.h"

#include <gtest/gtest.h>

namespace kavrel::ocr {
namespace {

TEST(TimeMarkers, WritesTheMarkerAfterATimeAsPrinted) {
  const struct {
    const char* read;
    const char* written;
  } cases[] = {
      {"Mei Chen 9:31 4m", "Mei Chen 9:31 AM"},
      {"Deploy Bot 10:05 Am", "Deploy Bot 10:05 AM"},
      {"Priya Raman 10:42 4M", "Priya Raman 10:42 AM"},
      {"11 Pm", "11 PM"},
      // The hour of a timeline's row, alone with its marker.
      {"10 4M", "10 AM"},
      {"Top 10 4M", "Top 10 4M"},
      {"14 4M", "14 4M"},
      {"9:31 AM", "9:31 AM"},
      // Lowercase markers are printed so by some clocks.
      {"9 - 10:30 am", "9 - 10:30 am"},
      // Not after a time: a word, a length, a figure of more than an hour.
      {"Am I late?", "Am I late?"},
      {"4m ago", "4m ago"},
      {"Run 12 4m", "Run 12 4m"},
      {"2024 Am", "2024 Am"},
      {"", ""},
      {" 9:31 4m ", " 9:31 AM "},
  };
  for (const auto& c : cases) EXPECT_EQ(withTimeMarkers(c.read), c.written) << c.read;
}

}  // namespace
}  // namespace kavrel::ocr
