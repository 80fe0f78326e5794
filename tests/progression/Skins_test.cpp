// The skins screen in the real menu: the purchase rule, browsing round a tab and the slide that
// holds further presses back, every text the price label shows, the lock pictures, the tabs, and
// the menu's ball painted with the choice when the screen closes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menu/MenuScene.h"
#include "platform/Image.h"
#include "platform/LocalizedText.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "progression/SkinInfo.h"
#include "progression/SkinManager.h"
#include "progression/SkinsScreenManager.h"

namespace {

using platform::GameObject;
using testing_support::atStep;
using testing_support::MenuScene;
namespace menuAt = pinrise::layout::menu;

// Builds the real menu from a stored profile and reaches its parts by lookup at each call, so no
// object pointer is held here across steps. Whatever the player owns has to go through the
// constructor's setup, because the menu reads the profile as it starts.
struct Skins {
  MenuScene m;
  // The setup runs after atStep(6), so a value it sets wins over one from the step profile.
  explicit Skins(std::function<void(platform::PreferenceStore&)> setup = {})
      : m([setup](platform::PreferenceStore& p) {
          atStep(6)(p);
          // The default argument is an empty std::function, and calling one throws
          // std::bad_function_call.
          if (setup) setup(p);
        }) {}

  GameObject& screen() { return *m.menu().skinsScreen; }
  pinrise::SkinsScreenManager& manager() { return *screen().getComponent<pinrise::SkinsScreenManager>(); }
  pinrise::SkinManager& painter() {
    return *m.h.engine->findWithTagIncludingInactive("MenuManager")->getComponent<pinrise::SkinManager>();
  }
  // Opening and closing are the same toggle, so the two helpers must alternate: a second open() in
  // a row would close the screen.
  void open() {
    m.menu().toggleScreen("skins");
    m.h.stepSeconds(0.5);
  }
  void close() {
    m.menu().toggleScreen("skins");
    m.h.step();
  }
  // The result of GetSkin is dereferenced unchecked, so the type and number must name a skin in
  // the catalogue. Numbers count from 1, up to 15 for balls and 13 for pins.
  GameObject& skin(const char* type, int n) { return *manager().GetSkin(type, n); }
  // Views a skin as a tap on its button does.
  void view(const char* type, int n) {
    // Both sides are yes-or-no answers, and the tab is switched when they disagree: "pin" with
    // "balls" active gives false != true and toggles, "ball" with "balls" gives true != true and
    // stays. The toggle is ignored during a preview slide, so let a slide finish before viewing a
    // skin of the other type.
    if ((std::string(type) == "ball") != (manager().activeTab == "balls")) manager().ToggleSkinTab();
    manager().selectSkin(skin(type, n));
  }
  std::string label() { return priceLabel().getComponent<platform::Text>()->text(); }
  GameObject& priceLabel() { return *m.h.engine->findWithTagIncludingInactive("SkinUnlockCondition"); }
  float buyAlpha() { return manager().buyButton->color.a; }
  // Ownership is asked by the skin's name, not its number, since the stored lists hold names such
  // as "BLUE,CHROME".
  bool owned(const char* type, int n) {
    return manager().SkinAlreadyBought(type, skin(type, n).getComponent<pinrise::SkinInfo>()->skinName);
  }
  // A hidden lock is inactive, so the lookup has to include inactive objects to be able to answer
  // false.
  bool centerLock(const char* tag) { return m.h.engine->findWithTagIncludingInactive(tag)->activeSelf(); }
};

// Ball 2 sells for 60 gems, ball 5 for 10 glass shards, 7 pirate, 9 magma, 11 cyber; ball 14
// unlocks at tier 5 of the power-ups, ball 15 of the scoreboard, flipper 13 of the coins spent.
TEST(SkinPurchase, TakesTheTrueBalanceWhenItCoversThePriceAndUnlocksOnce) {
  struct Case {
    const char* what;
    const char* type;
    int skin;
    const char* key;  // what the player holds, set before the menu starts
    int amount;
    bool unlocks;
    const char* spent;  // the balance left afterwards
    int left;
  };
  // Pairs on either side of a limit pin the comparison down: 60 gems buy ball 2 and leave 0, while
  // 59 buy nothing and stay 59. The tier rows set no gems and expect 0 afterwards, so a charge
  // made along with an achievement unlock would show.
  const Case cases[] = {
      {"gems exactly", "ball", 2, "availableGems", 60, true, "availableGems", 0},
      {"gems one short", "ball", 2, "availableGems", 59, false, "availableGems", 59},
      {"glass exactly", "ball", 5, "availableGlassShards", 10, true, "availableGlassShards", 0},
      {"glass one short", "ball", 5, "availableGlassShards", 9, false, "availableGlassShards", 9},
      {"pirate exactly", "ball", 7, "availablePirateShards", 10, true, "availablePirateShards", 0},
      {"pirate one short", "ball", 7, "availablePirateShards", 9, false, "availablePirateShards", 9},
      {"magma exactly", "ball", 9, "availableMagmaShards", 10, true, "availableMagmaShards", 0},
      {"magma one short", "ball", 9, "availableMagmaShards", 9, false, "availableMagmaShards", 9},
      {"cyber exactly", "ball", 11, "availableCyberShards", 10, true, "availableCyberShards", 0},
      {"cyber one short", "ball", 11, "availableCyberShards", 9, false, "availableCyberShards", 9},
      {"shards of another kind", "ball", 5, "availableCyberShards", 50, false, "availableCyberShards", 50},
      {"gold spent tier 5", "pin", 13, "goldSpentTier", 5, true, "availableGems", 0},
      {"gold spent tier 4", "pin", 13, "goldSpentTier", 4, false, "availableGems", 0},
      {"scoreboard tier 5", "ball", 15, "scoreboardTopTier", 5, true, "availableGems", 0},
      {"scoreboard tier 4", "ball", 15, "scoreboardTopTier", 4, false, "availableGems", 0},
      {"power-ups tier 5", "ball", 14, "powerupsCollectedTier", 5, true, "availableGems", 0},
      {"power-ups tier 4", "ball", 14, "powerupsCollectedTier", 4, false, "availableGems", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new menu for each case keeps a purchase or a balance from leaking into the next one.
    Skins s([&](platform::PreferenceStore& p) { p.setInt(c.key, c.amount); });
    s.open();
    // buySkin takes no argument and acts on the skin in view, so the view must come first.
    s.view(c.type, c.skin);
    s.manager().buySkin();
    EXPECT_EQ(s.owned(c.type, c.skin), c.unlocks);
    EXPECT_EQ(s.m.h.prefs->getInt(c.spent, 0), c.left);
    EXPECT_EQ(s.m.h.prefs->getInt("skinsBoughtStat", 0), c.unlocks ? 1 : 0);
    // This holds for the pin case too: the first unlock of either type writes the balls' list, and
    // before it the key does not exist.
    EXPECT_EQ(s.m.h.prefs->hasKey("ballsUnlocked"), c.unlocks);
    EXPECT_EQ(s.skin(c.type, c.skin).child(0)->activeSelf(), !c.unlocks) << "the lock overlay";
    if (c.unlocks) {
      EXPECT_EQ(s.label(), "Select");
    }
  }
}

// Starts with 70 gems: the first press pays 60 for ball 2, the second chooses it and leaves the 10
// alone.
TEST(SkinPurchase, AnOwnedSkinIsChosenNotChargedAndASecondPressFindsTheWalletEmpty) {
  Skins s([](platform::PreferenceStore& p) { p.setInt("availableGems", 70); });
  s.open();
  s.view("ball", 2);
  s.manager().buySkin();
  ASSERT_TRUE(s.owned("ball", 2));
  // ballIndex is the chosen ball, apart from selectedBallIndex, which follows the one being
  // viewed.
  EXPECT_EQ(s.manager().ballIndex, 1) << "bought, not yet chosen";
  s.manager().buySkin();
  EXPECT_EQ(s.manager().ballIndex, 2);
  EXPECT_EQ(s.label(), "Selected");
  EXPECT_EQ(s.m.wallet().availableGems, 10);

  // The next skin costs 120: with 10 left, two presses in a row buy nothing.
  s.view("ball", 3);
  s.manager().buySkin();
  s.manager().buySkin();
  EXPECT_FALSE(s.owned("ball", 3));
  EXPECT_EQ(s.m.wallet().availableGems, 10);
  // The starting skin BLUE is written together with the first purchase, although the setup stored
  // no list.
  EXPECT_EQ(s.m.h.prefs->getString("ballsUnlocked", ""), "BLUE,CHROME");
  EXPECT_EQ(s.m.h.prefs->getString("pinsUnlocked", ""), "BLUE");
  EXPECT_EQ(s.m.h.prefs->getInt("skinsBoughtStat", 0), 1);
}

// Ball 2 keeps its price of 60 gems and gains a condition that tier 5 meets, so two routes to the
// unlock are open at once. The name must still be added once and the statistic raised by one.
TEST(SkinPurchase, ARecordWithAPriceAndAMetConditionUnlocksOnce) {
  Skins s([](platform::PreferenceStore& p) {
    p.setInt("availableGems", 100);
    p.setInt("goldSpentTier", 5);
  });
  s.open();
  auto& record = *s.skin("ball", 2).getComponent<pinrise::SkinInfo>();
  record.unlockCondition = "goldSpentTier";
  s.manager().buyBallSkin(2);
  EXPECT_EQ(s.m.h.prefs->getString("ballsUnlocked", ""), "BLUE,CHROME");
  EXPECT_EQ(s.m.h.prefs->getInt("skinsBoughtStat", 0), 1);
}

TEST(SkinPurchase, ACurrencyOutsideTheRuleChargesNothing) {
  Skins s([](platform::PreferenceStore& p) { p.setInt("availableCoins", 5000); });
  s.open();
  auto& record = *s.skin("ball", 2).getComponent<pinrise::SkinInfo>();
  // 5000 coins would cover the price of 60, so a refusal can come only from the currency and not
  // from the balance.
  record.currencyType = "coins";
  s.manager().buyBallSkin(2);
  EXPECT_FALSE(s.owned("ball", 2));
  EXPECT_EQ(s.m.wallet().availableCoins, 5000);
  s.view("ball", 2);
  // The label still gives the price, with sprite 1 where a gem price has sprite 0.
  EXPECT_EQ(s.label(), "60 <sprite=1>");
}

TEST(SkinsScreen, BrowsingWrapsRoundEachTabAndWaitsForTheSlide) {
  Skins s;
  s.open();
  auto& screen = s.manager();
  EXPECT_EQ(screen.activeTab, "pins");
  screen.prevSkin();
  // The index moves at the press, from 1 back round to 13, before the slide has ended.
  EXPECT_EQ(screen.selectedPinIndex, 13);
  EXPECT_TRUE(screen.skinPreviewAnimationPlaying);
  screen.nextSkin();  // during the slide: nothing
  screen.ToggleSkinTab();
  EXPECT_EQ(screen.selectedPinIndex, 13);
  EXPECT_EQ(screen.activeTab, "pins");
  s.m.h.stepSeconds(0.5);
  EXPECT_FALSE(screen.skinPreviewAnimationPlaying);
  // Going from 13 to 1 also shows that the press refused during the slide was dropped, not queued:
  // a queued one would have brought the index to 1 already, and this press to 2.
  screen.nextSkin();
  EXPECT_EQ(screen.selectedPinIndex, 1);
  s.m.h.stepSeconds(0.5);

  screen.ToggleSkinTab();
  screen.prevSkin();
  EXPECT_EQ(screen.selectedBallIndex, 15);
  // The centre follows once the slide has passed.
  auto* center = s.m.h.engine->findWithTag("SkinPreview")->getComponent<platform::Image>();
  s.m.h.stepSeconds(0.5);
  EXPECT_EQ(center->sprite->path, "sprites/skins/ball15.svg");
  screen.nextSkin();
  s.m.h.stepSeconds(0.5);
  EXPECT_EQ(screen.selectedBallIndex, 1);
  EXPECT_EQ(center->sprite->path, "sprites/skins/ball1.svg");

  // Closed during a slide, the screen browses again when it comes back.
  screen.nextSkin();
  // close() steps a single frame, far less than the half second given to the other slides, so the
  // slide is cut off midway.
  s.close();
  s.open();
  EXPECT_FALSE(screen.skinPreviewAnimationPlaying);
  EXPECT_EQ(center->sprite->path, "sprites/skins/ball2.svg");
}

TEST(SkinsScreen, ThePriceLabelShowsTheChoiceTheConditionOrThePrice) {
  Skins s([](platform::PreferenceStore& p) {
    p.setInt("availableMagmaShards", 3);
    p.setInt("availableGlassShards", 12);
    p.setInt("availablePirateShards", 10);
    p.setInt("availableCyberShards", 0);
    p.setString("ballsUnlocked", "BLUE,CHROME");
  });
  s.open();
  // Gem prices show the price alone, shard prices the amount held before it, uncapped: 12 held of
  // 10 reads "12 / 10". The half-transparent button marks the skin already chosen.
  const struct {
    const char* type;
    int skin;
    const char* text;
    float alpha;
    const char* button;
  } cases[] = {
      {"ball", 1, "Selected", 0.5f, "button_blue"},
      {"ball", 2, "Select", 1, "button_blue"},
      {"ball", 3, "120 <sprite=0>", 1, "button_green"},
      {"ball", 5, "12 / 10 <sprite=3>", 1, "button_shard"},
      {"ball", 7, "10 / 10 <sprite=5>", 1, "button_shard"},
      {"ball", 9, "3 / 10 <sprite=4>", 1, "button_shard"},
      {"ball", 11, "0 / 10 <sprite=2>", 1, "button_shard"},
      {"ball", 14, "Achievement: collect power-ups, tier 5", 1, "button_violet"},
      {"ball", 15, "Achievement: scoreboard rank, tier 5", 1, "button_violet"},
      {"pin", 13, "Achievement: spend coins, tier 5", 1, "button_violet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + std::to_string(c.skin));
    s.view(c.type, c.skin);
    EXPECT_EQ(s.label(), c.text);
    EXPECT_FLOAT_EQ(s.buyAlpha(), c.alpha);
    EXPECT_NE(s.manager().buyButton->sprite->path.find(c.button), std::string::npos);
  }
  // A condition the screen does not know leaves the label as it was.
  s.view("ball", 3);
  s.m.h.log.startCapture();
  s.skin("ball", 14).getComponent<pinrise::SkinInfo>()->unlockCondition = "gamesPlayedTier";
  // The edited record takes effect when the skin is selected again; the balls tab is already
  // active, so no switch is needed.
  s.manager().selectSkin(s.skin("ball", 14));
  EXPECT_EQ(s.label(), "120 <sprite=0>");
  EXPECT_TRUE(s.m.logged("(updateSkinUI) INCORRECT UNLOCK CONDITION!"));
}

TEST(SkinsScreen, SpecialSkinsShowTheirOwnLocks) {
  Skins s;
  s.open();
  const struct {
    const char* type;
    int skin;
    const char* lock;  // the one lock shown besides the padlock; none for an owned skin
  } cases[] = {
      {"ball", 3, "BallLocked"}, {"ball", 15, "SpecialBallLocked"}, {"pin", 4, "PinLocked"},
      {"pin", 13, "SpecialPinLocked"}, {"pin", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + std::to_string(c.skin));
    s.view(c.type, c.skin);
    // Checking the four locks together also proves that the previous case's lock was taken down.
    for (const char* lock : {"BallLocked", "SpecialBallLocked", "PinLocked", "SpecialPinLocked"})
      EXPECT_EQ(s.centerLock(lock), std::string(lock) == c.lock) << lock;
    // The padlock is expected whenever the case names a lock, which the first character tells.
    EXPECT_EQ(s.centerLock("LockedIcon"), *c.lock != 0);
  }
}

TEST(SkinsScreen, SwitchingTabsScrollsToTheTopAndKeepsTheLastViewedSkin) {
  Skins s;
  s.open();
  auto& screen = s.manager();
  screen.selectSkin(s.skin("pin", 12));
  GameObject& pinsTab = *s.screen().child(menuAt::skins::pinsTab);
  auto* scroll = pinsTab.child(0)->child(0)->getComponent<platform::ScrollRect>();
  // Scrolled to the bottom (0) first, or the 1 expected after the return would prove nothing.
  scroll->setVerticalNormalizedPosition(0);
  screen.ToggleSkinTab();
  EXPECT_FALSE(pinsTab.activeSelf());
  EXPECT_TRUE(s.screen().child(menuAt::skins::ballsTab)->activeSelf());
  EXPECT_EQ(s.m.h.engine->findWithTag("SkinTitle")->getComponent<platform::Text>()->text(), "Balls");
  screen.ToggleSkinTab();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  EXPECT_EQ(screen.selectedPinIndex, 12);
  EXPECT_TRUE(s.skin("pin", 12).child(2)->getComponent<platform::Image>()->enabled());
  EXPECT_EQ(s.m.h.engine->findWithTag("SkinName")->getComponent<platform::Text>()->text(), "Circuit");
}

TEST(SkinsScreen, ClosingWearsAndStoresTheChoiceWhenEitherSkinChanged) {
  Skins s([](platform::PreferenceStore& p) {
    // Makes pins 1 and 3 owned from the start, so that the press below chooses without paying.
    p.setString("pinsUnlocked", "BLUE,CANDY");
    p.setInt("ballSkin", 1);
    p.setInt("pinSkin", 1);
  });
  auto* ball = s.m.h.engine->findWithTag("Ball")->getComponent<platform::Image>();
  EXPECT_EQ(ball->sprite->path, "sprites/skins/ball1.svg");
  s.open();
  s.view("pin", 3);
  s.manager().buySkin();  // owned: chosen
  s.close();
  // The pin alone changed, yet both numbers are checked in the store: the new pin is written and
  // the ball keeps its 1.
  EXPECT_EQ(s.painter().pinSkin, 3);
  EXPECT_EQ(s.m.h.prefs->getInt("pinSkin", 0), 3);
  EXPECT_EQ(s.m.h.prefs->getInt("ballSkin", 0), 1);
}

TEST(SkinManager, PaintsTheMenuBallAndRefusesANumberOutsideTheCatalogue) {
  Skins s([](platform::PreferenceStore& p) { p.setInt("ballSkin", 4); });
  auto* ball = s.m.h.engine->findWithTag("Ball")->getComponent<platform::Image>();
  EXPECT_EQ(ball->sprite->path, "sprites/skins/ball4.svg");
  s.m.h.log.startCapture();
  // One past the last ball, 15.
  s.painter().ChangeSkin("ball", 16);
  EXPECT_TRUE(s.m.logged("(ChangeSkin) INCORRECT SKIN NUMBER!"));
  EXPECT_EQ(ball->sprite->path, "sprites/skins/ball4.svg");
  // The refusal covers the painting alone: the field takes the number 16 while the picture stays
  // that of ball 4.
  EXPECT_EQ(s.painter().ballSkin, 16);
}

}  // namespace
