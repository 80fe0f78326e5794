// A day's quests and the achievements counted by a real match: started from the menu, two levels
// cleared, the ball lost, the results left for home; the counters the match stored then fill the
// cards.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "content/QuestScreen.h"
#include "menu/MenuScene.h"
#include "platform/CultureFormat.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "progression/QuestInfo.h"

namespace {

using platform::GameObject;
using testing_support::MenuScene;

std::string textOf(GameObject* o) { return o ? o->getComponent<platform::Text>()->text() : "(none)"; }

struct MatchFromTheMenu {
  MenuScene m{[](platform::PreferenceStore& p) {
    testing_support::atStep(6)(p);
    p.setString("savedQuests", "segQ1,coinQ1,gemQ1,pupQ1,segQ2");
    p.setString("lastGeneratedQuests",
                platform::formatGeneralDateTime(
                    platform::TimeZone::fixed(0).toLocal(testing_support::defaultTestInstant()),
                    platform::currentCulture()));
    // One life: the first lost ball ends the match.
    p.setFloat("livesValue", 1);
  }};

  void press(platform::Key key) {
    m.h.engine->input().keyDown(key);
    m.h.step();
    m.h.engine->input().keyUp(key);
    m.h.step(3);
  }
  // Taps the object at `path` under the object tagged `tag` when it is shown.
  bool tapIfShown(const char* tag, const char* path) {
    GameObject* root = m.h.engine->findWithTag(tag);
    GameObject* o = root ? (*path ? root->find(path) : root) : nullptr;
    if (!o || !o->activeInHierarchy()) return false;
    m.tap(*o);
    m.h.step(5);
    return true;
  }
  GameObject* card(const std::string& quest) {
    for (GameObject* c : pinrise::content::questCardsOf(*m.menu().questsScreen)->children())
      if (auto* info = c->getComponent<pinrise::QuestInfo>(); info && info->questName == quest && !c->destroyPending())
        return c;
    return nullptr;
  }
};

TEST(QuestsFromAMatch, TwoLevelsClearedInAMatchCompleteTheDaysLevelsQuest) {
  MatchFromTheMenu t;
  t.m.h.engine->devKeys = true;  // N finishes a level through its exit
  t.m.tap(*t.m.menu().homeScreen->find("TapToPlay"));
  t.m.h.stepSeconds(3.5);
  ASSERT_EQ(t.m.h.engine->activeSceneName(), "Level1");
  t.press(platform::Key::N);
  t.press(platform::Key::N);
  ASSERT_EQ(t.m.h.engine->activeSceneName(), "Level3");

  for (int s = 0; s < 180 && !t.m.h.engine->findWithTag("GameOverScreen"); ++s) t.m.h.stepSeconds(1);
  ASSERT_TRUE(t.tapIfShown("GameOverScreen", "Card/GiveUpButton"));
  t.tapIfShown("PostGameGUI", "NewHighscoreScreen");
  t.tapIfShown("MatchResults", "DoubleOffer/Card/DismissButton");
  ASSERT_TRUE(t.tapIfShown("MatchResults", "ResultsPanel/HomeButton"));
  t.m.h.step(3);
  ASSERT_EQ(t.m.h.engine->activeSceneName(), "MainMenu");

  t.m.menu().toggleScreen("quests");
  t.m.h.stepSeconds(1);
  GameObject* levels = t.card("segQ1");
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(textOf(levels->child(4)), "2 / 2");
  EXPECT_TRUE(levels->child(5)->activeSelf());
  EXPECT_EQ(textOf(t.card("segQ2")->child(4)), "2 / 5");
  EXPECT_FALSE(t.card("segQ2")->child(5)->activeSelf());
  // The lifetime counters go on into the achievements.
  GameObject* games = pinrise::content::questAchievementsOf(*t.m.menu().questsScreen)->find("gamesPlayed1");
  EXPECT_EQ(textOf(games->child(1)->child(4)), "1 / 3");
}

}  // namespace
