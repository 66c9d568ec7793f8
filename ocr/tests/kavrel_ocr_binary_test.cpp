// The real kavrel-ocr binary as the host runs it, on the bundled samples and
// on files that are no image.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;
using kavrel::testing::runToEnd;

const std::string samples = KAVREL_OCR_SAMPLES;
const std::string usage = "usage: kavrel-ocr [--boxes] <image>\n";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A folder of its own for the files each test makes, removed afterwards.
class KavrelOcrBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kavrel-ocr-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string dir_;
};

TEST_F(KavrelOcrBinary, RefusesABadCommandLineBeforeTouchingAnyFile) {
  const std::string image = samples + "/lines.png";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {image, "--boxes"}, {"-x", image}, {"--boxes", image, image}, {"--BOXES", image}}) {
    const auto run = runToEnd(KAVREL_OCR, args);
    EXPECT_EQ(run.err, usage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 2);
  }
}

TEST_F(KavrelOcrBinary, RefusesWhatIsNoReadableImageQuickly) {
  std::ifstream png(samples + "/lines.png", std::ios::binary), jpeg(samples + "/lines.jpg", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(png)), {});
  const std::string wholeJpeg((std::istreambuf_iterator<char>(jpeg)), {});
  ASSERT_GT(whole.size(), 1000u);
  ASSERT_GT(wholeJpeg.size(), 1000u);
  ASSERT_EQ(::mkfifo((dir_ + "/pipe.png").c_str(), 0600), 0);
  ASSERT_EQ(::symlink((samples + "/nothing-here.png").c_str(), (dir_ + "/dangling.png").c_str()), 0);
  const std::string cases[] = {
      dir_ + "/missing.png",
      dir_,
      write("notes.png", "Total due: 1,280.00\n"),
      write("empty.png", ""),
      write("truncated.png", whole.substr(0, whole.size() / 2)),
      write("header-only.png", whole.substr(0, 33)),
      write("truncated.jpg", wholeJpeg.substr(0, wholeJpeg.size() / 2)),
      dir_ + "/pipe.png",
      dir_ + "/dangling.png",
      samples + "/huge-header.png",
      samples + "/huge-gif-frame.gif",
      samples + "/gif-empty-extension.gif",
      "--boxes",
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    const auto run = runToEnd(KAVREL_OCR, {path}, {}, std::chrono::seconds(10), dir_);
    EXPECT_EQ(run.err, "could not read image\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 2);
  }
}

