// The match's currency arithmetic: multipliers, rounding halves to even, sums that stop at the int range.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "MatchTable.h"

namespace {

using namespace match_test;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Currency, CoinsGoThroughTheMultiplierRoundedHalfToEvenAndStopAtTheIntRange) {
  const struct {
    const char* what;
    float base;
    bool doubleCoins;
    int32_t before, amount, after;
  } cases[] = {
      {"12.5 rounds to the even 12", 1.25f, false, 0, 10, 12},
      {"13.5 rounds to the even 14", 1.35f, false, 0, 10, 14},
      {"double coins at 1.25 is 2.5", 1.25f, true, 0, 10, 25},
      {"-2.5 rounds to -2", 2.5f, false, 0, -1, -2},
      {"-3.5 rounds to -4", 3.5f, false, 0, -1, -4},
      {"2.5 rounds to 2", 0.5f, false, 0, 5, 2},
      {"a sum past the top stays at the top", 1, false, kMax - 5, 10, kMax},
      {"a sum past the bottom stays at the bottom", 1, false, kMin + 5, -10, kMin},
      {"a product past the int range saturates before the sum", 4, false, 0, kMax, kMax},
  };
  for (const auto& c : cases) {
    // A new match for each case, since multipliers and power-ups would carry over into the next
    // one.
    MatchTable t;
    t.start();
    GameManager& gm = t.gm();
    gm.coinsMultiplier = c.base;
    // The power-up multiplies the base before rounding: 10 * 2.5 = 25, where rounding first would
    // give 12 * 2 = 24.
    if (c.doubleCoins) gm.addSpecialCoinsMultiplier(2, 9);
    gm.coins = c.before;
    // The last argument chooses between adding (false) and setting (true).
    gm.modifyCurrency("coins", c.amount, false);
    EXPECT_EQ(gm.coins, c.after) << c.what;
  }
}

TEST(Currency, EachCurrencyHasItsOwnRule) {
  MatchTable t;
  t.start();
  GameManager& gm = t.gm();
  gm.coinsMultiplier = 3;
  gm.scoreMultiplier = 1.5f;

  // Each call adds 500 * 1.5 = 750, so two give 1500; if the flag were obeyed, the score would
  // stay at 750.
  gm.modifyCurrency("score", 500, true);  // the flag never sets the score
  gm.modifyCurrency("score", 500, true);
  EXPECT_EQ(gm.score, 1500);
  EXPECT_EQ(t.hud().scoreText->text(), "1.5k");

  gm.modifyCurrency("gems", 5, false);  // never multiplied
  EXPECT_EQ(gm.gems, 5);
  gm.modifyCurrency("gems", 2, true);
  EXPECT_EQ(gm.gems, 2);

  // 1000 * 3 = 3000 when added, but the set below stores 7 as it is, not 21.
  gm.modifyCurrency("coins", 1000, false);
  EXPECT_EQ(t.hud().coinsText->text(), "3.0k");
  gm.modifyCurrency("coins", 7, true);
  EXPECT_EQ(gm.coins, 7);

  // A marker text: changing shards must not rewrite the coins label.
  t.hud().coinsText->setText("untouched");
  gm.modifyCurrency("glassShards", 4, false);
  gm.modifyCurrency("cyberShards", 9, true);
  gm.modifyCurrency("cyberShards", 1, false);
  EXPECT_EQ(gm.glassShards, 4);
  EXPECT_EQ(gm.cyberShards, 10);
  EXPECT_EQ(t.hud().coinsText->text(), "untouched");
  EXPECT_EQ(gm.getCurrency("glassShards"), 0);

  // Emptying the log first lets the exact comparison prove that the wrong name caused one line and
  // no other. Names are case sensitive, so "Coins" leaves the 7 coins alone.
  t.h.log.clearCaptured();
  gm.modifyCurrency("Coins", 10, false);
  EXPECT_EQ(gm.coins, 7);
  EXPECT_EQ(t.h.logLines(), std::vector<std::string>{"(modifyCurrency) INCORRECT CURRENCY!"});
}

TEST(Currency, MultipliersChangeByPercentAndUnknownNamesAreLogged) {
  MatchTable t;
  t.start();
  GameManager& gm = t.gm();
  // Percent are added to a base of 1, so 50 gives 1.5 and 25 gives 1.25.
  gm.modifyMultiplier("score", 50);
  gm.modifyMultiplier("coins", 25);
  EXPECT_FLOAT_EQ(gm.getMultiplier("score"), 1.5f);
  EXPECT_FLOAT_EQ(gm.getMultiplier("coins"), 1.25f);
  EXPECT_EQ(t.hud().scoreMultiplierText->text(), "x1.5");

  gm.addSpecialScoreMultiplier(3, 9);
  EXPECT_FLOAT_EQ(gm.getMultiplier("score"), 1.5f) << "the base value, not the power-up's";

  t.h.log.clearCaptured();
  // An unknown name yields 1, the factor that changes nothing.
  EXPECT_EQ(gm.getMultiplier("gems"), 1);
  gm.modifyMultiplier("gems", 10);
  EXPECT_EQ(t.h.logLines(),
            (std::vector<std::string>{"(getMultiplier) INCORRECT TYPE!", "(modifyMultiplier) INCORRECT CURRENCY!"}));
}

TEST(Currency, DoublingTakesCoinsAndGemsAndStopsAtTheTopLikeTheSums) {
  MatchTable t;
  t.start();
  GameManager& gm = t.gm();
  gm.coinsMultiplier = 5;  // a set amount is not multiplied
  // This is 2^30; doubled it is 2^31, one more than an int32 holds, so the result must stop at the
  // maximum.
  gm.coins = 0x40000000;
  gm.gems = 21;
  gm.score = 300;
  gm.doubleCurrency();
  EXPECT_EQ(gm.coins, kMax);
  EXPECT_EQ(gm.gems, 42);
  EXPECT_EQ(gm.score, 300);
}

// A long match with a huge multiplier: each product already saturates, and so must their sum,
// or the score shows "-2".
TEST(Currency, TheScoreAndEveryCounterStopAtTheTop) {
  MatchTable t;
  t.start();
  GameManager& gm = t.gm();
  // 500 * 1e30 is far past the int range, so the first call already fills the score and the second
  // adds a full int to a full int.
  gm.scoreMultiplier = 1e30f;
  gm.modifyCurrency("score", 500, false);
  gm.modifyCurrency("score", 500, false);
  EXPECT_EQ(gm.score, kMax);
  EXPECT_EQ(t.hud().scoreText->text(), "2147.4m");

  for (const char* kind : {"gems", "glassShards", "pirateShards", "magmaShards", "cyberShards"}) {
    // Set to one below the top, then add 2: the true sum is one past the maximum, the smallest
    // overflow there is.
    gm.modifyCurrency(kind, kMax - 1, true);
    gm.modifyCurrency(kind, 2, false);
  }
  EXPECT_EQ(gm.gems, kMax);
  EXPECT_EQ(gm.glassShards, kMax);
  EXPECT_EQ(gm.pirateShards, kMax);
  EXPECT_EQ(gm.magmaShards, kMax);
  EXPECT_EQ(gm.cyberShards, kMax);
}

}  // namespace
