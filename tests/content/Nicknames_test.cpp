// The bots' nicknames as content: the game's file, and what a changed file must be refused for.

#include "content/Nicknames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/ContentFile.h"

namespace {

// Loads the bots' names as the game ships them, then has single edits of the file refused, each
// with a stated error. The edits replace exact text, so the list must keep opening with
// "NovaStrike" and "PixelDrift" in that order: the expected errors rely on indexes 0 and 1.
const std::filesystem::path namesFile = testing_support::sourceAssets() / "data" / "nicknames.json";

TEST(Nicknames, TheGamesFileHoldsAHundredNamesOneOfThemHyphenated) {
  std::vector<std::string> errors;
  const auto names = pinrise::content::loadNicknames(namesFile, errors);
  // Checked before the assertion, so a failed load shows its errors before the test stops.
  EXPECT_EQ(errors, std::vector<std::string>{});
  ASSERT_TRUE(names);
  EXPECT_EQ(names->size(), 100u);
  EXPECT_EQ(std::count_if(names->begin(), names->end(), [](const std::string& n) { return n.find('-') != n.npos; }), 1);
}

TEST(Nicknames, AFileWithAWrongNameOrCountIsRefused) {
  // Text to find, its replacement, the error expected. Dropping a name leaves 99 and adding one
  // makes 101; "novastrike" shows that repeats are found regardless of case; "you" is also under
  // four characters, yet the reason expected is the player's name.
  const testing_support::FileEdit edits[] = {
      {R"("NovaStrike", )", "", "nicknames: must hold 100 names"},
      {R"("NovaStrike", )", R"("NovaStrike", "Extra", )", "nicknames: must hold 100 names"},
      {R"("PixelDrift")", R"("novastrike")", "nicknames[1]: repeats nicknames[0]"},
      {R"("PixelDrift")", R"("Pix")", "nicknames[1]: must be 4 to 14 characters"},
      {R"("PixelDrift")", R"("PixelDriftTheFirst")", "nicknames[1]: must be 4 to 14 characters"},
      {R"("PixelDrift")", R"("Pixel Drift")", "nicknames[1]: may hold only letters, digits and one hyphen"},
      {R"("PixelDrift")", R"("Pix-el-Drift")", "nicknames[1]: may hold only letters, digits and one hyphen"},
      {R"("PixelDrift")", R"("-PixelDrift")", "nicknames[1]: may hold only letters, digits and one hyphen"},
      {R"("PixelDrift")", R"("Pixel_Drift")", "nicknames[1]: may hold only letters, digits and one hyphen"},
      {R"("PixelDrift")", "12", "nicknames[1]"},
      {R"("PixelDrift")", R"("you")", "nicknames[1]: is the player's own name"},
      {R"("nicknames")", R"("names")", "nicknames: missing"},
  };
  testing_support::expectEachEditRefused(namesFile, edits, pinrise::content::readNicknames);
}

}  // namespace