TEST_F(KavrelOcrBinary, AnImageWithoutTextGivesNothingAndSucceeds) {
  const auto run = runToEnd(KAVREL_OCR, {"--boxes", samples + "/blank.png"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// The engine's parallel regions run on the program's own entry points, not
// the runtime's team of one: the dynamic linker binds the engine's calls to
// the program.
// The program's own definitions take the place of the engine's parallel
// regions and of its loader of the legacy ambiguity table.
TEST_F(KavrelOcrBinary, RunsTheEnginesParallelRegionsItselfAndLeavesItsLegacyTableUnbuilt) {
  const std::string log = dir_ + "/bindings";
  const auto run = runToEnd(KAVREL_OCR, {samples + "/blank.png"},
                            {{"LD_BIND_NOW", "1"}, {"LD_DEBUG", "bindings"}, {"LD_DEBUG_OUTPUT", log}});
  ASSERT_EQ(run.status, 0);
  std::string bindings;
  for (const auto& file : fs::directory_iterator(dir_)) {
    std::ifstream in(file.path());
    bindings += std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::string program = fs::path(KAVREL_OCR).filename();
  for (const std::string symbol : {"GOMP_parallel_sections", "GOMP_sections_next", "GOMP_sections_end_nowait",
                                   "_ZN9tesseract13UnicharAmbigs13LoadUniversalERKNS_10UNICHARSETEPS1_"}) {
    std::istringstream lines(bindings);
    bool toProgram = false;
    for (std::string line; std::getline(lines, line);)
      if (line.find("libtesseract") != std::string::npos && line.find("`" + symbol + "'") != std::string::npos)
        toProgram = line.find("/" + program + " ") != std::string::npos;
    EXPECT_TRUE(toProgram) << symbol;
  }
}

TEST_F(KavrelOcrBinary, ReadsTheSamplesInReadingOrder) {
  const struct {
    std::string image;
    std::string text;  // every line joined by one space
  } cases[] = {
      {"lines.png", "Invoice 2041 Total due: 1,280.00 Thank you for your order"},
      {"lines.jpg", "Invoice 2041 Total due: 1,280.00 Thank you for your order"},
      {"columns.png", "Left column Right column first row second row"},
      {"dark.png", "Dark mode settings Appearance and colours"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    // Run from the samples folder with a relative path.
    const auto run = runToEnd(KAVREL_OCR, {c.image}, {}, std::chrono::seconds(60), samples);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    std::string joined;
    for (const std::string& line : linesOf(run.out)) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, c.text);
  }
}

// The lines of `expected` that are not among `lines` in that order, each
// as a whole line.
std::vector<std::string> missingInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  std::vector<std::string> missing;
  auto at = lines.begin();
  for (const std::string& line : expected) {
    const auto found = std::find(at, lines.end(), line);
    if (found == lines.end()) missing.push_back(line);
    else at = found + 1;
  }
  return missing;
}

TEST_F(KavrelOcrBinary, ReadsTheKindsOfTextThatInterfacesShow) {
  // Cut from the interface screenshots of the benchmark set: each holds text
  // that a reading of the whole page, decided once for the whole image,
  // loses or runs together.
  const struct {
    std::string image;
    std::vector<std::string> lines;
  } cases[] = {
      {"classes/polarity.png",  // white text on a blue bubble beside dark text on grey
       {"Hi! Did you get a chance to look at the slides for Friday?", "10:12",
        "Yes, they look great. I would move the pricing table before the", "roadmap though."}},
      {"classes/dimmed.png",  // dark grey on mid grey behind a dialog
       {"Website redesign", "Mobile app 3.0", "Data warehouse migration", "Customer portal", "Billing service v2",
        "Support chatbot", "Internal wiki"}},
      {"classes/short-items.png",  // column letters, row numbers, one-digit cells
       {"A", "B", "D", "1", "Category", "Jan", "Feb", "Mar", "2", "Rent", "2,400", "2,400", "3", "Salaries", "18,250",
        "4", "Software", "640", "712", "5", "Travel", "0", "1,315"}},
      {"classes/small-grey.png",  // grey times and counts beside names and messages
       {"Mia Lopez", "10:24", "Sure, send it over", "Daniel Kim", "09:58", "The build is green again", "2",
        "Design sync", "Yesterday", "Ana: new icons are up", "14", "Thanks!", "Ops alerts", "Mon",
        "Disk usage at 91% on db-2", "3"}},
      // Menu entries and their shortcuts, far apart on each row. The page
      // typed three full stops after "Open file", which look as an ellipsis
      // does and are read as one, as a menu sets it.
      {"classes/row-items.png",
       {"New Window", "Open file\u2026", "Ctrl+O", "Open Recent", "Save", "Ctrl+S", "Save As\u2026", "Ctrl+Shift+S",
        "Revert to Saved", "Export"}},
      {"classes/process-list.png",  // a terminal's columns: numbers that begin a row, a selected row
       {"PID USER", "2311 ana", "20 0 1.2G 201M 64M R 9.8 1.3 0:14.02 kavrel-ocr bench.png", "1590 ana",
        "20 0 640M 52M 33M S 0.7 0.3 0:03.45 /usr/bin/pipewire", "2204 ana",
        "20 0 220M 18M 12M S 0.3 0.1 0:00.91 bash"}},
      {"classes/empty-cells.png",  // a dash alone in each empty cell of a row, which the engine passes over
       {"Pending", "0", "2m", "-", "-", "Running", "2"}},
      {"classes/dashes.jpg",  // em dashes alone in a table's cells, their edges doubled by the codec
       {"Route", "/search", "84 ms", "/export", "\u2014", "\u2014"}},
      {"classes/signed-amounts.png",  // a minus sign before each amount, a flat bar that stood apart
       {"\u2212\u20AC 23.40", "+\u20AC 120.00", "\u2212\u20AC 8.95", "\u2212\u20AC 11.99"}},
      {"classes/thumbnails.png",  // a video's length on a badge that ran into its thumbnail's corner
       {"How tides really work", "18:22", "Restoring a ship's chronometer", "1:02:47"}},
      {"classes/figure-range.png",  // an en dash between figures, the x-height the engine took their height
       {"Standup", "9 \u2013 9:30am"}},
      {"classes/round-letters.png",  // a bold "404" whose letters' edges are rings around their counters'
       {"404", "This page drifted away"}},
      {"classes/chevrons.jpg",  // a left chevron that a JPEG's blur made the engine read as a pound sign
       {"March 2024", "Today", "\u2039", "\u203A"}},
      {"classes/large-figures.jpg",  // the same in a JPEG, each 4's edge as hollow as a check box's
       {"404", "This page drifted away"}},
      {"classes/votes.png",  // a vote's filled triangles above and below its count, read as "A" and "V"
       {"\u25B2", "214", "\u25BC", "\u25B2", "371", "\u25BC"}},
      {"classes/bold-word.png",  // a short bold word that the engine reads only a little smaller
       {"Mail", "Search in mail", "Settings"}},
      {"classes/tags.png",  // a tag right after a title, read as one line with it
       {"Support right Control as the watched key enhancement", "#509 opened 4 days ago by ravishah"}},
      {"classes/quantity.png",  // a doubtful line that the engine reads two ways at two sizes
       {"Mechanical keyboard, 75% layout, hot-swappable switches", "In Stock", "Qty: 1"}},
      {"classes/filled-tag.png",  // white on colour in a card's corner, whose rounded ends are no quotes
       {"Team", "Popular", "$12", "per user / month"}},
      {"classes/field.png",  // a placeholder in a wide field, whose outline looks like a rule
       {"Message #ocr"}},
      {"classes/card-mask.png",  // the hidden digits of a card, bullets beside words that were read as "eeee"
       {"Visa \u2022\u2022\u2022\u2022 4242", "Visa \u2022\u2022\u2022\u2022 4242"}},
      {"classes/select-arrows.png",  // the small arrows of drop-downs, alone at the far end of their fields
       {"Destination", "Brother HL-2350 (Office)", "\u25BE", "Layout", "Portrait", "\u25BE"}},
      {"classes/json-keys.png",  // a quoted key whose colon stands in a cell of its own, and its value
       {"\"name\": \"Ilse Brandt\","}},
      {"classes/json-short-key.png",  // a short quoted key whose colon a reading at twice the size passed over
       {"\"id\": \"ord_4471\","}},
      {"classes/icon-list.png",  // a subtitle beside an icon twice its height, once taken for a bar of it
       {"Tidewater Notes", "Gardenly", "Productivity", "Lifestyle \u00B7 Plants"}},
      {"classes/badges.png",  // a white count on a round red badge, which came out as a black disc
       {"Inbox", "94", "Assigned to me", "5"}},
      {"classes/chat-times.png",  // the time after each message, smaller than its text
       {"Did the movers confirm Thursday? 18:42", "Great. I'll take the plants 18:46",
        "Keys are in the mailbox 09:03", "Got them, thanks! 09:17", "See you at the new place 09:20"}},
      {"classes/small-text.png",  // a preview's small text, whose edges ran into bands as even as rules
       {"Quarterly Field Report", "Northern district survey results for the third quarter with"}},
      {"classes/forecast.png",  // a forecast's highs side by side, each read alone as letters ("g\u00B0")
       {"7\u00B0", "9\u00B0", "11\u00B0", "8\u00B0", "5\u00B0", "6\u00B0"}},
      {"classes/transparent.png",  // black text on a transparent background
       {"How tides work",
        "Twice a day the sea rises and falls along most coasts. The pull of the Moon is the main cause: the side of "
        "the Earth facing the Moon",
        "enclosed seas hardly notice the tide at all."}},
      {"classes/lossy.jpg",  // a JPEG's ringing, which would bridge the columns of a list
       {"PDF document", "Budget Q1.ods", "88 kB", "Spreadsheet", "3 Feb 2024, 09:15", "Budget Q2.ods", "91 kB",
        "Spreadsheet", "4 May 2024, 11:40", "Board meeting notes.odt", "34 kB", "Text document", "Yesterday, 18:27"}},
      {"classes/light-avatar.png",  // white bold initials on a light fill, which fill more of their box than it
       {"NK", "online"}},
      {"classes/avatar-names.png",  // initials whose avatar's ring ran into them, as small as the name beside them
       {"MK Mika Korhonen", "SB Sofie Berg", "TN Tom\u00e1s Navarro", "AW AmaraWilson"}},
      {"classes/underlined-headings.png",  // headings whose descenders run into the rule under them
       {"History", "Ships rounding the cape met shifting sandbanks and strong currents; in 1747 the crown approved",
        "Design"}},
      {"classes/faint-tag.jpg",  // a tag whose corners the codec wore away, between a path and a count
       {"kavrel / ocr / core / reading_order.cpp", "main", "Blame \u00B7 58 lines (44 loc)"}},
      {"classes/line-numbers.jpg",  // line numbers beside code, a dotted zero and a word blurred taller
       {"9", "10", "// Lines whose middles differ by no more than the tolerance share a row.", "11",
        "bool sameRow(double a, double b) {"}},
      {"classes/table-cells.jpg",  // bits of a table's faint rules that the codec left above and below its cells
       {"88121", "lena.k@example.com", "88219", "sofia.r@example.com"}},
      {"classes/bands.jpg",  // letters the codec ran into the edges of a coloured header and a selected row
       {"PID USER", "PRI NI VIRT RES SHR S CPU% MEM% TIME+ Command", "2311 ana",
        "20 0 1.2G 201M 64M R 9.8 1.3 0:14.02 kavrel-ocr bench.png"}},
      {"classes/steps.jpg",  // the steps of a form joined by short rules, which are no dashes of their names
       {"Details", "2", "Members", "3", "Billing"}},
      {"classes/threaded-steps.png",  // numbered discs, one outlined, on the rule that joins them: one garbled line
       {"1", "2", "3", "4", "Ordered", "Shipped", "Out for delivery", "Delivered"}},
      {"classes/stacked-names.png",  // names over their addresses set tight, descenders meeting the dots below
       {"Joaquim Pereira", "joaquim.pereira@gmail.com", "Qiyang Zhu (Jojo)", "jojo.zhu@quayside.io",
        "Priya Jayaraghavan", "priya.j@harbor.dev"}},
      {"classes/name-over-address.png",  // the tail of the "y" and a parenthesis meeting the address below
       {"Ana Ribeiro (you)", "ana.ribeiro@harbor.dev"}},
      {"classes/shortcut-keys.png",  // the command and shift keys' signs, read as "36" and "Tt"
       {"New Tab", "\u2318T", "New Private Window", "\u21E7\u2318N", "Close Window", "\u21E7\u2318W", "\u2318S"}},
      {"classes/chips.jpg",  // filter chips whose faint outlines the codec left in bits between them
       {"Stops", "Price", "Times"}},
      {"classes/struck.png",  // tasks done, struck through, beside a label and a sum that are not
       {"Completed 3", "Water the plants", "Pay electricity bill", "Paid 42.10", "Reply to Marco's email"}},
      {"classes/links-beside-logo.png",  // small links further apart than their height, beside a large logo
       {"The Meridian", "World", "Business", "Science", "Culture", "Opinion"}},
      {"classes/middle-dots.png",  // middle dots between a name, a handle and a time
       {"Ravi Shah @ravishah \xC2\xB7 2h", "Technology \xC2\xB7 Trending", "Mei Chen @meichen \xC2\xB7 5h"}},
      {"classes/text-on-gradient.png",  // bold white text over a gradient, more of it than any one level behind it
       {"Dusk Studio", "Light for the hour after", "sunset", "Lamps designed and made by hand in Porto since 2009."}},
      {"classes/axis-labels.png",  // short labels the engine misreads at the reading height ("Ws" for "W8")
       {"W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8"}},
      {"classes/keys.jpg",  // keys of shortcuts whose outlines the codec broke into pieces between them
       {"Ctrl", "K", "Bold", "/", "Insert link", "Ctrl", "L", "Submit comment", "Ctrl", "Enter"}},
      {"classes/avatars.jpg",  // initials in avatars the codec's blur ran into; ticket numbers with hyphens
       {"KAV-260", "JS", "KAV-288", "JS", "KAV-297", "KAV-271", "KAV-318", "KAV-301", "LP"}},
      {"classes/small-avatars.jpg",  // initials the codec's blur ran into one run of ink
       {"KAV-301", "LP", "MK", "KAV-275", "MK", "AB"}},
      {"classes/links-on-dark.jpg",  // faint slivers the codec's ringing left between two links
       {"Relaydesk", "Contacts", "Conversations", "Marketing", "Sales", "Reports"}},
      {"classes/chip-under-day.jpg",  // an event's word the codec ran into its chip, the chip into the day above
       {"1", "2", "3", "Sprint 14 starts"}},
      {"classes/chips-side-by-side.jpg",  // two chips whose words the codec ran into their edges, a speck atop one
       {"12", "13", "Team offsite", "Team offsite", "Lunch"}},
      {"classes/axis-labels-on-rule.png",  // a chart's value labels whose units run into its value axis
       {"p95 latency by route", "400 ms", "200 ms", "0 ms", "/search", "/orders"}},
      {"classes/hour-under-day.png",  // an hour label whose top touches the rim of the disc of today's date
       {"THU", "14", "8 AM", "Stand-up", "9 AM"}},
      {"classes/reactions.png",  // a reaction's pill whose outline touches the count of replies below it
       {"eyes 2", "3 replies"}},
      {"classes/small-pills.png",  // labels on pills 12 to 15 px high after a title, their outlines run into their text
       {"Retry uploads after a network timeout enhancement", "Docs: explain the --boxes output documentation",
        "good first issue", "#1271 opened last week by rsilva"}},
      {"classes/blurred-figures.jpg",  // "27" blurred into one mark inked along its top and bottom, open at its ends
       {"East", "1530", "402.2", "West", "96", "27.5"}},
      {"classes/ticks.png",  // ticks beside the time of a message sent, which the engine reads as "vv"
       {"Yes! Meet at the trailhead at 9?", "08:15 \u2713\u2713"}},
      {"classes/quarters.png",  // bold labels of quarters, the first of which the engine reads as "Qi"
       {"Q1", "Q2", "Q3", "Q4", "1,204", "1,318"}},
      {"classes/days.png",  // the days of a week in a month's grid, "17" read as "7" at the reading height
       {"11", "12", "13", "15", "16", "17", "Standup"}},
      {"classes/heavy-figures.png",  // a balance in large heavy figures, each 8 a ring around two counters
       {"Current account \u00b7\u00b7 4821", "\u20ac 2,418.36", "Available \u20ac 2,318.36"}},
      {"classes/heavy-name.png",  // a name in a heavy face at twice the size, its round letters as filled as dots
       {"Beacon"}},
      {"classes/heavy-kpis.png",  // figures in a heavy face at twice the size, run together around their counters
       {"Deploys this month", "Median rollout", "Rollbacks", "Revenue", "8,468", "4m 38s", "B-48", "$84,890"}},
      {"classes/blurred-stars.jpg",  // small filled stars whose notch between the legs the codec filled with grey
       {"\u2605\u2605\u2605\u2605\u2606 (128)", "\u2605\u2605\u2605\u2605\u2605 (12)"}},
      {"classes/calendar.png",  // today's date in a disc and an event's chip, both touching the grid's rules
       {"13", "14", "15", "Design review", "Lunch"}},
      {"classes/ranks.png",  // light grey ranks before dark headlines, read as nothing
       {"MOST READ", "1 Why the night train is back in fashion", "2 The quiet return of the public library",
        "3 A chef who cooks only with seaweed", "4 Inside the race to map the deep sea"}},
      {"classes/stars.png",  // a rating's stars, four filled and one outlined, which the engine reads as "wk ww"
       {"Lightweight rain shell", "\u2605\u2605\u2605\u2605\u2606 4.2 (318 reviews)"}},
      {"classes/password.png",  // a password's dots in its field, which the engine reads as nothing
       {"Password *", "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022",
        "At least 12 characters, one number."}},
      {"classes/accents.png",  // accented letters of a French page, which the English model has none of
       {"G\u00E9n\u00E9ral", "S\u00E9curit\u00E9 et confidentialit\u00E9", "R\u00E9seau", "\u00C9cran",
        "Accessibilit\u00E9", "Mises \u00E0 jour", "\u00C0 propos"}},
      {"classes/accents-rows.png",  // German and Spanish rows: "\u00DF" read as "B", "\u00FC" as "ii", "\u00F3" as "6"
       {"Gr\u00F6\u00DFe der Schrift", "Mittel", "\u00DCbernommen f\u00FCr alle Fenster", "Configuraci\u00F3n regional",
        "Espa\u00F1a (a\u00F1o 2026)"}},
      {"classes/changes.png",  // filled triangles before changes, read as a "4" and as half a "V"
       {"Users", "Sessions", "Bounce rate", "Avg. duration", "48,210", "71,905", "41.2%", "2m 41s",
        "\u25B2 12.4% vs previous", "\u25B2 8.1% vs previous", "\u25BC 2.3% vs previous", "\u22120:12 vs previous"}},
      {"classes/tree-branches.png",  // a tree's branches, one mark through all its rows, dropped as a picture
       {"harbor-cli v0.9.1 (/home/dev/harbor/cli)", "\u251C\u2500\u2500 clap v4.5.2",
        "\u2502 \u251C\u2500\u2500 clap_builder v4.5.2", "\u2502 \u2514\u2500\u2500 clap_derive v4.5.0 (proc-macro)",
        "\u251C\u2500\u2500 harbor-core v0.9.1 (/home/dev/harbor/core)", "\u2502 \u251C\u2500\u2500 serde v1.0.197",
        "\u2502 \u2514\u2500\u2500 tokio v1.36.0", "\u2514\u2500\u2500 tracing v0.1.40",
        "\u251C\u2500\u2500 pin-project-lite v0.2.13", "\u2514\u2500\u2500 tracing-core v0.1.32 (*)"}},
      {"classes/column-hyphens.png",  // hyphens under a table's headings, too flat for a row, read as letters
       {"Mode", "LastWriteTime", "Length Name", "----", "-------------", "------ ----"}},
      {"classes/diff-stat.png",  // a diff stat's squares between a count and a path, read as "Bm@mm"
       {"+31 \u22126", "ocr/lines/line_finder.cpp", "+15 \u22120", "ocr/tests/line_finder_test.cpp", "+2 \u22123"}},
      {"classes/dotted-zeros.png",  // a listing's dotted zeros alone, read as copyright signs
       {"0 512M 0 part /boot/efi", "0 15.9G 0 part [SWAP]"}},
      {"classes/menu-dots.png",  // a menu button's three dots, read as three lines of "a"
       {"Authenticator", "\u22EE"}},
      {"classes/switch-off.png",  // a switch's knob in its outline, read as "'e )" after its label
       {"Off"}},
      {"classes/labels.png",  // a label after a title, its text lost to the title's polarity
       {"README: document --boxes output documentation", "good first issue"}},
      {"classes/sideways.jpg",  // a JPEG stored on its side, turned upright by its EXIF orientation
       {"Battery", "Charge level", "Show battery percentage", "Power Saving", "Dim screen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    const auto run = runToEnd(KAVREL_OCR, {samples + "/" + c.image}, {}, std::chrono::seconds(60));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(missingInOrder(linesOf(run.out), c.lines), std::vector<std::string>{}) << run.out;
  }
}

TEST_F(KavrelOcrBinary, GivesEachLineItsVerticalExtentInJson) {
  const auto run = runToEnd(KAVREL_OCR, {"--boxes", samples + "/lines.png"}, {}, std::chrono::seconds(60));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  // The three lines are drawn 42 px apart from 16 px down in an image 150 px
  // high, in a font whose ascent is 23 px and descent 6 px: each line's box
  // runs from the top of its ascent to the bottom of its descent, whatever
  // letters it holds.
  const struct {
    std::string text;
    double top, bottom;
  } expected[] = {{"Invoice 2041", 16 / 150.0, 45 / 150.0}, {"Total due: 1,280.00", 58 / 150.0, 87 / 150.0},
                  {"Thank you for your order", 100 / 150.0, 129 / 150.0}};
  const auto lines = linesOf(run.out);
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto object = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(object.size(), 3u);
    EXPECT_EQ(object["t"], expected[i].text);
    EXPECT_NEAR(object["top"].get<double>(), expected[i].top, 0.02);
    EXPECT_NEAR(object["bottom"].get<double>(), expected[i].bottom, 0.02);
  }
}

}  // namespace
