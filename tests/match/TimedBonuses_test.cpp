// The bumper streak and the timed power-ups.

#include <gtest/gtest.h>

#include <vector>

#include "MatchTable.h"
#include "match/Kicker.h"

namespace {

using namespace match_test;

// Score gained by each call of `hit`.
std::vector<int32_t> gains(GameManager& gm, int hits, const std::function<void(int)>& hit) {
  std::vector<int32_t> out;
  for (int i = 0; i < hits; ++i) {
    // Differences are taken per hit, so points already on the table do not matter and one table
    // can serve several runs.
    const int32_t before = gm.score;
    hit(i);
    out.push_back(gm.score - before);
  }
  return out;
}

TEST(BumperStreak, GrowsToItsTopAndAnySolidContactStartsItOver) {
  MatchTable t;
  t.start();
  GameObject& bumper = t.area("Bumper");
  const auto hit = [&](int) {
    t.ballEnters(bumper);
    // Half a second is well inside the two quiet seconds that end a streak.
    t.h.stepSeconds(0.5);
  };
  // Each hit is worth 1.2 times the last, cut to whole points only when paid: 100 x 1.2^3 = 172.8
  // pays 172 and 100 x 1.2^4 = 207.36 pays 207. Growing from the cut 172 would give 206. After the
  // sixth hit the value stays at its top.
  EXPECT_EQ(gains(t.gm(), 7, hit), (std::vector<int32_t>{100, 120, 144, 172, 207, 248, 248}));

  Collision2D wall;
  wall.velocity = {1, 1};
  // Ends the streak left at its top by the first run, so that the next one starts from 100 again.
  collide(t.ballRules(), wall);
  const auto hitWithWallAfterThird = [&](int i) {
    hit(i);
    if (i == 2) collide(t.ballRules(), wall);
  };
  EXPECT_EQ(gains(t.gm(), 4, hitWithWallAfterThird), (std::vector<int32_t>{100, 120, 144, 100}));
}

// A kicker's face scores and shakes like a bumper and keeps the streak going; its ends are plain
// wall, which ends it.
TEST(BumperStreak, AKickersFaceCountsAsABumperAndItsEndsAsAWall) {
  MatchTable t;
  t.start();
  GameObject& kicker = placedObject(t.engine, "Kicker", "Kicker", {0, 0});
  auto& edge = kicker.addComponent<EdgeCollider2D>(std::vector<Vec2>{{40, 40}, {60, 40}});
  kicker.addComponent<Kicker>(150.0f);
  GameObject& bumper = t.area("Bumper");
  // The contact carries no hit point, so what tells face from end is where the ball is parked. The
  // edge runs from x 40 to 60 at y 40: x 50 is over the face, x 62 is past its end.
  const auto strike = [&](Vec2 ballAt) {
    t.park(ballAt);
    Collision2D contact;
    contact.collider = &edge;
    contact.otherCollider = &t.ballCollider();
    contact.gameObject = &kicker;
    contact.velocity = {0, -100};
    collide(t.ballRules(), contact);
  };
  // Bumper and kicker take turns for 100, 120 and 144, which shows they share one streak. The
  // fourth contact is the kicker's end: it pays 0 and drops the streak, so the bumper after it
  // pays 100.
  const auto hit = [&](int i) {
    if (i == 3) strike({62, 40});  // beyond the end
    else if (i % 2 == 0) t.ballEnters(bumper);
    else strike({50, 42.4f});
    t.h.stepSeconds(0.5);
  };
  EXPECT_EQ(gains(t.gm(), 5, hit), (std::vector<int32_t>{100, 120, 144, 0, 100}));
  strike({45, 37.6f});  // from below
  EXPECT_GT(t.shake().activeShakes(), 0);
  // The streak counts from 0 at the first hit, so 1 means that the strike from below continued the
  // one the last bumper hit began.
  EXPECT_EQ(t.gm().bumperStreak, 1);
}

TEST(BumperStreak, EndsAfterTwoQuietSecondsAndAtTheDrainAndTheExits) {
  MatchTable t;
  t.start();
  GameManager& gm = t.gm();
  GameObject& bumper = t.area("Bumper");
  t.ballEnters(bumper);
  t.ballEnters(bumper);
  t.h.stepSeconds(2.1);
  EXPECT_FALSE(gm.bumperMultiplierActive);
  // -1 means no streak; 0 would already be the first hit of one.
  EXPECT_EQ(gm.bumperStreak, -1);

  for (const char* zone : {"LoseZone", "WinZone"}) {
    t.ballEnters(bumper);
    t.ballEnters(bumper);
    t.ballEnters(t.area(zone));
    // Read without a step in between, so the zones end the streak at once and not through the
    // two-second timer.
    EXPECT_EQ(gm.bumperStreak, -1) << zone;
  }
}

TEST(PowerUps, ANewPickupTopsTheTimeUpToTheLongerButNeverAddsIt) {
  MatchTable t;
  t.start();
  GameManager& gm = t.gm();
  gm.addSpecialCoinsMultiplier(2, 9);
  t.h.stepSeconds(6.5);
  // Time comes off in whole seconds: after 6.5 seconds six have gone, and 9 - 6 = 3.
  EXPECT_EQ(gm.specialCoinsTimeLeft, 3);
  gm.addSpecialCoinsMultiplier(2, 9);
  // The new pickup lifts 3 back to 9; adding would give 12. Below, the shorter 9 does not cut the
  // running 12 either.
  EXPECT_EQ(gm.specialCoinsTimeLeft, 9);

  gm.addSpecialScoreMultiplier(3, 12);
  gm.addSpecialScoreMultiplier(3, 9);
  EXPECT_EQ(gm.specialScoreTimeLeft, 12);
}

TEST(PowerUps, TheTimerCountsDownInWholeSeconds) {
  MatchTable t;
  t.start();
  GameManager& gm = t.gm();
  const Ref<Text>& timer = t.hud().specialCoinsTimeText;
  gm.addSpecialCoinsMultiplier(2, 9);
  std::vector<std::string> shown{timer->text()};
  // Moves the readings to the middle between two ticks, at 1.5, 2.5 and so on up to 9.5 seconds,
  // so that frame rounding cannot put one on the wrong side of a tick.
  t.h.stepSeconds(0.5);
  for (int second = 0; second < 9; ++second) {
    t.h.stepSeconds(1);
    shown.push_back(timer->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"9s", "8s", "7s", "6s", "5s", "4s", "3s", "2s", "1s", "0s"}));
  EXPECT_FALSE(gm.specialCoinsActive);
  EXPECT_EQ(gm.specialCoinsMultiplier, 0);

  // Paused, nothing counts down.
  gm.addSpecialCoinsMultiplier(2, 9);
  t.engine.time().timeScale = 0;
  t.h.stepSeconds(5);
  EXPECT_EQ(timer->text(), "9s");
}

TEST(PowerUps, TheSpecialMultiplierComesFromTheBaseAndNeverDropsWhileItRuns) {
  MatchTable t;
  t.start();
  GameManager& gm = t.gm();
  gm.coinsMultiplier = 1.25f;
  gm.addSpecialCoinsMultiplier(2, 9);
  EXPECT_FLOAT_EQ(gm.specialCoinsMultiplier, 2.5f);
  // With the base lowered, a pickup worked out afresh would give less than 2.5, and one stacked on
  // the running value would give 5. The multiplier must stay at 2.5.
  gm.modifyMultiplier("coins", -25);
  gm.addSpecialCoinsMultiplier(2, 9);
  EXPECT_FLOAT_EQ(gm.specialCoinsMultiplier, 2.5f);
  gm.modifyCurrency("coins", 10, false);
  // 10 coins x 2.5 = 25.
  EXPECT_EQ(gm.coins, 25);
}

}  // namespace
