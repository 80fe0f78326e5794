// The walls' picture in the table's colours: the game's own look unless the table names others,
// and kickers and lane guides in the accent.

#include "content/TableArt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pinrise::content::Table;
using pinrise::content::TableKicker;
using pinrise::content::TableWall;

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

Table sample() {
  Table t;
  t.walls.push_back({{{4, 4}, {104, 4}, {104, 180}, {4, 180}}, true, true});
  t.walls.push_back({{{20, 60}, {30, 60}, {25, 70}}, true, false});  // an inner block
  TableWall guide{{{16, 118}, {16, 173}}};
  guide.accent = true;
  t.walls.push_back(guide);
  t.kickers.push_back(TableKicker{{{80, 60}, {92, 40}}, 150});
  return t;
}

TEST(TableArt, TheGamesOwnColoursUnlessTheTableNamesItsOwn) {
  Table t = sample();
  const std::string plain = pinrise::content::tableArtSvg(t);
  // Outline and block in the walls' cyan, the block filled deep blue; guide and kicker in pink.
  EXPECT_EQ(count(plain, "stroke=\"#2fd8ff\""), 4u);
  EXPECT_EQ(count(plain, "stroke=\"#c9f6ff\""), 2u);
  EXPECT_EQ(count(plain, "fill=\"#1b1f4a\""), 1u);
  EXPECT_EQ(count(plain, "stroke=\"#ff3fb4\""), 4u);
  EXPECT_EQ(count(plain, "stroke=\"#ffd1ee\""), 2u);

  t.theme.walls = 0x5dffb0;
  t.theme.accent = 0xff8a3d;
  const std::string themed = pinrise::content::tableArtSvg(t);
  for (const char* old : {"#2fd8ff", "#c9f6ff", "#1b1f4a", "#ff3fb4", "#ffd1ee"})
    EXPECT_EQ(themed.find(old), std::string::npos) << old;
  EXPECT_EQ(count(themed, "stroke=\"#5dffb0\""), 4u);
  EXPECT_EQ(count(themed, "stroke=\"#ff8a3d\""), 4u);
  // The cores lean to white, the block's fill to the cabinet's dark.
  EXPECT_EQ(count(themed, "stroke=\"#d8ffec\""), 2u);
  EXPECT_EQ(count(themed, "fill=\"#17382f\""), 1u);
}

}  // namespace
