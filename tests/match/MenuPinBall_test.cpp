// The menu's play button: the match starts at the furthest level reached.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "match/MenuPinBall.h"
#include "shared/PlayerMatchData.h"
#include "profile/Profile.h"
#include "support/Harness.h"

namespace {

using namespace platform;
using pinrise::PlayerMatchData;
namespace keys = pinrise::profile::keys;

TEST(MenuPinBall, StartsAtTheLevelReached) {
  struct Case {
    std::optional<int> reached;  // none: not stored
    int skipped;
    int scene;  // 0: any of the forty tables
  };
  // A stored 0 or less is no level to start on: play starts the first one.
  const Case cases[] = {{std::nullopt, 0, 1}, {1, 0, 1},   {7, 6, 7},  {40, 39, 40},
                        {41, 40, 0},          {45, 40, 0}, {0, 0, 1}, {-3, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reached.value_or(-99));
    testing_support::Harness h;
    Engine& e = *h.engine;
    for (int n = 1; n <= 40; ++n) e.registerScene("Level" + std::to_string(n), [](Engine&) {});
    if (c.reached) pinrise::profile::Profile(e.prefs()).set(keys::levelReached, *c.reached);
    auto& record = e.createObject("Record").addComponent<PlayerMatchData>();
    record.skippedLevels = 99;
    auto& play = e.createObject("PlayButton").addComponent<pinrise::MenuPinBall>();

    play.startGame();
    EXPECT_EQ(record.skippedLevels, c.skipped);
    const std::string scene = e.activeSceneName();
    ASSERT_EQ(scene.rfind("Level", 0), 0u) << scene;
    const int n = std::stoi(scene.substr(5));
    if (c.scene) {
      EXPECT_EQ(n, c.scene);
    } else {
      EXPECT_GE(n, 1);
      EXPECT_LE(n, 40);
    }
  }
}

}  // namespace
