// Opening chests at the end of a match: the unbox screen tap by tap, open-all, the overview and
// what reaches the match's counters.

#include <gtest/gtest.h>

#include <set>

#include "economy/ChestScene.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Screen.h"

namespace {

using namespace chest_test;

// A null reference counts as hidden. A true result therefore proves that the object exists and is
// switched on, while a false one does not tell a hidden object from an absent one.
bool active(const Ref<GameObject>& o) { return o && o->activeSelf(); }

// A marker for the expectations below, not a reward name the opener uses.
const std::string shards = "shards";  // any of the four kinds: which one is drawn at random

// --- tap by tap ------------------------------------------------------------------------------------

struct StepCase {
  // Becomes the test's name suffix, so it must be unique among the cases and hold only letters,
  // digits and underscores.
  const char* name;
  Grade grade;
  // Per revealing tap: the step text and the kind it credits ("" for none).
  std::vector<std::pair<std::string, std::string>> taps;
  // What the match's counters must hold once the chest is finished, starting from zero. Shards are
  // compared as one total because the kind is random.
  int32_t coins, gems, shardTotal;
};

class StepByStep : public ::testing::TestWithParam<StepCase> {};

// Walks one chest through its whole life: a tap for each step in `taps`, then one more that
// finishes it. A case without steps skips the loop, and its opening tap is also the finishing one.
TEST_P(StepByStep, EachTapRevealsTheNextRewardAndOneMoreFinishesTheChest) {
  const StepCase& c = GetParam();
  ChestScene s({{"bronze", c.grade}});
  s.start();
  s.queue({"bronze"});
  s.opener().startChestQueue();
  s.h.step();

  for (std::size_t i = 0; i < c.taps.size(); ++i) {
    SCOPED_TRACE("tap " + std::to_string(i + 1));
    // Taken before the tap, so the checks after it can tell a step that added a reward from one
    // that gave nothing.
    const std::size_t before = s.opener().overviewList.size();
    s.tap();
    EXPECT_EQ(s.parts().stepText->text(), c.taps[i].first);
    const std::string& kind = c.taps[i].second;
    if (kind.empty()) {
      EXPECT_EQ(s.opener().overviewList.size(), before);
    } else {
      // An ASSERT, because back() on an empty list is undefined.
      ASSERT_EQ(s.opener().overviewList.size(), before + 1);
      const std::string& got = s.opener().overviewList.back();
      // The marker stands for four possible names, so only the part they share, "Shards", is
      // looked for. Coins and gems must match exactly.
      if (kind == shards)
        EXPECT_NE(got.find("Shards"), std::string::npos) << got;
      else
        EXPECT_EQ(got, kind);
    }
    // Every reveal replays the panel's cue, also one that gives nothing.
    EXPECT_TRUE(s.parts().rewardAnimation->isInState("Reveal"));
    // Being in the Reveal state is not enough, since it could be left over from the tap before. A
    // time near the start shows that this tap restarted it.
    EXPECT_LT(s.parts().rewardAnimation->currentState().normalizedTime, 0.2f);
    EXPECT_FALSE(active(s.overview()));
  }

  s.tap();  // finishes the chest: the queue is empty, the overview opens
  EXPECT_TRUE(s.opener().isChestQueueEmpty());
  EXPECT_TRUE(s.overview().activeSelf());
  EXPECT_EQ(s.gm().coins, c.coins);
  EXPECT_EQ(s.gm().gems, c.gems);
  EXPECT_EQ(s.shardsCredited(), c.shardTotal);
}

// Grade values run coinsMin, coinsMax, gemsMin, gemsMax, skinShards, uniqueRewardAmount. The last
// one sets the number of steps: {10, 10, 3, 3, 9, 2} shows "1 / 2" for coins and "2 / 2" for gems,
// then ends before the shards. A lower bound of 0 drops that reward and moves the next one up, so
// {0, 500, 0, 50, 4, 3} gives its shards at step 1 and nothing at steps 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Grades, StepByStep,
    ::testing::Values(
        StepCase{"ThreeStepsThreeRewards", {100, 100, 5, 5, 7, 3},
                 {{"1 / 3", "coins"}, {"2 / 3", "gems"}, {"3 / 3", shards}}, 100, 5, 7},
        StepCase{"ZeroLowerBoundsNeverGiveThatReward", {0, 500, 0, 50, 4, 3},
                 {{"1 / 3", shards}, {"2 / 3", ""}, {"3 / 3", ""}}, 0, 0, 4},
        StepCase{"TwoStepsNeverReachTheShards", {10, 10, 3, 3, 9, 2}, {{"1 / 2", "coins"}, {"2 / 2", "gems"}}, 10, 3, 0},
        StepCase{"AFourthStepGivesNothing", {10, 10, 3, 3, 9, 4},
                 {{"1 / 4", "coins"}, {"2 / 4", "gems"}, {"3 / 4", shards}, {"4 / 4", ""}}, 10, 3, 9},
        StepCase{"NoStepsFinishAtTheOpeningTap", {10, 10, 3, 3, 9, 0}, {}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Twenty one-step chests with 1 to 2 coins each. If both amounts are equally likely, twenty rolls
// all come out the same only about once in 500,000 seeds, so both bounds can be expected to
// appear.
TEST(ChestOpening, RevealedAmountsAreRolledWithinTheBoundsBothIncluded) {
  ChestScene s({{"bronze", {1, 2, 0, 0, 0, 1}}});
  s.start();
  std::set<int32_t> seen;
  for (int i = 0; i < 20; ++i) s.queue({"bronze"});
  s.opener().startChestQueue();
  for (int i = 0; i < 20; ++i) {
    s.tap();  // opens and reveals the coins
    // Read before the finishing tap, while the amount just rolled is still the last entry. When
    // the queue runs out, the overview merges the entries.
    seen.insert(s.opener().overviewListValues.back());
    s.tap();  // finishes
  }
  EXPECT_EQ(seen, (std::set<int32_t>{1, 2}));
  // The credited coins must equal what the overview lists. Summing the entries holds whether they
  // are merged or still separate.
  EXPECT_EQ(s.gm().coins, [&] {
    int32_t sum = 0;
    for (const auto& [kind, amount] : s.entries()) sum += amount;
    return sum;
  }());
}

TEST(ChestOpening, TapsCountOnlyAfterTheRunningAnimationHasPlayedMostOfItsWay) {
  ChestScene s({{"bronze", {100, 100, 5, 5, 7, 3}}});
  s.start();
  s.queue({"bronze"});
  s.opener().startChestQueue();
  s.h.step();
  // The chest is still dropping in.
  s.h.stepSeconds(0.3);
  // Calls the opener directly 0.3 s into the drop, so it is the opener itself that has to turn the
  // tap down. After another 0.3 s the same chest accepts one.
  s.opener().progressChest();
  EXPECT_FALSE(s.opener().chestStarted);
  EXPECT_TRUE(s.opener().overviewList.empty());

  // A real finger on the screen, once the drop has landed: the chest opens with its first reward.
  s.h.stepSeconds(0.3);
  s.engine.time().timeScale = 0;  // the match stands paused through the whole post-game
  // The point is given in canvas units, while touch input takes screen positions, so it has to be
  // converted first.
  const Vec2 centre = s.engine.screen().canvasToScreen({540, 700});
  s.engine.input().touchDown(0, centre);
  // Press and release fall in separate frames, so the input sees a finger go down and then come
  // up.
  s.h.step();
  s.engine.input().touchUp(0);
  s.h.step();
  EXPECT_TRUE(s.opener().chestStarted);
  EXPECT_EQ(s.entries(), (std::vector<std::pair<std::string, int32_t>>{{"coins", 100}}));
  EXPECT_TRUE(active(s.parts().tapToContinueHint));
  EXPECT_FALSE(active(s.parts().tapToOpenHint));
  EXPECT_TRUE(active(s.parts().openChestImage->gameObject()));
  EXPECT_FALSE(active(s.parts().closedChestImage->gameObject()));

  // The reward springs out on real time; tapping into it does nothing.
  s.h.stepSeconds(0.2);
  // Some 0.2 s after the reveal the tap is ignored and the list stays at one entry. Another 0.2 s
  // later the same call reveals the gems.
  s.opener().progressChest();
  EXPECT_EQ(s.opener().overviewList.size(), 1u);
  s.h.stepSeconds(0.2);
  s.opener().progressChest();
  EXPECT_EQ(s.opener().overviewList.size(), 2u);
  EXPECT_EQ(s.gm().gems, 5);
}

// --- the queue -----------------------------------------------------------------------------------------

TEST(ChestOpening, TheOpenAllButtonShowsOnlyForAQueueOfMoreThanOneChest) {
  for (int chests : {1, 2}) {
    SCOPED_TRACE(chests);
    ChestScene s({{"bronze", {10, 10, 0, 0, 0, 1}}});
    s.start();
    EXPECT_FALSE(active(s.parts().openAllButton));
    for (int i = 0; i < chests; ++i) s.queue({"bronze"});
    s.opener().startChestQueue();
    s.h.step();
    EXPECT_EQ(active(s.parts().openAllButton), chests > 1);
    // The button is looked at after each tap as well as at the start, so a single chest that shows
    // it midway is caught too. With two chests the first tap leaves both in the queue, and the
    // button is still up.
    bool everShown = false;
    while (!s.opener().isChestQueueEmpty()) {
      s.tap();
      everShown = everShown || active(s.parts().openAllButton);
    }
    EXPECT_EQ(everShown, chests > 1);
    EXPECT_FALSE(active(s.parts().openAllButton));
  }
}

TEST(ChestOpening, AFinishedChestMakesWayForTheNextOneClosed) {
  // Bronze gives only coins and silver only gems, so the 4 gems at the end can come only from the
  // second chest.
  ChestScene s({{"bronze", {10, 10, 0, 0, 0, 1}}, {"silver", {0, 0, 4, 4, 0, 1}}});
  s.start();
  s.queue({"bronze", "silver"});
  s.opener().startChestQueue();
  s.h.step();
  EXPECT_EQ(s.parts().chestsLeftText->getComponent<Text>()->text(), "Chests left: 2");
  s.tap();
  s.tap();
  // Two taps use up a one-step chest, one to open it and reveal the coins and one to finish it.
  // Only then does its name leave the queue.
  EXPECT_EQ(s.opener().chestQueue, std::vector<std::string>{"silver"});
  EXPECT_FALSE(s.opener().chestStarted);
  EXPECT_FALSE(active(s.parts().rewardPanel));
  EXPECT_FALSE(active(s.parts().tapToContinueHint));
  EXPECT_TRUE(active(s.parts().tapToOpenHint));
  EXPECT_TRUE(active(s.parts().closedChestImage->gameObject()));
  EXPECT_FALSE(active(s.parts().openChestImage->gameObject()));
  EXPECT_EQ(s.parts().chestsLeftText->getComponent<Text>()->text(), "Chests left: 1");
  // Bronze has spent its one step, so a 1 here means that silver's count was loaded before the
  // chest is opened.
  EXPECT_EQ(s.opener().stepsLeft, 1);
  s.tap();
  EXPECT_EQ(s.gm().gems, 4);
}

// Opens three chests with the first one partly revealed. Rewards already credited by a tap must
// not be credited again, and the entries of all three must end up merged.
TEST(ChestOpening, OpenAllCreditsOnlyWhatWasNotRevealedAndMergesTheOverview) {
  ChestScene s({{"bronze", {100, 100, 5, 5, 7, 3}}, {"silver", {50, 50, 2, 2, 3, 3}}});
  s.start();
  s.queue({"bronze", "silver", "silver"});
  s.opener().startChestQueue();
  s.tap();
  s.tap();  // coins and gems of the first chest revealed
  ASSERT_EQ(s.gm().coins, 100);
  s.opener().openAllChests();
  s.h.step();

  EXPECT_TRUE(s.opener().isChestQueueEmpty());
  // The first chest's 100 coins and 5 gems came from taps. Open-all adds its 7 shards and two
  // silvers of 50 coins, 2 gems and 3 shards: 100 + 2 * 50 = 200 coins, 5 + 2 * 2 = 9 gems and 7 +
  // 2 * 3 = 13 shards.
  EXPECT_EQ(s.gm().coins, 200);
  EXPECT_EQ(s.gm().gems, 9);
  EXPECT_EQ(s.shardsCredited(), 13);
  const auto e = s.entries();
  // Guards the indexing of e[0] and e[1] and the range e.begin() + 2 below.
  ASSERT_GE(e.size(), 3u);
  EXPECT_EQ(e[0], (std::pair<std::string, int32_t>{"coins", 200}));
  EXPECT_EQ(e[1], (std::pair<std::string, int32_t>{"gems", 9}));
  // Each shard kind once, in the fixed order, with what the match got of it.
  const std::vector<std::pair<std::string, int32_t*>> kinds = {{"glassShards", &s.gm().glassShards},
                                                               {"pirateShards", &s.gm().pirateShards},
                                                               {"magmaShards", &s.gm().magmaShards},
                                                               {"cyberShards", &s.gm().cyberShards}};
  // Which shard kinds were drawn is random, so the expected tail is built from the match's own
  // counters. Kinds that got nothing must have no entry.
  std::vector<std::pair<std::string, int32_t>> expected(e.begin(), e.begin() + 2);
  for (const auto& [kind, counter] : kinds)
    if (*counter != 0) expected.emplace_back(kind, *counter);
  EXPECT_EQ(e, expected);

  EXPECT_TRUE(s.overview().activeSelf());
  // One grid item for each merged entry, in the same order, so child 0 is the coins.
  EXPECT_EQ(s.parts().overviewItemGrid->childCount(), e.size());
  GameObject* first = s.parts().overviewItemGrid->child(0);
  EXPECT_EQ(layout::resolve(first, layout::chestOverview::item::amount)->getComponent<Text>()->text(), "200");
  EXPECT_EQ(layout::resolve(first, layout::chestOverview::item::icon)->getComponent<Image>()->sprite,
            s.opener().coinIcon);
  EXPECT_FALSE(active(s.parts().openAllButton));
  EXPECT_TRUE(active(s.parts().closedChestImage->gameObject()));
  for (int place : layout::chestUnbox::clearedWhenDone)
    EXPECT_FALSE(layout::resolve(&s.unbox(), place)->activeSelf()) << "unbox child " << place;
}

// Tapping through this grade ends after coins and gems and gives no shards. Open-all does not
// count steps and gives whatever has not been revealed yet.
TEST(ChestOpening, OpenAllOnATwoStepChestStillGivesItsShards) {
  ChestScene s({{"bronze", {10, 10, 3, 3, 9, 2}}});
  s.start();
  s.queue({"bronze"});
  s.opener().startChestQueue();
  s.tap();  // the coins
  s.opener().openAllChests();
  // Still 10 and not 20, because the coins were already credited by the tap.
  EXPECT_EQ(s.gm().coins, 10);
  EXPECT_EQ(s.gm().gems, 3);
  EXPECT_EQ(s.shardsCredited(), 9);
}

TEST(ChestOpening, SortingMergesEachKindIntoOneEntryInTheFixedOrder) {
  ChestScene s;
  s.start();
  s.h.log.clearCaptured();
  // Two parallel lists, in which the amount at an index belongs to the name at the same index. The
  // glass entries add up to 5 + 7 = 12, the gems sum to 0 and are dropped, and "wood" is logged
  // and left out.
  s.opener().overviewList = {"glassShards", "gems", "coins", "glassShards", "wood", "cyberShards", "gems"};
  s.opener().overviewListValues = {5, 0, 10, 7, 3, 2, 0};
  s.opener().sortResults();
  EXPECT_EQ(s.entries(), (std::vector<std::pair<std::string, int32_t>>{
                             {"coins", 10}, {"glassShards", 12}, {"cyberShards", 2}}));
  EXPECT_EQ(s.h.logLines(), std::vector<std::string>{"(sortResults) INCORRECT REWARD TYPE!"});
}

TEST(ChestOpening, AQueueThatGivesNothingShowsAnEmptyOverview) {
  // With both lower bounds and the shards at 0, no step has anything to give, although the upper
  // bounds are 100 and 10.
  ChestScene s({{"bronze", {0, 100, 0, 10, 0, 3}}});
  s.start();
  s.queue({"bronze", "bronze"});
  s.opener().startChestQueue();
  // Two chests with three empty steps and a finishing tap each make 8 taps.
  for (int i = 0; i < 8; ++i) s.tap();
  EXPECT_TRUE(s.opener().isChestQueueEmpty());
  EXPECT_TRUE(s.overview().activeSelf());
  EXPECT_TRUE(s.entries().empty());
  EXPECT_EQ(s.parts().overviewItemGrid->childCount(), 0u);
  // Taps that reach the screen behind the overview open nothing more.
  s.tap();
  EXPECT_EQ(s.gm().coins, 0);
}

// --- the match around it -------------------------------------------------------------------------

TEST(ChestOpening, TheScreensStartHiddenAndTheOverviewClosesBackToThatState) {
  ChestScene s({{"bronze", {10, 10, 0, 0, 0, 1}}});
  s.start();
  EXPECT_FALSE(s.unbox().activeSelf());
  EXPECT_FALSE(s.overview().activeSelf());
  EXPECT_FALSE(active(s.parts().openAllButton));

  s.queue({"bronze"});
  s.opener().startChestQueue();
  s.h.step();
  EXPECT_TRUE(s.unbox().activeSelf());
  EXPECT_FALSE(s.settingsButton().activeSelf());
  EXPECT_FALSE(active(s.parts().rewardPanel));
  EXPECT_TRUE(active(s.parts().tapToOpenHint));
  EXPECT_TRUE(s.parts().chestAnimation->isInState("Drop"));
  EXPECT_TRUE(s.parts().effectAnimation->isInState("ChestUnboxEffect"));

  s.tap();
  s.tap();
  // The settings button is hidden while chests are being opened and must be back once the overview
  // is up.
  EXPECT_TRUE(s.settingsButton().activeSelf());
  EXPECT_FALSE(active(s.parts().tapToOpenHint));
  s.opener().toggleSettingsScreen();
  EXPECT_TRUE(s.settingsScreen().activeSelf());
  s.opener().toggleSettingsScreen();
  EXPECT_FALSE(s.settingsScreen().activeSelf());

  // Closing must also empty the grid and the reward entries, or the next opening would start with
  // old rewards in its overview.
  s.opener().closeChestRewardOVerview();
  s.h.step();
  EXPECT_FALSE(s.overview().activeSelf());
  EXPECT_FALSE(s.unbox().activeSelf());
  EXPECT_EQ(s.parts().overviewItemGrid->childCount(), 0u);
  EXPECT_TRUE(s.entries().empty());
}

// The queue is filled from the cycle bronze, silver, golden, starting at the stored offset and
// wrapping round. Offset 2 with four chests takes the places 2, 0, 1, 2: golden, bronze, silver,
// golden.
TEST(ChestOpening, EarnedChestsAreQueuedAlongTheChestCycleFromTheStoredOffset) {
  ChestScene s;
  s.start();
  s.prefs.set(profile::keys::chestOffset, 2);
  s.record().earnedCases = 4;
  s.opener().checkIfChestsPresent();
  s.h.step();
  EXPECT_EQ(s.opener().chestQueue, (std::vector<std::string>{"golden", "bronze", "silver", "golden"}));
  EXPECT_TRUE(s.unbox().activeSelf());
  EXPECT_TRUE(active(s.parts().openAllButton));
  EXPECT_EQ(s.prefs.get(profile::keys::chestOffset), 2);  // the match's save moves it on
  // With chests to open, the match must not be saved and left yet, so the level is still the
  // active scene.
  EXPECT_EQ(s.engine.activeSceneName(), "Level1");
}

TEST(ChestOpening, AnEmptyQueueNeverShowsTheUnboxScreen) {
  ChestScene s;
  s.start();
  s.h.log.clearCaptured();
  s.opener().startChestQueue();
  s.h.step();
  EXPECT_FALSE(s.unbox().activeSelf());
  EXPECT_TRUE(s.settingsButton().activeSelf()) << "nothing of the screen was touched";
  // Starting with an empty queue is a normal case and must not log anything, unlike
  // updateChestUnboxUI, which reports an empty queue.
  EXPECT_TRUE(s.h.logLines().empty());
}

// A damaged turn used to queue nothing and show an unbox screen with nothing to tap, so the
// match's takings were never stored.
TEST(ChestOpening, ADamagedChestTurnStartsOverAtBronzeAndTheMatchEndStillStoresTheTakings) {
  ChestScene s({{"bronze", {10, 10, 0, 0, 0, 1}}, {"silver", {20, 20, 0, 0, 0, 1}}});
  s.start();
  s.prefs.set(profile::keys::chestOffset, -4);
  s.prefs.set(profile::keys::availableCoins, 100);
  s.gm().modifyCurrency("coins", 5, true);
  s.record().earnedCases = 2;
  s.opener().checkIfChestsPresent();
  s.h.step();
  EXPECT_EQ(s.opener().chestQueue, (std::vector<std::string>{"bronze", "silver"}));
  ASSERT_TRUE(s.unbox().activeSelf());
  // Two one-step chests take two taps each.
  for (int i = 0; i < 4; ++i) s.tap();
  ASSERT_TRUE(s.overview().activeSelf());

  // The scene change is checked on the very next line, so the save runs inside a frame. The wallet
  // test further down calls it directly and looks only at the stored amounts.
  s.inFrame([&] { s.gm().saveMatchResults(false); });  // the overview's home button
  EXPECT_EQ(s.engine.activeSceneName(), "MainMenu");
  // 100 stored, 5 earned in the match, 10 from bronze and 20 from silver make 135.
  EXPECT_EQ(s.prefs.get(profile::keys::availableCoins), 135);
  // The turn was counted from 0 instead of -4, and the two chests moved it on to 2.
  EXPECT_EQ(s.prefs.get(profile::keys::chestOffset), 2);
}

TEST(ChestOpening, AMatchWithoutChestsGoesStraightToSavingAndTheMenu) {
  ChestScene s;
  s.start();
  s.gm().modifyCurrency("coins", 30, true);
  s.opener().checkIfChestsPresent();
  s.h.step();
  // Without earned chests the check itself saves the match and leaves the level, with no tap and
  // no overview between.
  EXPECT_EQ(s.engine.activeSceneName(), "MainMenu");
  EXPECT_EQ(s.prefs.get(profile::keys::availableCoins), 30);
}

TEST(ChestOpening, RewardsGoToTheMatchCountersWithoutTheCoinMultiplierAndReachTheWallet) {
  ChestScene s({{"bronze", {100, 100, 5, 5, 7, 3}}});
  s.start();
  s.prefs.set(profile::keys::availableCoins, 1000);
  s.prefs.set(profile::keys::availableGems, 40);
  // Set before any coins come in, so a place that applied the multiplier to the chest's 100 coins
  // would show up as 220 instead of 120.
  s.gm().coinsMultiplier = 2;
  s.gm().modifyCurrency("coins", 20, true);
  s.record().earnedCases = 1;
  s.opener().checkIfChestsPresent();
  // Three reveals and the finishing tap, which opens the overview.
  for (int i = 0; i < 4; ++i) s.tap();
  EXPECT_EQ(s.gm().coins, 120);
  EXPECT_EQ(s.gm().gems, 5);
  GameObject& o = s.overview();
  // The overview shows the wallet as it will be after saving: 1000 + 120 coins and 40 + 5 gems.
  // Nothing has been stored at this point.
  EXPECT_EQ(layout::resolve(&o, layout::chestOverview::path::coinsAmount)->getComponent<Text>()->text(), "1120");
  EXPECT_EQ(layout::resolve(&o, layout::chestOverview::path::gemsAmount)->getComponent<Text>()->text(), "45");

  s.gm().saveMatchResults(false);  // the overview's home button
  // Saving must store the same sums that the overview showed, without multiplying the coins on the
  // way.
  EXPECT_EQ(s.prefs.get(profile::keys::availableCoins), 1120);
  EXPECT_EQ(s.prefs.get(profile::keys::availableGems), 45);
}

TEST(ChestOpening, TheScreenBindsItsButtonsByType) {
  ChestScene s;
  s.start();
  EXPECT_EQ(s.buttonType("TapArea"), "chestContinue");
  EXPECT_EQ(s.buttonType("OpenAllButton"), "chestOpenAll");
  EXPECT_EQ(s.buttonType("HomeButton"), "chestOverviewHome");
  EXPECT_EQ(s.buttonType("PlayAgainButton"), "chestOverviewPlayAgain");
}

TEST(ChestOpening, NamesOutsideTheAcceptedSetsAreLoggedAndSkipped) {
  ChestScene s({{"bronze", {10, 10, 0, 0, 0, 1}}});
  s.start();
  s.h.log.clearCaptured();
  // addToChestQueue compares names with the known grades and leaves the queue unchanged for any
  // other.
  s.opener().addToChestQueue("wooden");
  EXPECT_TRUE(s.opener().isChestQueueEmpty());
  s.opener().updateChestUnboxUI();
  s.queue({"bronze", "ad"});
  // Put straight into the list, since addToChestQueue would refuse it. The capital G is enough to
  // make it unknown when the opener loads the next chest.
  s.opener().chestQueue.insert(s.opener().chestQueue.begin() + 1, "Golden");
  s.opener().startChestQueue();
  s.tap();
  s.tap();  // finishes bronze; the next name is unknown and bronze's record stays
  // The failed load leaves bronze's template in place, so the step count is filled from it once
  // more and is 1 again.
  EXPECT_EQ(s.opener().stepsLeft, 1);
  // Both lists grow together, because the overview reads a name and its amount by the same index.
  s.opener().overviewList.push_back("wood");
  s.opener().overviewListValues.push_back(1);
  s.opener().openChestRewardOverview();
  // Compares the whole log in order, so a message that is missing, repeated or extra fails the
  // test as well.
  EXPECT_EQ(s.h.logLines(), (std::vector<std::string>{"(addToChestQueue) INCORRECT chestName!",
                                                      "(updateChestUnboxUI) CHEST QUEUE IS EMPTY!",
                                                      "(loadNextChest) INCORRECT CHEST NAME!",
                                                      "(openChestRewardOverview) INCORRECT OVERVIEW REWARD TYPE!"}));
}

TEST(ChestOpening, WithoutTheHudTheScreenCannotBeSwitched) {
  ChestScene s;
  s.start();
  s.h.log.clearCaptured();
  // Removed after start, so setup runs as usual and only the switch to the unbox screen finds no
  // manager. It must log that and leave the screen hidden instead of dereferencing null.
  s.opener().gameUIManager = nullptr;
  s.queue({"bronze"});
  s.opener().startChestQueue();
  EXPECT_FALSE(s.unbox().activeSelf());
  EXPECT_EQ(s.h.logLines(), std::vector<std::string>{"(statChestQueue) MANAGER OBJECT NOT FOUND!"});
}

}  // namespace
