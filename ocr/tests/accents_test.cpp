// Accented letters: a mark above a letter told from its ink, and the
// accents of the Latin model's reading taken where it agrees on the rest.
#include "accents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawn_ink.h"

namespace kavrel::ocr {
namespace {

// The ink of `rows`, its baseline at the foot of the last row and its
// x-height 5 rows.
bool markAboveIn(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  return markAbove(0, 0, static_cast<int>(rows.front().size()), height, drawnInk(rows), height - 5, 5);
}

TEST(Accents, TellsAMarkAboveALetterFromItsInk) {
  const struct {
    const char* what;
    bool mark;
    std::vector<std::string> rows;
  } cases[] = {
      {"an e with a grave accent", true,
       {"..##....", "...##...", "........", "..####..", ".##..##.", ".######.", ".##.....", "..#####."}},
      {"a u with a diaeresis", true,
       {".##..##.", "........", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..######"}},
      {"an e alone", false, {"..####..", ".##..##.", ".######.", ".##.....", "..#####."}},
      {"the dot of the i beside it, taken in by a loose box", false,
       {"......##", "........", "..####.#", ".##..##.", ".######.", ".##.....", "..#####."}},
      {"a mark as high as the letter: two lines, no accent", false,
       {".####...", ".#..#...", ".####...", "........", ".####...", ".#..#...", ".####..."}},
      {"the dot of an i over its stem", false, {"..##....", "........", "..##....", "..##....", "..##....", "..##....", "..##...."}},
      {"a speck above a body short of the x-height", false,
       {"..##....", "........", "........", ".####...", ".#..#...", ".####..."}},
      {"a speck within the x-height, above the foot of a letter", false,
       {"........", "........", "..##....", "........", ".####...", ".####..."}},
      {"a thick piece of the letter beside a bold one, nearly as wide", false,
       {".######.", ".######.", "........", ".######.", "##....##", "########", "##......", ".#######"}},
  };
  for (const auto& c : cases) EXPECT_EQ(markAboveIn(c.rows), c.mark) << c.what;
}

TEST(Accents, TakesTheLatinReadingWhereItDiffersOnlyInDiacritics) {
  const struct {
    const char* english;
    const char* latin;
    const char* taken;
  } cases[] = {
      {"Apres 5 minutes", "Après 5 minutes", "Après 5 minutes"},
      {"Mises a jour", "Mises à jour", "Mises à jour"},
      {"Ubernommen", "Übernommen", "Übernommen"},
      {"Espana (ano 2026)", "España (año 2026)", "España (año 2026)"},
      {"Derniére", "Dernière", "Dernière"},
      {"Zazolc gesla", "Zażółć gęślą", "Zażółć gęślą"},
      {"Lodz, Sao Paulo, Orsted", "Łódź, São Paulo, Ørsted", "Łódź, São Paulo, Ørsted"},
      // Letters the English model reads otherwise, for want of the accented.
      {"Configuraci6n", "Configuración", "Configuración"},
      {"fiir alle", "für alle", "für alle"},
      {"GréBe", "Größe", "Größe"},
      // Any other difference leaves the English reading.
      {"Release notes", "Relèase notcs", "Release notes"},
      {"d'inactivité", "d’inactivite", "d'inactivité"},
      {"Open", "Open", "Open"},
      {"Open", "Opcn", "Open"},
      {"2 x 3", "2 × 3", "2 x 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(withAccents(c.english, c.latin), c.taken) << c.english;
}

}  // namespace
}  // namespace kavrel::ocr
