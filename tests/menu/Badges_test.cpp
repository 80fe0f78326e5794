// The navigation badges follow what they count as it changes, not only when a screen closes: a
// purchase elsewhere, a payment in, a claim on the open quests screen, midnight with the menu open.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "content/QuestScreen.h"
#include "menu/IndicatorManager.h"
#include "menu/MenuScene.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "progression/QuestInfo.h"

namespace {

using platform::GameObject;
using testing_support::atStep;
using testing_support::MenuScene;
using namespace std::chrono_literals;
namespace menuAt = pinrise::layout::menu;

struct Badges {
  MenuScene m{[](platform::PreferenceStore& p) {
    atStep(6)(p);
    // Affordable: triple score (200 coins), the coin and score multipliers (10 and 8 gems); not
    // double coins' second level (400) nor the lives (40 gems).
    p.setInt("availableCoins", 250);
    p.setInt("availableGems", 10);
    p.setInt("doubleCoinsLevel", 1);
    // Two of today's quests done: the coin and the level quest.
    p.setString("savedQuests", "coinQ1,segQ1,gemQ1,pupQ1,adQ2");
    p.setString("lastGeneratedQuests",
                platform::formatGeneralDateTime(platform::TimeZone::fixed(0).toLocal(testing_support::defaultTestInstant()),
                                                platform::currentCulture()));
    p.setInt("coinsCollectedStat", 150);
    p.setInt("segmentsFinishedStat", 2);
  }};

  // The count a badge shows, 0 while it is hidden.
  int shown(const pinrise::layout::LayoutPath& badge) {
    GameObject* b = m.at(badge);
    if (!b->activeSelf()) return 0;
    return std::stoi(b->child(0)->getComponent<platform::Text>()->text());
  }
  int upgrades() { return shown(menuAt::path::upgradesBadge); }
  int rewards() { return shown(menuAt::path::questsBadge); }

  void claimQuest(const std::string& name) {
    GameObject& area = *pinrise::content::questCardsOf(*m.menu().questsScreen);
    for (GameObject* card : area.children()) {
      auto* info = card->getComponent<pinrise::QuestInfo>();
      if (!info || info->questName != name || card->destroyPending()) continue;
      testing_support::scrollIntoView(m.h, *m.menu().questsScreen->child(1)->getComponent<platform::ScrollRect>(), *card);
      m.tap(*card->child(5));
      return;
    }
    ADD_FAILURE() << "no card " << name;
  }
};

TEST(Badges, TheyFollowEachChangeWithoutAScreenClosing) {
  Badges b;
  ASSERT_EQ(b.upgrades(), 3);
  ASSERT_EQ(b.rewards(), 2);

  // Gems spent elsewhere (a skin): the two multipliers are out of reach.
  ASSERT_TRUE(b.m.wallet().ModifyPlayerGems(-3));
  b.m.h.step();
  EXPECT_EQ(b.upgrades(), 1);
  // Coins paid in (a daily reward): double coins' next level comes within reach.
  ASSERT_TRUE(b.m.wallet().ModifyPlayerCoins(200));
  b.m.h.step();
  EXPECT_EQ(b.upgrades(), 2);

  // A claim on the open quests screen counts down at once.
  b.m.menu().toggleScreen("quests");
  b.m.h.stepSeconds(1);
  b.claimQuest("coinQ1");
  b.m.h.stepSeconds(2);
  ASSERT_TRUE(b.m.menu().questsScreen->activeSelf());
  EXPECT_EQ(b.rewards(), 1);
  // The claim paid coins too: the upgrade badge took them in.
  EXPECT_EQ(b.upgrades(), b.m.menu().gameObject().getComponent<pinrise::IndicatorManager>()->upgradesAffordable());

  // Midnight with the menu open draws a new day: nothing done yet, nothing to claim.
  b.m.h.clock.advance(24h);
  b.m.h.stepSeconds(2);
  EXPECT_EQ(b.rewards(), 0);
  EXPECT_FALSE(b.m.at(menuAt::path::questsBadge)->activeSelf());
}

}  // namespace
