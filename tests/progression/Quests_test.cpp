// The daily quests in the real menu: the day's check at menu start, the cards' progress, claims
// and the chest panels, a close during a claim, the tutorial's quest and midnight.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "content/QuestScreen.h"
#include "menu/IndicatorManager.h"
#include "menu/MenuScene.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "progression/QuestManager.h"

namespace {

using platform::GameObject;
using testing_support::atStep;
using testing_support::MenuScene;
using namespace std::chrono_literals;

int splitCount(const std::string& s) { return s.empty() ? 0 : int(std::count(s.begin(), s.end(), ',')) + 1; }

constexpr const char* kDay = "coinQ1,segQ1,gemQ1,pupQ1,adQ2";

// The date text of a draw `daysAgo` days before the tests' instant.
std::string drawnDaysAgo(int daysAgo) {
  return platform::formatGeneralDateTime(
      platform::TimeZone::fixed(0).toLocal(testing_support::defaultTestInstant() - daysAgo * 24h),
      platform::currentCulture());
}

// A profile at `step` whose quests were drawn `daysAgo` days ago as `quests`, with `more` set.
auto dayOf(int step, int daysAgo, std::string quests = kDay,
           std::function<void(platform::PreferenceStore&)> more = [](platform::PreferenceStore&) {}) {
  return [=](platform::PreferenceStore& p) {
    atStep(step)(p);
    p.setString("savedQuests", quests);
    p.setString("lastGeneratedQuests", drawnDaysAgo(daysAgo));
    more(p);
  };
}

struct Quests {
  MenuScene m;
  template <class Setup>
  explicit Quests(Setup setup) : m(setup) {}
  pinrise::QuestManager& manager() { return *m.menu().questsScreen->getComponent<pinrise::QuestManager>(); }
  GameObject& area() { return *pinrise::content::questCardsOf(*m.menu().questsScreen); }
  // The cards in child order, skipping those on their way out.
  std::vector<GameObject*> cards() {
    std::vector<GameObject*> out;
    for (GameObject* c : area().children())
      if (c->tag() == "Quest" && !c->destroyPending()) out.push_back(c);
    return out;
  }
  GameObject& card(const std::string& name) {
    for (GameObject* c : cards())
      if (c->getComponent<pinrise::QuestInfo>()->questName == name) return *c;
    ADD_FAILURE() << "no card " << name;
    return *cards().front();
  }
  std::string names() {
    std::string out;
    for (GameObject* c : cards()) out += c->getComponent<pinrise::QuestInfo>()->questName + " ";
    return out;
  }
  static std::string text(GameObject* o) { return o->getComponent<platform::Text>()->text(); }
  static float fillX(GameObject& card) {
    return card.child(3)->child(0)->child(0)->getComponent<platform::RectTransform>()->anchoredPosition.x;
  }
  GameObject& panel(int i) { return *pinrise::content::questChestsOf(*m.menu().questsScreen)->child(std::size_t(i)); }
  std::string panelCount(int i) { return text(panel(i).child(0)->child(1)->child(0)); }
  void open() {
    m.menu().toggleScreen("quests");
    m.h.stepSeconds(1);
  }
  void claim(const std::string& name) {
    GameObject& c = card(name);
    testing_support::scrollIntoView(m.h, *m.menu().questsScreen->child(1)->getComponent<platform::ScrollRect>(), c);
    m.tap(*c.child(5));
  }
  int pref(const char* key) { return m.h.prefs->getInt(key, 0); }
  std::string spref(const char* key) { return m.h.prefs->getString(key, ""); }
};

TEST(Quests, TheFirstStartEverDrawsFiveWithTheTutorialQuestFifthWhileTheScreenIsHidden) {
  Quests q([](platform::PreferenceStore& p) {
    atStep(6)(p);
    p.setInt("coinsCollectedStat", 40);
    p.setInt("segmentsFinishedStat", 2);
  });
  EXPECT_FALSE(q.m.menu().questsScreen->activeSelf());
  EXPECT_EQ(q.cards().size(), 5u);
  EXPECT_EQ(splitCount(q.spref("savedQuests")), 5);
  EXPECT_NE(q.spref("lastGeneratedQuests"), "");
  EXPECT_EQ(q.pref("coinsCollectedStat"), 0);
  EXPECT_EQ(q.pref("segmentsFinishedStat"), 0);

  Quests tutorial([](platform::PreferenceStore& p) {
    atStep(3)(p);
    p.setInt("segmentsFinishedStat", 3);
  });
  const std::string saved = tutorial.spref("savedQuests");
  EXPECT_EQ(saved.substr(saved.rfind(',') + 1), "tutQ1");
  // The lesson's levels are kept: the tutorial quest is done already.
  EXPECT_EQ(tutorial.pref("segmentsFinishedStat"), 3);
}

// The same day keeps the set, its order, counters and claims; a later day, or a date that does
// not read, draws anew and resets them.
TEST(Quests, TheDaysCheckKeepsTodaysSetAndRenewsAnotherDays) {
  const auto more = [](platform::PreferenceStore& p) {
    p.setInt("coinsCollectedStat", 40);
    p.setString("claimedQuests", "segQ1");
  };
  Quests today(dayOf(6, 0, kDay, more));
  // Each card is placed second as it is made: the last made stands first, at the top.
  EXPECT_EQ(today.names(), "adQ2 pupQ1 gemQ1 segQ1 coinQ1 ");
  EXPECT_EQ(today.card("adQ2").getComponent<platform::RectTransform>()->anchoredPosition.y, -386.5f);
  EXPECT_EQ(today.card("coinQ1").getComponent<platform::RectTransform>()->anchoredPosition.y, -386.5f - 4 * 218);
  EXPECT_EQ(today.pref("coinsCollectedStat"), 40);
  EXPECT_EQ(today.spref("claimedQuests"), "segQ1");

  Quests yesterday(dayOf(6, 1, kDay, more));
  EXPECT_NE(yesterday.spref("savedQuests"), kDay);
  EXPECT_EQ(yesterday.pref("coinsCollectedStat"), 0);
  EXPECT_EQ(yesterday.spref("claimedQuests"), "");

  Quests damaged(dayOf(6, 0, kDay, [&](platform::PreferenceStore& p) {
    more(p);
    p.setString("lastGeneratedQuests", "not a date");
  }));
  EXPECT_TRUE(damaged.m.logged("(HasMidnightPassed) UNREADABLE DATE OF THE LAST QUESTS, DRAWING NEW ONES: not a date"));
  EXPECT_EQ(damaged.pref("coinsCollectedStat"), 0);
}

// The menu's badge counts the day's claimable cards and chest as the menu starts.
TEST(Quests, TheBadgeCountsWhatWaitsAtMenuStart) {
  Quests q(dayOf(6, 0, kDay, [](platform::PreferenceStore& p) {
    p.setInt("coinsCollectedStat", 150);
    p.setInt("segmentsFinishedStat", 2);
    p.setInt("gemsCollectedStat", 3);
    p.setString("claimedQuests", "gemQ1,adQ2");
  }));
  GameObject* badge = q.m.at(pinrise::layout::menu::path::questsBadge);
  ASSERT_TRUE(badge->activeSelf());
  EXPECT_EQ(Quests::text(badge->child(0)), "3");
}

TEST(Quests, AnUnknownNameIsLoggedAndSkipped) {
  Quests q(dayOf(6, 0, "coinQ1,nope,gemQ1"));
  EXPECT_TRUE(q.m.logged("(CreateQuest) INCORRECT QUEST NAME!"));
  EXPECT_EQ(q.names(), "gemQ1 coinQ1 ");
}

TEST(Quests, ACardShowsItsCounterAndOffersItsClaimOnceDone) {
  Quests q(dayOf(6, 0, kDay, [](platform::PreferenceStore& p) {
    p.setInt("coinsCollectedStat", 75);
    p.setInt("segmentsFinishedStat", 9);
  }));
  q.open();
  EXPECT_EQ(Quests::fillX(q.card("gemQ1")), -678.0f);
  EXPECT_EQ(Quests::text(q.card("gemQ1").child(4)), "0 / 3");
  EXPECT_FLOAT_EQ(Quests::fillX(q.card("coinQ1")), -678.0f + 0.5f * (678.0f - 11.2f));
  EXPECT_EQ(Quests::text(q.card("coinQ1").child(4)), "75 / 150");
  EXPECT_FALSE(q.card("coinQ1").child(5)->activeSelf());
  EXPECT_FLOAT_EQ(Quests::fillX(q.card("segQ1")), -11.2f);
  EXPECT_EQ(Quests::text(q.card("segQ1").child(4)), "2 / 2");
  EXPECT_TRUE(q.card("segQ1").child(5)->activeSelf());
  // The bonus quest is done by its own button.
  EXPECT_FALSE(q.card("adQ2").child(5)->activeSelf());
  q.m.tap(*q.card("adQ2").child(7));
  EXPECT_EQ(q.pref("rareAdWatched"), 1);
  EXPECT_TRUE(q.card("adQ2").child(5)->activeSelf());
}

// Claims pay at the press, hold a second press out until the card's animation is over, and
// open the bronze chest at two and the silver at five.
TEST(Quests, ClaimsPayAndOpenTheChestPanels) {
  Quests q(dayOf(6, 0, kDay, [](platform::PreferenceStore& p) {
    p.setInt("coinsCollectedStat", 150);
    p.setInt("segmentsFinishedStat", 2);
    p.setInt("gemsCollectedStat", 3);
    p.setInt("pupsCollectedStat", 5);
    p.setInt("rareAdWatched", 1);
  }));
  q.open();
  const int coins = q.m.wallet().availableCoins;
  q.claim("coinQ1");
  EXPECT_EQ(q.m.wallet().availableCoins, coins + 100);
  EXPECT_TRUE(q.manager().claimAnimationPlaying);
  q.claim("segQ1");  // refused while the first card's animation plays
  EXPECT_EQ(q.spref("claimedQuests"), "coinQ1");
  q.m.h.stepSeconds(2);
  EXPECT_FALSE(q.manager().claimAnimationPlaying);
  EXPECT_TRUE(q.card("coinQ1").child(8)->activeSelf());
  EXPECT_FALSE(q.card("coinQ1").child(5)->activeSelf());
  EXPECT_EQ(q.panelCount(0), "1 / 2");
  EXPECT_FALSE(q.panel(0).child(1)->activeSelf());

  const struct {
    const char* quest;
    const char* bronze;
    const char* silver;
    bool bronzeOpen, silverOpen;
  } steps[] = {{"segQ1", "2 / 2", "2 / 5", true, false},
               {"gemQ1", "2 / 2", "3 / 5", true, false},
               {"pupQ1", "2 / 2", "4 / 5", true, false},
               {"adQ2", "2 / 2", "5 / 5", true, true}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.quest);
    q.claim(s.quest);
    q.m.h.stepSeconds(2);
    EXPECT_EQ(q.panelCount(0), s.bronze);
    EXPECT_EQ(q.panelCount(1), s.silver);
    EXPECT_EQ(q.panel(0).child(1)->activeSelf(), s.bronzeOpen);
    EXPECT_EQ(q.panel(1).child(1)->activeSelf(), s.silverOpen);
  }
  q.m.menu().questsScreen->child(1)->getComponent<platform::ScrollRect>()->setVerticalNormalizedPosition(1);
  q.m.h.step();
  q.m.tap(*q.panel(0).child(1));
  EXPECT_EQ(q.spref("claimedRewardChests"), "bronze");
  EXPECT_FALSE(q.panel(0).child(1)->activeSelf());
  EXPECT_TRUE(q.panel(0).child(2)->activeSelf());
}

