// The level background: which picture each level number gets, and the random pictures past the
// last table that never repeat the level before.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "content/LevelScene.h"
#include "match/Background.h"
#include "shared/PlayerMatchData.h"
#include "platform/Input.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "support/Harness.h"

namespace {

using namespace platform;
using pinrise::Background;
using pinrise::PlayerMatchData;

// A fresh engine per case, with one Background wired to six separate sprite objects, so that
// comparing sprites tells which picture is up.
struct BackgroundScene {
  testing_support::Harness h;
  Engine& e = *h.engine;
  SpriteRenderer* renderer = nullptr;
  Background* background = nullptr;
  Sprite pictures[6];  // [0] is the table's own picture, [1] to [5] the level backgrounds
  PlayerMatchData* record = nullptr;

  // Without a record, PlayerMatchData::matchInstance stays null, and that is the case the
  // component has to cope with on its own.
  explicit BackgroundScene(bool withRecord) {
    if (withRecord) record = &e.createObject("Record").addComponent<PlayerMatchData>();
    for (int i = 0; i < 6; ++i) {
      auto data = std::make_shared<SpriteData>();
      data->path = "background_" + std::to_string(i);
      pictures[i] = data;
    }
    GameObject& o = e.createObject("Background");
    renderer = &o.addComponent<SpriteRenderer>();
    // The renderer starts on picture 0, so a shown() of 0 later means the component left the
    // sprite alone.
    renderer->sprite = pictures[0];
    background = &o.addComponent<Background>();
    background->backgroundRef = renderer;
    background->background1 = pictures[1];
    background->background2 = pictures[2];
    background->background3 = pictures[3];
    background->background4 = pictures[4];
    background->background5 = pictures[5];
  }

  // Which picture shows: 0 for the table's own, 1 to 5 for the backgrounds.
  int shown() const {
    for (int i = 0; i < 6; ++i)
      if (renderer->sprite == pictures[i]) return i;
    // Reached when the renderer holds a sprite outside the six, which fails every expectation
    // here.
    return -1;
  }
};

// The picture follows from the sum of both numbers. The cases sit on the band edges: 0 gives
// picture 1, 1 and 16 give 2, 17 and 30 give 3, 31 and 40 give 4. The last one, -5 + 5, shows that
// only the sum counts, not the sign of one part.
TEST(Background, LevelNumberPicksThePicture) {
  struct Case {
    int currentLevel, skippedLevels, expected;
  };
  const Case cases[] = {
      {0, 0, 1},  {1, 0, 2},  {1, 15, 2}, {16, 0, 2}, {1, 16, 3}, {30, 0, 3},
      {5, 26, 4}, {1, 39, 4}, {-5, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.currentLevel << " + " << c.skippedLevels);
    BackgroundScene s(true);
    s.record->skippedLevels = c.skippedLevels;
    s.background->LevelBackgroundCheck(c.currentLevel);
    EXPECT_EQ(s.shown(), c.expected);
    EXPECT_EQ(s.record->currentBackground, c.expected);
  }
}

TEST(Background, PastTheLastTableARandomPictureNeverTheLastOne) {
  BackgroundScene s(true);
  // With 40 skipped, the loop covers levels 41 to 100, so each call falls past the table and draws
  // at random.
  s.record->skippedLevels = 40;
  std::set<int> seen;
  int previous = 4;  // level 40's
  // Seeding the record with level 40's picture puts the first draw under the no-repeat rule too.
  s.record->currentBackground = previous;
  for (int level = 1; level <= 60; ++level) {
    s.background->LevelBackgroundCheck(level);
    const int shown = s.shown();
    ASSERT_GE(shown, 2);
    ASSERT_LE(shown, 5);
    ASSERT_NE(shown, previous) << "level " << 40 + level;
    EXPECT_EQ(s.record->currentBackground, shown);
    seen.insert(shown);
    previous = shown;
  }
  // The checks in the loop would also pass if two pictures just took turns; the set demands that
  // all four turn up.
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
}

// Here the sum is -1 + 0. Both the sprite and the remembered number must survive, so a later draw
// still avoids picture 3.
TEST(Background, BelowZeroChangesNothing) {
  BackgroundScene s(true);
  s.record->currentBackground = 3;
  s.background->LevelBackgroundCheck(-1);
  EXPECT_EQ(s.shown(), 0);
  EXPECT_EQ(s.record->currentBackground, 3);
}

TEST(Background, WithoutTheMatchRecordTheFirstPicture) {
  BackgroundScene s(false);
  // A record left over from another scene would turn level 45 into a random draw and make this
  // case meaningless.
  ASSERT_EQ(PlayerMatchData::matchInstance, nullptr);
  s.background->LevelBackgroundCheck(45);
  EXPECT_EQ(s.shown(), 1);
  // A random one needs no record either; any of the later pictures will do.
  s.background->ChangeBackground(0);
  EXPECT_GE(s.shown(), 2);
}

// 6 and -1 lie just outside the accepted numbers: 1 to 5 name a picture and 0 asks for a random
// one.
TEST(Background, AnUnknownNumberIsLoggedAndShowsNothingNew) {
  for (int number : {6, -1}) {
    SCOPED_TRACE(number);
    BackgroundScene s(true);
    s.background->ChangeBackground(number);
    EXPECT_EQ(s.shown(), 0);
    EXPECT_TRUE(s.h.log.saw("(ChangeBackground) INCORRECT BACKGROUND NUMBER!"));
  }
}

TEST(Background, KeyXDrawsANewPictureOnlyWithDevelopmentKeys) {
  for (bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys);
    BackgroundScene s(true);
    s.e.devKeys = devKeys;
    // Starting from picture 3 makes the outcome certain: a random draw avoids the recorded
    // picture, so a working key can't land on 3 again.
    s.background->ChangeBackground(3);
    s.e.input().keyDown(Key::X);
    s.e.input().keyUp(Key::X);
    s.h.step(2);  // the release is a frame of its own
    if (devKeys) EXPECT_NE(s.shown(), 3);
    else EXPECT_EQ(s.shown(), 3);
    EXPECT_GE(s.shown(), 2);
  }
}

// The level scenes hand the component their background renderer and the five pictures.
TEST(Background, ALevelSceneShowsThePictureOfTheLevelNumber) {
  testing_support::Harness h;
  auto& record = h.engine->createObject("Record").addComponent<PlayerMatchData>();
  record.skippedLevels = 20;  // the first table's own picture is background 1
  // The scenes must be registered before loadScene can find Level1 by name. With 20 levels
  // skipped, the number lands in the 17 to 30 band, hence picture 3.
  pinrise::content::registerLevelScenes(*h.engine);
  h.engine->loadScene("Level1");
  h.step(2);
  GameObject* o = h.engine->findWithTag("Background");
  ASSERT_NE(o, nullptr);
  ASSERT_NE(o->getComponent<SpriteRenderer>()->sprite, nullptr);
  EXPECT_EQ(o->getComponent<SpriteRenderer>()->sprite->path, "sprites/world/background_3.svg");
  EXPECT_EQ(record.currentBackground, 3);
}

}  // namespace
