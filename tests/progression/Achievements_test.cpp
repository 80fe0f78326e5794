// The achievements in the real menu's quests screen: what a new player sees, claims one tier at a
// time and several in a row, the scoreboard's rank tiers, a close during a claim, the badge, the
// list's height, and stored values the list must survive.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/QuestScreen.h"
#include "menu/MenuScene.h"
#include "platform/Animator.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "progression/AchievementManager.h"
#include "progression/QuestInfo.h"

namespace {

using platform::GameObject;
using testing_support::atStep;
using testing_support::MenuScene;

// One menu with its quests screen, built anew in each test. The helpers look their objects up on
// every call and keep no pointers, so they still work after a test has loaded the MainMenu scene
// again.
struct Achievements {
  MenuScene m;
  template <class Setup>
  explicit Achievements(Setup setup) : m([setup](platform::PreferenceStore& p) {
    // Applied before the test's own setup, so that a value the test sets is not overwritten.
    atStep(6)(p);
    setup(p);
  }) {}

  GameObject& list() { return *pinrise::content::questAchievementsOf(*m.menu().questsScreen); }
  pinrise::AchievementManager& manager() { return *list().getComponent<pinrise::AchievementManager>(); }
  GameObject& container(const std::string& name) { return *list().find(name); }
  // Reaches into a card by position: under its second child, 3 holds the progress bar, 4 the
  // progress text, 5 the claim button and 8 the mark of a finished kind. Reordering a card's
  // children breaks these numbers.
  GameObject& part(const std::string& name, std::size_t child) { return *container(name).child(1)->child(child); }
  static std::string text(GameObject& o) { return o.getComponent<platform::Text>()->text(); }
  std::string progress(const std::string& name) { return text(part(name, 4)); }
  bool claimable(const std::string& name) { return part(name, 5).activeSelf(); }
  std::string title() { return text(*list().parent()->find("AchievementsTitle/Text")); }
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (GameObject* c : list().children())
      if (c->activeSelf()) out.push_back(c->name());
    return out;
  }
  // The call is a toggle, so this opens the screen only if it is closed at the time.
  void open() {
    m.menu().toggleScreen("quests");
    m.h.stepSeconds(1);
  }
  // The card is scrolled into view first, because a tap needs the button on the screen. The claim
  // animation is still playing when this returns; a test that needs the next card has to let time
  // pass.
  void claim(const std::string& name) {
    testing_support::scrollIntoView(m.h, *m.menu().questsScreen->child(1)->getComponent<platform::ScrollRect>(),
                                    container(name));
    m.tap(part(name, 5));
  }
  int pref(const char* key) { return m.h.prefs->getInt(key, 0); }
  int coins() { return m.wallet().availableCoins; }
  int gems() { return m.wallet().availableGems; }
};

// In list order, as shown() keeps the order of the children and the two are compared whole.
const std::vector<std::string> firstTiers = {"gamesPlayed1", "goldSpent1", "gemsEarned1", "skinsBought1",
                                             "scoreboardTop1", "segmentsCompleted1", "chestsOpened1",
                                             "powerupsCollected1"};

TEST(Achievements, ANewPlayerSeesTheFirstTierOfEachKindAndTheListReachesTheLastRow) {
  Achievements a([](platform::PreferenceStore&) {});
  a.open();
  EXPECT_EQ(a.shown(), firstTiers);
  // Eight kinds with five tiers each make 40.
  EXPECT_EQ(a.title(), "Achievements 0/40");
  for (const std::string& name : firstTiers) EXPECT_FALSE(a.claimable(name)) << name;
  EXPECT_EQ(a.progress("scoreboardTop1"), "0 / 1");
  EXPECT_EQ(a.progress("gamesPlayed1"), "0 / 3");

  // Scrolled to the end, the last row stands inside the content, right at its bottom.
  a.m.h.stepSeconds(1);
  a.m.h.engine->ui().layout();
  const GameObject& content = *a.list().parent();
  const float contentBottom = platform::matrixOf(content).apply({0, platform::rectOf(content).y}).y;
  const GameObject& last = a.container("powerupsCollected1");
  const float lastBottom = platform::matrixOf(last).apply({0, platform::rectOf(last).y}).y;
  // With y growing upwards, the row's lower edge may not lie below the content's, which would cut
  // it off, nor more than 30 units above it, which would leave a gap.
  EXPECT_GE(lastBottom, contentBottom);
  EXPECT_LE(lastBottom - contentBottom, 30);
  EXPECT_FLOAT_EQ(a.manager().totalScreenHeight, platform::rectOf(content).h);
}

TEST(Achievements, ClaimingATierPaysOnceAndBringsTheNextTiersCard) {
  Achievements a([](platform::PreferenceStore& p) { p.setInt("gamesPlayedStat", 3); });
  a.open();
  ASSERT_TRUE(a.claimable("gamesPlayed1"));
  const int coins = a.coins();
  a.claim("gamesPlayed1");
  // The coins and the new tier are there right after the tap, not at the end of the animation. A
  // claim therefore survives an early close, and a second tap during the animation must add
  // nothing.
  EXPECT_EQ(a.coins(), coins + 150);
  EXPECT_EQ(a.pref("gamesPlayedTier"), 1);
  EXPECT_TRUE(a.manager().claimAnimationPlaying);
  a.m.tap(a.part("gamesPlayed1", 5));  // a second press during the animation
  EXPECT_EQ(a.coins(), coins + 150);

  a.m.h.stepSeconds(2);
  EXPECT_FALSE(a.manager().claimAnimationPlaying);
  EXPECT_FALSE(a.container("gamesPlayed1").activeSelf());
  ASSERT_TRUE(a.container("gamesPlayed2").activeSelf());
  EXPECT_TRUE(a.container("gamesPlayed2").getComponent<platform::Animator>()->isInState("Show"));
  EXPECT_FALSE(a.claimable("gamesPlayed2"));
  EXPECT_EQ(a.progress("gamesPlayed2"), "3 / 15");
  const float fill = a.part("gamesPlayed2", 3).child(0)->child(0)->getComponent<platform::RectTransform>()->anchoredPosition.x;
  // 3 of 15 is a fifth of the 666 units the fill travels, so it stands at -1011 + 133.2 = -877.8.
  EXPECT_NEAR(fill, -1011 + 3.0f / 15 * 666, 0.01f);
  EXPECT_EQ(a.title(), "Achievements 1/40");
}

