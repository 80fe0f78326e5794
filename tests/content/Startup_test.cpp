#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "match/PlayerMatchData.h"
#include "support/Harness.h"

namespace {

TEST(Startup, HoldsTheMatchRecordAndMovesOnToTheMenu) {
  testing_support::Harness h;
  pinrise::content::registerScenes(*h.engine);
  h.engine->loadScene(pinrise::content::startScene);
  ASSERT_NE(pinrise::PlayerMatchData::matchInstance, nullptr);
  h.step(2);
  EXPECT_EQ(h.engine->activeSceneName(), "MainMenu");
  EXPECT_NE(pinrise::PlayerMatchData::matchInstance, nullptr);
  // Back to the start: still one record, the first.
  auto* first = pinrise::PlayerMatchData::matchInstance;
  h.engine->loadScene(pinrise::content::startScene);
  h.step(2);
  EXPECT_EQ(pinrise::PlayerMatchData::matchInstance, first);
  EXPECT_TRUE(h.logLines().empty());
}

}  // namespace
