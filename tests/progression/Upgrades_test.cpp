// The upgrades screen in the real menu: buying at and below the price, at and past the top, while
// a count runs; the button's face; the upgrades lesson; the badge; and the match that follows.

#include <gtest/gtest.h>

#include <string>

#include "match/GameManager.h"
#include "menu/IndicatorManager.h"
#include "menu/MenuScene.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "profile/Profile.h"
#include "progression/UpgradesScreenManager.h"

namespace {

using platform::GameObject;
using testing_support::atStep;
using testing_support::MenuScene;
namespace menuAt = pinrise::layout::menu;

// Empty braces give a wallet with nothing in it. The tables below write coins first, so {0, 40} is
// forty gems and no coins.
struct Wallet {
  int coins = 0, gems = 0;
};

// A profile at `step` with a wallet and the stored levels as given.
auto profileWith(int step, Wallet w, std::vector<std::pair<std::string, int>> levels = {}) {
  // The capture is by value because the returned function outlives these parameters. The step is
  // applied first, so the wallet and levels given here stand over anything it stores under the
  // same keys.
  return [=](platform::PreferenceStore& p) {
    atStep(step)(p);
    p.setInt("availableCoins", w.coins);
    p.setInt("availableGems", w.gems);
    // Levels go in as given, with no range check, so a table can store -4 or 9 and see how the
    // menu copes.
    for (const auto& [key, level] : levels) p.setInt(key, level);
  };
}

// Opens the upgrades screen of a real menu and reads it as a player would: the text on the button,
// its currency icon and the pieces of the bar. The helpers find objects anew on each call, so they
// show the state after the latest press.
struct Upgrades {
  MenuScene m;
  template <class Setup>
  explicit Upgrades(Setup setup) : m(setup) {
    m.menu().toggleScreen("upgrades");
    m.h.stepSeconds(1);
  }
  pinrise::UpgradesScreenManager& screen() {
    return *m.menu().upgradesScreen->getComponent<pinrise::UpgradesScreenManager>();
  }
  // The name must be one the screen has a panel for, since the result is used without a check.
  GameObject& panel(const std::string& upgrade) { return *screen().panelOf(upgrade); }
  GameObject& button(const std::string& upgrade) { return *panel(upgrade).find("UpgradeButton"); }
  std::string face(const std::string& upgrade) {
    return button(upgrade).find("UpgradeButtonText")->getComponent<platform::Text>()->text();
  }
  bool iconShown(const std::string& upgrade) { return button(upgrade).find("UpgradeButtonCurrency")->activeSelf(); }
  // Which children of the bar's row are shown, as "01", and which bought one carries the marker.
  std::string shownIn(const std::string& upgrade, int row) {
    // The bar is found by position as the panel's third child. Its row 0 holds the levels reached
    // and row 1 the next one for sale, so lives at level 2 read "012" in row 0. The digits are
    // unambiguous only for indexes below ten.
    std::string out;
    GameObject* r = panel(upgrade).child(2)->child(std::size_t(row));
    for (std::size_t k = 0; k < r->childCount(); ++k)
      if (r->child(k)->activeSelf()) out += std::to_string(k);
    return out;
  }
  int marked(const std::string& upgrade) {
    // A piece counts only if it is shown itself as well as its marker, because a hidden piece may
    // still hold an active child. The first match wins, and -1 means no marker is in view.
    GameObject* r = panel(upgrade).child(2)->child(0);
    for (std::size_t k = 0; k < r->childCount(); ++k)
      if (r->child(k)->activeSelf() && r->child(k)->child(0)->activeSelf()) return int(k);
    return -1;
  }
  // The gem rows lie below the fold.
  void press(const std::string& upgrade) {
    // The upgrade's currency decides the scroll position: 0 is the bottom of the list, 1 the top.
    // A frame then runs before the tap, so the button is pressed where the scrolled list has put
    // it.
    const bool gems = pinrise::upgradeKind(upgrade)->currency == "gems";
    m.at({menuAt::safeArea::upgrades, menuAt::listScreen::scroll})
        ->getComponent<platform::ScrollRect>()
        ->setVerticalNormalizedPosition(gems ? 0 : 1);
    m.h.step();
    m.tap(button(upgrade));
  }
  // A missing key reads as 0, just like a stored zero. Tests that must tell the two apart ask
  // hasKey instead.
  int stored(const char* key) { return m.h.prefs->getInt(key, 0); }
};

// At level zero the marker sits on piece 0 of the first row, while the second row offers piece 1.
TEST(Upgrades, ANewPlayerSeesLevelZeroAndTheFirstPrices) {
  Upgrades u(profileWith(6, {}));
  const struct {
    const char* upgrade;
    const char* face;
    bool icon;
  } rows[] = {
      {"DoubleCoinsUpgrade", "Free", false},  // the lesson's level
      {"TripleScoreUpgrade", "200", true},
      {"CoinsMultiplierUpgrade", "10", true},
      {"ScoreMultiplierUpgrade", "8", true},
      {"LivesUpgrade", "40", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.upgrade);
    EXPECT_EQ(u.shownIn(r.upgrade, 0), "0");
    EXPECT_EQ(u.marked(r.upgrade), 0);
    EXPECT_EQ(u.shownIn(r.upgrade, 1), "1");
    EXPECT_EQ(u.face(r.upgrade), r.face);
    EXPECT_EQ(u.iconShown(r.upgrade), r.icon);
  }
  // Looking at the screen must not store anything. These values are first written by a purchase.
  for (const char* key : {"doubleCoinsValue", "tripleScoreValue", "coinsMultiplierValue", "scoreMultiplierValue",
                          "livesValue"})
    EXPECT_FALSE(u.m.h.prefs->hasKey(key)) << key << ": the match plays with the no-key numbers";
}

// What a press takes and gives, at the price, short of it, at the top and past it (a damaged
// profile: nothing may come free).
TEST(Upgrades, APressChargesTheNextLevelsPriceOrNothing) {
  // Each case gives the state before and after one press. For example, 120 gems at score
  // multiplier level 6 buy level 7 and leave none, and the face changes from a price to "Maxed
  // Out". A null logLine means no message is looked for.
  const struct {
    const char* name;
    const char* upgrade;
    const char* levelKey;
    Wallet before;
    int storedLevel;
    int levelAfter;
    Wallet after;
    const char* face;
    const char* logLine;
  } cases[] = {
      {"coins exactly the price", "TripleScoreUpgrade", "tripleScoreLevel", {200, 0}, 0, 1, {0, 0}, "400", nullptr},
      {"one coin short", "TripleScoreUpgrade", "tripleScoreLevel", {199, 0}, 0, 0, {199, 0}, "200", "NOT ENOUGH GOLD!"},
      {"gems exactly the price", "LivesUpgrade", "livesLevel", {0, 40}, 0, 1, {0, 0}, "100", nullptr},
      {"one gem short", "LivesUpgrade", "livesLevel", {0, 39}, 0, 0, {0, 39}, "40", "NOT ENOUGH GEMS!"},
      {"a free level", "DoubleCoinsUpgrade", "doubleCoinsLevel", {0, 0}, 0, 1, {0, 0}, "400", nullptr},
      {"the last level", "ScoreMultiplierUpgrade", "scoreMultiplierLevel", {0, 120}, 6, 7, {0, 0}, "Maxed Out", nullptr},
      {"at the top", "CoinsMultiplierUpgrade", "coinsMultiplierLevel", {0, 999}, 7, 7, {0, 999}, "Maxed Out", nullptr},
      {"stored above the top", "DoubleCoinsUpgrade", "doubleCoinsLevel", {99999, 0}, 9, 9, {99999, 0}, "Maxed Out",
       nullptr},
      {"lives stored above the top", "LivesUpgrade", "livesLevel", {0, 999}, 5, 5, {0, 999}, "Maxed Out", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh menu for each case keeps one purchase from paying into or blocking the next.
    Upgrades u(profileWith(6, c.before, {{c.levelKey, c.storedLevel}}));
    u.press(c.upgrade);
    // Four seconds pass so that the balances and the button are read after any count has ended.
    u.m.h.stepSeconds(4);
    EXPECT_EQ(u.stored(c.levelKey), c.levelAfter);
    EXPECT_EQ(u.m.wallet().availableCoins, c.after.coins);
    EXPECT_EQ(u.m.wallet().availableGems, c.after.gems);
    EXPECT_EQ(u.face(c.upgrade), c.face);
    if (c.logLine) {
      EXPECT_TRUE(u.m.logged(c.logLine));
    }
    // The face is a C string, so it is wrapped to compare the characters and not the pointers.
    if (std::string(c.face) == "Maxed Out") {
      EXPECT_FALSE(u.iconShown(c.upgrade));
      EXPECT_EQ(u.shownIn(c.upgrade, 1), "") << "nothing left to buy";
    }
  }
}

// The 500 coins would cover the price of 200, so only the running count can be what stops the
// sale.
TEST(Upgrades, NothingIsSoldWhileACountRuns) {
  Upgrades u(profileWith(6, {500, 0}));
  u.m.wallet().animatingCurrency = true;
  u.press("TripleScoreUpgrade");
  EXPECT_TRUE(u.m.logged("PREVENT CURRENCY ANIM"));
  EXPECT_EQ(u.m.wallet().availableCoins, 500);
  // Both the screen's own level and the store must be untouched. The missing key proves that not
  // even a zero was written.
  EXPECT_EQ(u.screen().tripleScoreLevel, 0);
  EXPECT_FALSE(u.m.h.prefs->hasKey("tripleScoreLevel"));
}

TEST(Upgrades, TheLivesUpgradeTopsOutAfterTwoPurchasesAndOnePurchaseStoresEveryValue) {
  // The 500 gems pay for both levels, 40 and 100, and leave 360. The third press is therefore
  // refused because of the top level and not for want of gems.
  Upgrades u(profileWith(6, {0, 500}));
  u.press("LivesUpgrade");
  // The wait also lets a count started by the purchase finish, since a press during one is
  // refused.
  u.m.h.stepSeconds(4);
  // One purchase writes all five numbers: the others at level 0, the no-key numbers.
  pinrise::profile::Profile p(*u.m.h.prefs);
  namespace keys = pinrise::profile::keys;
  EXPECT_EQ(p.get(keys::livesValue), 4);
  EXPECT_EQ(p.get(keys::doubleCoinsValue), 9);
  EXPECT_EQ(p.get(keys::tripleScoreValue), 9);
  EXPECT_EQ(p.get(keys::coinsMultiplierValue), 1);
  EXPECT_EQ(p.get(keys::scoreMultiplierValue), 1);
  EXPECT_EQ(u.face("LivesUpgrade"), "100");
  u.press("LivesUpgrade");
  u.m.h.stepSeconds(4);
  // The profile object was made before this purchase, so it must read the store on each get for
  // the new level to show.
  EXPECT_EQ(p.get(keys::livesLevel), 2);
  EXPECT_EQ(p.get(keys::livesValue), 5);
  EXPECT_EQ(u.face("LivesUpgrade"), "Maxed Out");
  EXPECT_EQ(u.shownIn("LivesUpgrade", 0), "012");
  EXPECT_EQ(u.marked("LivesUpgrade"), 2);
  u.press("LivesUpgrade");
  u.m.h.stepSeconds(4);
  EXPECT_EQ(u.m.wallet().availableGems, 500 - 40 - 100);
  EXPECT_EQ(p.get(keys::livesLevel), 2);
}

// The upgrades lesson's step: only the first double-coins purchase at step 1 moves it on.
TEST(Upgrades, OnlyADoubleCoinsPurchaseAtStepOneEndsTheLesson) {
  // The second row is affordable too, with 1000 coins against a price of 200, so the lesson stays
  // put because of which upgrade it is. The third shows that the same purchase at a later step
  // changes nothing.
  const struct {
    int step;
    const char* upgrade;
    int stepAfter;
  } cases[] = {
      {1, "DoubleCoinsUpgrade", 2},
      {1, "TripleScoreUpgrade", 1},
      {6, "DoubleCoinsUpgrade", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.upgrade) + " at step " + std::to_string(c.step));
    Upgrades u(profileWith(c.step, {1000, 0}));
    u.press(c.upgrade);
    EXPECT_EQ(u.stored("tutorialStep"), c.stepAfter);
  }
}

TEST(Upgrades, TheBadgeCountsWhatTheWalletCanBuyNow) {
  // Each upgrade is weighed against the whole wallet, not against what the others would leave: 10
  // gems count both the 10 and the 8 gem upgrade. In "last levels" only triple score, going from 5
  // to 6, counts. In "a damaged profile" level -4 still counts as buyable and lives at 9 do not.
  const struct {
    const char* name;
    Wallet wallet;
    std::vector<std::pair<std::string, int>> levels;
    int count;
  } cases[] = {
      // The free double coins, 200 for triple score, 10 and 8 gems; lives cost 40.
      {"a new player", {400, 10}, {}, 4},
      {"nothing in the wallet", {0, 0}, {}, 1},
      // The seventh level is never counted, nor the lives past their first purchase.
      {"last levels", {99999, 999}, {{"doubleCoinsLevel", 6}, {"tripleScoreLevel", 5}, {"livesLevel", 2},
                                     {"scoreMultiplierLevel", 7}, {"coinsMultiplierLevel", 6}}, 1},
      {"a damaged profile", {99999, 999}, {{"doubleCoinsLevel", -4}, {"livesLevel", 9}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuScene m(profileWith(6, c.wallet, c.levels));
    auto& badges = *m.h.engine->findWithTagIncludingInactive("MenuManager")->getComponent<pinrise::IndicatorManager>();
    // The refresh is called directly, so the count does not depend on when the menu last made one.
    badges.UpdateIndicators();
    EXPECT_EQ(badges.upgradesAffordable(), c.count);
    EXPECT_EQ(m.shown(menuAt::path::upgradesBadge), c.count > 0);
  }
}

TEST(Upgrades, TheNextMatchPlaysWithWhatWasBought) {
  // The purchases cost 40, 8 and 10 gems, and the double coins level is free, so the wallet covers
  // all four.
  Upgrades u(profileWith(6, {1000, 500}));
  for (const char* upgrade : {"LivesUpgrade", "ScoreMultiplierUpgrade", "CoinsMultiplierUpgrade", "DoubleCoinsUpgrade"}) {
    u.press(upgrade);
    // Without this pause the next press could fall into a running count and buy nothing.
    u.m.h.stepSeconds(4);
  }
  // The fallback of 0 makes a missing key fail here. Level 0 stores 9, so 11 can only come from
  // the purchase.
  EXPECT_EQ(u.m.h.prefs->getFloat("doubleCoinsValue", 0), 11) << "the longer double-coins countdown";
  u.m.h.engine->loadScene("Level1");
  u.m.h.step(2);
  auto* gm = u.m.h.engine->findWithTagIncludingInactive("GameManager")->getComponent<pinrise::GameManager>();
  ASSERT_NE(gm, nullptr);
  // The match must pick up the level 1 numbers from the store: 4 lives, 1.25 for score and 1.1 for
  // coins.
  EXPECT_EQ(gm->livesLeft, 4);
  EXPECT_FLOAT_EQ(gm->scoreMultiplier, 1.25f);
  EXPECT_FLOAT_EQ(gm->coinsMultiplier, 1.1f);
  EXPECT_FALSE(u.m.logged("(UpdateLivesIndicator) INCORRECT LIVES UPGRADE LEVEL!"));
}

}  // namespace