TEST(Achievements, ACounterAboveEveryTargetClaimsTheFiveTiersInTurnAndTheLastStays) {
  Achievements a([](platform::PreferenceStore& p) { p.setInt("gamesPlayedStat", 1000); });
  // Each tier whose target is met counts for the badge, shown or waiting behind the one before.
  GameObject* badge = a.m.at(pinrise::layout::menu::path::questsBadge);
  ASSERT_TRUE(badge->activeSelf());
  EXPECT_EQ(Achievements::text(*badge->child(0)), "5");

  a.open();
  const int coins = a.coins(), gems = a.gems();
  for (int tier = 1; tier <= 5; ++tier) {
    const std::string name = "gamesPlayed" + std::to_string(tier);
    SCOPED_TRACE(name);
    ASSERT_TRUE(a.container(name).activeSelf());
    ASSERT_TRUE(a.claimable(name));
    a.claim(name);
    // Sees the animation through, so that the next round finds the following tier's card in place.
    a.m.h.stepSeconds(2);
    EXPECT_EQ(a.pref("gamesPlayedTier"), tier);
  }
  EXPECT_EQ(a.coins(), coins + 150 + 400 + 2000);
  EXPECT_EQ(a.gems(), gems + 10 + 40);
  // No sixth tier exists to replace this card, so it stays on the list, without a claim button and
  // with its mark on.
  EXPECT_TRUE(a.container("gamesPlayed5").activeSelf());
  EXPECT_FALSE(a.claimable("gamesPlayed5"));
  EXPECT_TRUE(a.part("gamesPlayed5", 8).activeSelf());
  EXPECT_EQ(a.title(), "Achievements 5/40");

  // Claimed for good: a new menu shows the same, and the badge has nothing left to count.
  a.m.h.engine->loadScene("MainMenu");
  a.m.h.step(2);
  EXPECT_TRUE(a.container("gamesPlayed5").activeSelf());
  EXPECT_TRUE(a.part("gamesPlayed5", 8).activeSelf());
  EXPECT_FALSE(a.m.at(pinrise::layout::menu::path::questsBadge)->activeSelf());
}

TEST(Achievements, TheScoreboardKindReadsTheRankTierAsOneStep) {
  // Each card asks only whether its own rank tier has been reached, so progress is 0 or 1 out of
  // 1. With 2 stored, the first two cards read 1 / 1 and the third 0 / 1.
  Achievements a([](platform::PreferenceStore& p) { p.setInt("scoreboardTopStat", 2); });
  a.open();
  EXPECT_EQ(a.progress("scoreboardTop1"), "1 / 1");
  a.claim("scoreboardTop1");
  a.m.h.stepSeconds(2);
  EXPECT_EQ(a.progress("scoreboardTop2"), "1 / 1");
  a.claim("scoreboardTop2");
  a.m.h.stepSeconds(2);
  EXPECT_EQ(a.progress("scoreboardTop3"), "0 / 1");
  EXPECT_FALSE(a.claimable("scoreboardTop3"));
  EXPECT_EQ(a.pref("scoreboardTopTier"), 2);
}

TEST(Achievements, AScreenClosedDuringAClaimKeepsTheClaimAndTakesTheNext) {
  // 20 is past the first target of 3 and the second of 15, so another claim is ready when the
  // screen opens again.
  Achievements a([](platform::PreferenceStore& p) { p.setInt("gamesPlayedStat", 20); });
  a.open();
  const int coins = a.coins();
  a.claim("gamesPlayed1");
  a.m.menu().toggleScreen("quests");  // closed before the animation ends
  a.m.h.step();
  EXPECT_EQ(a.pref("gamesPlayedTier"), 1);
  EXPECT_EQ(a.coins(), coins + 150);
  // One frame after the close the animation cannot have played out, so the closing itself has to
  // end it and clear the flag.
  EXPECT_FALSE(a.manager().claimAnimationPlaying);

  a.open();
  ASSERT_TRUE(a.container("gamesPlayed2").activeSelf());
  a.claim("gamesPlayed2");
  EXPECT_EQ(a.pref("gamesPlayedTier"), 2);
  EXPECT_EQ(a.coins(), coins + 150 + 400);
}

TEST(Achievements, StoredValuesOutsideTheTiersAndAnUnknownKindAreSurvived) {
  Achievements a([](platform::PreferenceStore& p) { p.setInt("chestsOpenedTier", 9); });
  a.open();
  // A tier past the last reads as the last: the kind stays on the list, claimed.
  EXPECT_TRUE(a.container("chestsOpened5").activeSelf());
  EXPECT_TRUE(a.part("chestsOpened5", 8).activeSelf());

  // Changes the type on a live card, so the refresh meets a kind it does not know; it must log
  // that and return.
  a.container("gemsEarned1").child(1)->getComponent<pinrise::QuestInfo>()->questType = "bogus";
  a.manager().RefreshAchievementsUI();
  EXPECT_TRUE(a.m.logged("(updateAchievments) UNKNOWN QUEST TYPE!"));
}

}  // namespace