TEST(Quests, AScreenClosedDuringAClaimKeepsTheClaimAndTakesTheNext) {
  Quests q(dayOf(6, 0, kDay, [](platform::PreferenceStore& p) {
    p.setInt("coinsCollectedStat", 150);
    p.setInt("segmentsFinishedStat", 2);
  }));
  q.open();
  q.claim("coinQ1");
  ASSERT_TRUE(q.manager().claimAnimationPlaying);
  q.m.menu().toggleScreen("quests");
  q.m.h.step();
  ASSERT_FALSE(q.m.menu().questsScreen->activeSelf());
  EXPECT_FALSE(q.manager().claimAnimationPlaying);
  q.open();
  EXPECT_TRUE(q.card("coinQ1").child(8)->activeSelf());
  q.claim("segQ1");
  EXPECT_EQ(q.spref("claimedQuests"), "coinQ1,segQ1");
}

TEST(Quests, TheTutorialQuestEndsTheQuestsLesson) {
  Quests q(dayOf(3, 0, "coinQ1,segQ1,gemQ1,pupQ1,tutQ1", [](platform::PreferenceStore& p) {
    p.setInt("segmentsFinishedStat", 3);
  }));
  q.open();
  q.claim("tutQ1");
  EXPECT_EQ(q.pref("tutorialStep"), 4);
  EXPECT_EQ(q.spref("claimedQuests"), "tutQ1");
}

// Midnight replaces the set whole, hidden or shown: five live cards, counters and claims reset.
TEST(Quests, MidnightReplacesTheSetWithTheScreenHiddenOrShown) {
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    Quests q(dayOf(6, 0, kDay, [](platform::PreferenceStore& p) {
      p.setInt("coinsCollectedStat", 150);
      p.setString("claimedQuests", "coinQ1");
    }));
    if (shown) q.open();
    for (int day = 0; day < 2; ++day) {
      q.m.h.clock.advance(24h);
      q.m.h.stepSeconds(2);
    }
    EXPECT_EQ(q.cards().size(), 5u);
    EXPECT_EQ(q.manager().questList.size(), 5u);
    EXPECT_EQ(q.pref("coinsCollectedStat"), 0);
    EXPECT_EQ(q.spref("claimedQuests"), "");
    for (GameObject* c : q.cards()) EXPECT_LE(c->getComponent<platform::RectTransform>()->anchoredPosition.y, -386.5f);
  }
}

}  // namespace
