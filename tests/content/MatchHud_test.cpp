// The level overlay as the level scenes build it: the counters and lives, and the way through
// its screens (pause, game over, continue, give up, new highscore, results), tapped through the
// real hit test with the screens' own animations.

#include "content/MatchHud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/GameManagerObject.h"
#include "content/HudAreas.h"
#include "economy/ChestProgressManager.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "match/PinControlsRight.h"
#include "shared/PlayerMatchData.h"
#include "platform/EventSystem.h"
#include "platform/HingeJoint2D.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/LayoutGroup.h"
#include "platform/Rigidbody2D.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "profile/Profile.h"
#include "progression/SkinManager.h"
#include "shared/HudLayout.h"
#include "support/Harness.h"

namespace {

using namespace platform;
using namespace pinrise;
namespace keys = profile::keys;

// The speed the right flipper's motor is built with. The pause test reads the motor back and
// expects -0.25 times this, the speed of a flipper left down.
constexpr float kFlipperSpeed = 700;
const std::string kCanvas = "/HUD/HUDCanvas";

// The scene behind the name "Level1" in these tests: the match record, the manager object, one
// flipper and the HUD. The HUD comes last because it is handed the manager object. The flipper is
// there so that a test can tell whether a touch reached it as well as a button.
void buildLevel(Engine& e) {
  e.createObject("Record").addComponent<PlayerMatchData>();
  GameObject& manager = content::buildGameManagerObject(e);
  GameObject& pin = e.createObject("RightPin");
  pin.addComponent<Transform>();
  pin.addComponent<Rigidbody2D>();
  pin.addComponent<HingeJoint2D>().setMotor({kFlipperSpeed, 1000});
  pin.addComponent<PinControlsRight>();
  content::buildMatchHud(e, manager);
}

// Each test gets a fresh fixture with both scenes registered but none loaded. A test therefore
// writes the preferences it needs first and calls start() after that, and may call start() again
// to play another match with other preferences.
class MatchHud : public ::testing::Test {
 protected:
  MatchHud() {
    prefs.set(keys::tutorialStep, 1);
    engine.registerScene("Level1", buildLevel);
    engine.registerScene("MainMenu", [](Engine& e) { e.createObject("Menu"); });
  }
  // Loads the level and runs one frame. The record is checked for null because there may be none
  // before the first load; on later calls it is still there from the match before.
  void start() {
    engine.time().timeScale = 1;  // as the menu or a replay leaves it
    // The record outlives the scene: each start is a new match on its first level, fresh lives.
    if (PlayerMatchData* record = PlayerMatchData::matchInstance) record->currentLevel = 0;
    engine.loadScene("Level1");
    h.step();
  }

  GameObject* find(const std::string& path) { return engine.find(path); }
  // For objects that must exist. ASSERT macros only work in functions that return void, so a wrong
  // path is reported through EXPECT here; use find() or shown() where an object may rightly be
  // absent.
  GameObject& at(const std::string& path) {
    GameObject* o = engine.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // False for a path that leads nowhere as well as for a hidden object, so an EXPECT_FALSE on this
  // also passes for a misspelt or renamed path. Change paths here together with the HUD's.
  bool shown(const std::string& path) {
    GameObject* o = engine.find(path);
    return o && o->activeInHierarchy();
  }
  const std::string& text(const std::string& path) { return at(path).getComponent<Text>()->text(); }
  // Input takes screen coordinates: the centre of the object's own rectangle goes through its
  // matrix to the canvas, and from there to the screen.
  Vec2 centreOf(const std::string& path) {
    GameObject& o = at(path);
    return engine.screen().canvasToScreen(matrixOf(o).apply(rectOf(o).center()));
  }
  // The step between press and release gives the press a frame of its own. Three frames pass in
  // all, which is too few for a screen's closing animation, so tests that need it closed call
  // waitReal() afterwards.
  void tap(const std::string& path) {
    engine.input().touchDown(0, centreOf(path));
    h.step();
    engine.input().touchUp(0);
    h.step(2);
  }
  // Real time runs on while the match is paused; the screens' animations go by it.
  void waitReal(double seconds) { h.stepSeconds(seconds); }
  // Goes from one life to none through modifyLives(), so the game over starts the way it does in
  // play; setting livesLeft to 0 would only change the number.
  void loseLastLife() {
    gm().livesLeft = 1;
    gm().modifyLives(-1);
    h.step();
  }
  // This and hud() find components of the same tagged object. They look it up at every call
  // because each start() builds the scene anew.
  GameManager& gm() { return *engine.findWithTag("GameManager")->getComponent<GameManager>(); }
  GameUIManager& hud() { return *engine.findWithTag("GameManager")->getComponent<GameUIManager>(); }
  float flipperSpeed() { return engine.find("RightPin")->getComponent<HingeJoint2D>()->motor().motorSpeed; }

  // The order of these three matters: members are initialised as declared, and both the engine
  // reference and the profile are taken from the harness.
  testing_support::Harness h;
  Engine& engine = *h.engine;
  profile::Profile prefs{*h.prefs};
};

TEST_F(MatchHud, ShowsTheCountersOfTheMatch) {
  start();
  gm().modifyCurrency("score", 1000, false);
  gm().modifyCurrency("coins", 12345, false);
  gm().modifyCurrency("gems", 3, false);
  // The amount counts in hundredths on top of one: 50 shows as x1.5.
  gm().modifyMultiplier("score", 50);
  EXPECT_EQ(text(kCanvas + "/ScoreGroup/ScoreText"), "1.0k");
  EXPECT_EQ(text(kCanvas + "/CoinsGroup/CoinsText"), "12.3k");
  EXPECT_EQ(text(kCanvas + "/GemsGroup/GemsText"), "3");
  EXPECT_EQ(text(kCanvas + "/ScoreGroup/ScoreMultiplierText"), "x1.5");
  EXPECT_EQ(text(kCanvas + "/LevelGroup/LevelText"), "Level 1");
  // Nothing but the counters shows in the first frame. The chest bar is hidden here too, though it
  // flashes later at the start of a match.
  EXPECT_FALSE(shown("/HUD/Tint"));
  EXPECT_FALSE(shown("/HUD/PostGameBackground"));
  EXPECT_FALSE(shown(kCanvas + "/ChestProgress"));
  EXPECT_FALSE(shown("/HUD/PostGameGUI"));
  EXPECT_FALSE(shown(kCanvas + "/GameOverScreen"));
}

// The table checker keeps pickups out of the HUD by areas of its own: each is where the part it
// stands for is built, at ten canvas units to the world unit.
TEST_F(MatchHud, TheTableCheckersHudAreasAreWhereTheHudIsBuilt) {
  start();
  GameObject& canvas = at(kCanvas);
  for (const content::HudArea& area : content::kHudAreas) {
    // Hidden ones too (the chest bar), and those an animation has shrunk away (the badges).
    const std::string path(area.path);
    GameObject* found = canvas.find(path);
    ASSERT_NE(found, nullptr) << path;
    GameObject& part = *found;
    Transform::of(part)->setLocalScale({1, 1, 1});
    const Rect r = rectOf(part);
    const Affine m = matrixOf(part);
    // Both start at the far opposite extreme, so the first corner replaces them whatever its
    // position.
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}}) {
      // From canvas to world units: a corner at (540, 1800) becomes (54, 180). The tolerance of
      // 0.05 below is thus half a canvas unit.
      const Vec2 p = m.apply(corner) * 0.1f;
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    EXPECT_NEAR(low.x, area.box.x, 0.05f) << path;
    EXPECT_NEAR(low.y, area.box.y, 0.05f) << path;
    EXPECT_NEAR(high.x, area.box.xMax(), 0.05f) << path;
    EXPECT_NEAR(high.y, area.box.yMax(), 0.05f) << path;
  }
}

TEST_F(MatchHud, TheLivesFrameFitsTheLivesUpgradeAndWarnsOnTheLastLife) {
  struct Case {
    int livesLevel;
    float lives;
    int iconsShown;
    const char* frame;
    float padding;
  };
  // The upgrade level picks the frame: level 0 has room for 3 lives, level 1 for 4, level 2 for 5.
  // The padding goes with the frame and not with the lives left, and the low picture appears at
  // exactly one life: two lives in the frame of five still look normal.
  const Case cases[] = {
      {0, 3, 3, "lives_frame_3_normal", 129}, {0, 1, 1, "lives_frame_3_low", 129},
      {1, 4, 4, "lives_frame_4_normal", 85},  {2, 5, 5, "lives_frame_5_normal", 40},
      {2, 2, 2, "lives_frame_5_normal", 40},  {1, 1, 1, "lives_frame_4_low", 85},
  };
  for (const Case& c : cases) {
    prefs.set(keys::livesLevel, c.livesLevel);
    start();
    // The field is written directly, so the HUD is then asked to redraw the lives; the change of 0
    // leaves the count as set.
    gm().livesLeft = c.lives;
    hud().updateText("lives", 0);
    GameObject& frame = at(kCanvas + "/LivesGroup/LivesIndicator");
    GameObject& row = *layout::resolve(&frame, layout::hud::livesIndicator::row);
    int active = 0;
    // Counts the icons' own switches, whether or not a parent is hidden.
    for (GameObject* icon : row.children()) active += icon->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, c.iconsShown) << c.frame;
    EXPECT_NE(frame.getComponent<Image>()->sprite->path.find(c.frame), std::string::npos) << c.frame;
    EXPECT_EQ(row.getComponent<HorizontalLayoutGroup>()->padding.left, c.padding) << c.frame;
    const bool lastLife = c.lives == 1;
    const GameObject& last = *layout::resolve(&row, layout::hud::livesRow::lastLife);
    // Checked both ways: the low icon must be there on the last life and must be gone otherwise.
    EXPECT_EQ(last.getComponent<Image>()->sprite->path.find("life_low") != std::string::npos, lastLife);
  }

  // Level 3 is past the last one with a frame. The HUD reports it in the log, and the text is
  // matched as the code writes it.
  prefs.set(keys::livesLevel, 3);
  start();
  gm().livesLeft = 2;
  hud().updateText("lives", 0);
  EXPECT_TRUE(h.log.saw("(UpdateLivesIndicator) INCORRECT LIVES UPGRADE LEVEL!"));
}

TEST_F(MatchHud, ThePauseButtonPausesAndTheCloseWaitsForTheScreensAnimation) {
  start();
  // Pressed by hand instead of with tap(), because the flipper has to be read while the finger is
  // still down.
  engine.input().touchDown(0, centreOf(kCanvas + "/Settings/SettingsButton"));
  h.step();
  EXPECT_EQ(flipperSpeed(), -0.25f * kFlipperSpeed) << "the button lies on the right half, the flipper stays down";
  engine.input().touchUp(0);
  h.step(2);
  EXPECT_TRUE(shown(kCanvas + "/Settings/SettingsScreen"));
  EXPECT_TRUE(shown("/HUD/Tint"));
  EXPECT_EQ(engine.time().timeScale, 0);

  // The tap's three frames end while the screen is still shrinking, so it counts as shown until
  // the wait below has run.
  tap(kCanvas + "/Settings/SettingsScreen/Card/ResumeButton");
  EXPECT_TRUE(shown(kCanvas + "/Settings/SettingsScreen")) << "the screen shrinks away first";
  waitReal(0.5);
  EXPECT_FALSE(shown(kCanvas + "/Settings/SettingsScreen"));
  EXPECT_FALSE(shown("/HUD/Tint"));
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(MatchHud, TheLastLifeOpensTheGameOverScreenWithTheWalletsGemsAndPausesTheMatch) {
  prefs.set(keys::availableGems, 25);
  start();
  loseLastLife();
  EXPECT_TRUE(shown(kCanvas + "/GameOverScreen"));
  EXPECT_TRUE(hud().gameOverActive);
  EXPECT_TRUE(shown(kCanvas + "/ChestProgress")) << "the chest bar shows beside the game over";
  EXPECT_EQ(text(kCanvas + "/GameOverScreen/Card/TotalGemsText"), "25");
  EXPECT_EQ(engine.time().timeScale, 0);

  // The pause button is tapped at its usual place to prove that the game over screen keeps it from
  // working.
  tap(kCanvas + "/Settings/SettingsButton");
  EXPECT_FALSE(shown(kCanvas + "/Settings/SettingsScreen")) << "no pause screen over the game over";
  EXPECT_EQ(engine.time().timeScale, 0);
}

TEST_F(MatchHud, TheWalletsGemsSitCentredWithTheirGemUnderTheirCaption) {
  // One, two and five digits: the label changes width with the amount, and the pair must stay
  // centred at each.
  for (int wallet : {5, 25, 12345}) {
    prefs.set(keys::availableGems, wallet);
    start();
    loseLastLife();
    const std::string card = kCanvas + "/GameOverScreen/Card";
    EXPECT_EQ(text(card + "/YourGems"), "your gems");
    waitReal(1);  // past the screen's pop
    // The left and right edges of an object on the canvas, so that parts with different parents
    // can be compared.
    auto canvasRect = [&](const std::string& path) {
      GameObject& o = at(path);
      const Rect r = rectOf(o);
      const Affine m = matrixOf(o);
      return std::pair{m.apply({r.x, r.y}).x, m.apply({r.xMax(), r.y}).x};
    };
    const auto [gemLeft, gemRight] = canvasRect(card + "/TotalGemsText/WalletGem");
    const auto [textLeft, textRight] = canvasRect(card + "/TotalGemsText");
    const auto [cardLeft, cardRight] = canvasRect(card);
    EXPECT_LT(gemRight, textLeft) << wallet;
    // The gem sits left of the number, so the pair runs from the gem's left edge to the text's
    // right edge. Its middle is compared with the card's.
    EXPECT_NEAR((gemLeft + textRight) / 2, (cardLeft + cardRight) / 2, 2) << wallet << ": the pair is centred";
  }
}

TEST_F(MatchHud, ContinuingCostsTenGemsOnceTheScreenHasClosed) {
  // One gem short of the price of ten, and more than enough.
  for (int gems : {9, 25}) {
    prefs.set(keys::availableGems, gems);
    start();
    // Gems picked up in this match are kept apart from the wallet. A value of their own shows that
    // the price is not taken from them.
    gm().gems = 4;
    loseLastLife();
    const std::string button = kCanvas + "/GameOverScreen/Card/ContinueButton";
    const Color price = at(button + "/Price").getComponent<Text>()->color;
    const Color face = at(button).getComponent<Image>()->color;
    EXPECT_EQ(price == Color::hex(0xFFFFFF), gems >= 10) << gems << ": the price greys out of reach";
    EXPECT_EQ(face == (Color{1, 1, 1, 1}), gems >= 10) << gems;
    tap(button);
    tap(button);  // a second tap while it closes
    waitReal(1);
    if (gems < 10) {
      EXPECT_TRUE(shown(kCanvas + "/GameOverScreen"));
      EXPECT_EQ(prefs.get(keys::availableGems), 9);
      EXPECT_EQ(engine.time().timeScale, 0);
      continue;
    }
    EXPECT_FALSE(shown(kCanvas + "/GameOverScreen"));
    // 25 - 10 = 15; a charge for the second tap as well would leave 5.
    EXPECT_EQ(prefs.get(keys::availableGems), 15) << "charged once";
    EXPECT_EQ(gm().livesLeft, 1);
    EXPECT_EQ(gm().gems, 4) << "the match's own gems are not touched";
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(shown("/HUD/Tint"));
  }
}

TEST_F(MatchHud, GivingUpLeadsThroughTheHighscoreToTheResults) {
  struct Case {
    int32_t score, highscore;
    bool newHighscore;
    int32_t earnedCases;
  };
  // A score above the old best, one equal to it, which is no new highscore, and a lower one with
  // two cases earned, which swaps the results' buttons for the one that opens chests.
  for (const Case c : {Case{4200, 900, true, 0}, Case{900, 900, false, 0}, Case{100, 900, false, 2}}) {
    prefs.set(keys::playerHighscore, c.highscore);
    start();
    // Set after start(), when the scene has made sure there is a record.
    PlayerMatchData::matchInstance->earnedCases = c.earnedCases;
    gm().modifyCurrency("score", c.score, false);
    gm().modifyCurrency("coins", 1234, false);
    loseLastLife();
    tap(kCanvas + "/GameOverScreen/Card/GiveUpButton");
    EXPECT_FALSE(shown(kCanvas + "/GameOverScreen"));
    EXPECT_FALSE(shown(kCanvas + "/LevelGroup")) << "the whole HUD goes";
    EXPECT_FALSE(shown("/HUD/Tint"));
    EXPECT_TRUE(shown("/HUD/PostGameBackground"));
    EXPECT_EQ(gm().livesLeft, 0);
    const std::string post = "/HUD/PostGameGUI";
    EXPECT_EQ(shown(post + "/NewHighscoreScreen"), c.newHighscore) << c.score;
    if (c.newHighscore) {
      // The highscore is written out in full, while the HUD's counters shorten thousands.
      EXPECT_EQ(text(post + "/NewHighscoreScreen/ScoreCard/HighscoreText"), "4200");
      EXPECT_FALSE(shown(post + "/MatchResults/DoubleOffer")) << "the offer waits for the results";
      tap(post + "/NewHighscoreScreen");
      EXPECT_FALSE(shown(post + "/NewHighscoreScreen"));
    }
    const std::string panel = post + "/MatchResults/ResultsPanel";
    EXPECT_TRUE(shown(panel));
    EXPECT_TRUE(shown(post + "/MatchResults/DoubleOffer"));
    // Compared with the HUD's own label, which keeps its text while hidden, so the two cannot
    // drift apart in format.
    EXPECT_EQ(text(panel + "/ScoreRow/MatchResultsRScoreText"), hud().scoreText->text()) << "the score as the HUD shows it";
    tap(post + "/MatchResults/DoubleOffer/Card/DoubleButton");
    EXPECT_FALSE(shown(post + "/MatchResults/DoubleOffer"));
    waitReal(1.5);
    // Twice 1234 is 2468. The shortened form cuts off further digits and does not round, hence
    // 2.4k and not 2.5k.
    EXPECT_EQ(text(panel + "/CoinsRow/MatchResultsRCoinsText"), "2.4k") << "doubled, as the HUD shows it";
    const bool chests = c.earnedCases > 0;
    EXPECT_EQ(shown(panel + "/OpenChestsButton"), chests);
    EXPECT_EQ(shown(panel + "/PlayAgainButton"), !chests);
    EXPECT_EQ(shown(panel + "/HomeButton"), !chests);
    EXPECT_EQ(prefs.get(keys::playerHighscore), c.highscore) << "stored only when the match is saved";
  }
}

TEST_F(MatchHud, DoublingCountsTheTakingsUpInRealTimeToTheExactSums) {
  start();
  gm().modifyCurrency("coins", 1234, false);
  gm().modifyCurrency("gems", 7, false);
  tap(kCanvas + "/Settings/SettingsButton");
  tap(kCanvas + "/Settings/SettingsScreen/Card/GiveUpButton");
  const std::string panel = "/HUD/PostGameGUI/MatchResults/ResultsPanel";
  EXPECT_EQ(text(panel + "/GemsRow/MatchResultsRGemsText"), "7");

  // Not tap(), which would run two frames after the release unseen; the loop below has to record
  // the count from its first frame.
  engine.input().touchDown(0, centreOf("/HUD/PostGameGUI/MatchResults/DoubleOffer/Card/DoubleButton"));
  h.step();
  engine.input().touchUp(0);
  std::vector<int> gemsShown;
  std::set<std::string> coinsShown;
  float largestSwell = 1;
  for (int frame = 0; frame < 120; ++frame) {
    h.step();
    gemsShown.push_back(std::stoi(text(panel + "/GemsRow/MatchResultsRGemsText")));
    coinsShown.insert(text(panel + "/CoinsRow/MatchResultsRCoinsText"));
    largestSwell = std::max(largestSwell, at(panel + "/GemsRow/MatchResultsRGemsText").getComponent<RectTransform>()->localScale().x);
  }
  EXPECT_GT(largestSwell, 1.1f) << "the amounts swell while they count";
  EXPECT_FLOAT_EQ(at(panel + "/GemsRow/MatchResultsRGemsText").getComponent<RectTransform>()->localScale().x, 1) << "and settle";
  EXPECT_EQ(engine.time().timeScale, 0) << "counted while the match stays paused";
  // Equal neighbours are fine: the whole number stays the same over several frames.
  EXPECT_TRUE(std::is_sorted(gemsShown.begin(), gemsShown.end())) << "it only counts up";
  EXPECT_TRUE(std::any_of(gemsShown.begin(), gemsShown.end(), [](int g) { return g > 7 && g < 14; }))
      << "it passes through the amounts between";
  EXPECT_EQ(gemsShown.back(), 14);
  // The first and last amounts make up two texts at most, so more than three means that steps
  // between them were shown.
  EXPECT_GT(coinsShown.size(), 3u) << "the coins count up too";
  EXPECT_EQ(text(panel + "/CoinsRow/MatchResultsRCoinsText"), "2.4k");
  EXPECT_EQ(gm().coins, 2468);
}

TEST_F(MatchHud, APauseOnTheFrameOfAFlashStepKeepsTheChestBarOffThePauseScreen) {
  // The frames on which the flash at the start of a match shows or hides the bar.
  start();
  // A first run finds the frames on which the bar changes, so that the runs below can pause on
  // exactly those. This relies on every start() playing the flash with the same timing.
  std::vector<int> stepFrames;
  bool was = shown(kCanvas + "/ChestProgress");
  for (int frame = 1; frame <= 200; ++frame) {
    h.step();
    const bool now = shown(kCanvas + "/ChestProgress");
    if (now != was) stepFrames.push_back(frame);
    was = now;
  }
  // Three flashes, each one show and one hide. The bar starts hidden, so the first entry is a show
  // and the second a hide.
  ASSERT_EQ(stepFrames.size(), 6u);

  for (int stepFrame : {stepFrames[0], stepFrames[1]}) {
    start();
    // Stops one frame short, so the key press falls in the same frame as the flash's step: for a
    // step on frame 31, 30 frames run first.
    h.step(stepFrame - 1);
    engine.input().keyDown(Key::Escape);
    h.step();
    engine.input().keyUp(Key::Escape);
    h.step();
    EXPECT_TRUE(shown(kCanvas + "/Settings/SettingsScreen")) << stepFrame;
    EXPECT_FALSE(shown(kCanvas + "/ChestProgress")) << "paused on frame " << stepFrame;
    waitReal(1);
    EXPECT_FALSE(shown(kCanvas + "/ChestProgress")) << stepFrame;

    tap(kCanvas + "/Settings/SettingsScreen/Card/ResumeButton");
    // Long enough for the rest of the flash to play out after resuming. Both the bar and the
    // manager's own flag must then say hidden.
    waitReal(4);
    EXPECT_FALSE(shown(kCanvas + "/ChestProgress")) << "the flash still ends hidden, " << stepFrame;
    EXPECT_FALSE(hud().progressBarShown);
  }
}

TEST_F(MatchHud, GivingUpFromThePauseScreenHidesTheSettingsToo) {
  start();
  tap(kCanvas + "/Settings/SettingsButton");
  tap(kCanvas + "/Settings/SettingsScreen/Card/GiveUpButton");
  EXPECT_FALSE(shown(kCanvas + "/Settings"));
  EXPECT_TRUE(shown("/HUD/PostGameGUI/MatchResults/ResultsPanel"));
  EXPECT_EQ(engine.time().timeScale, 0) << "paused until the next scene";

  // With the settings hidden, the back key must not toggle the pause and set the match running
  // behind the results.
  engine.input().keyDown(Key::Escape);
  h.step();
  engine.input().keyUp(Key::Escape);
  waitReal(1);
  EXPECT_EQ(engine.time().timeScale, 0) << "the back key finds no pause button to press";

  tap("/HUD/PostGameGUI/MatchResults/DoubleOffer/Card/DismissButton");
  tap("/HUD/PostGameGUI/MatchResults/ResultsPanel/HomeButton");
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
  // One match left through the results counts as one game played.
  EXPECT_EQ(prefs.get(keys::gamesPlayedStat), 1);
}

}  // namespace
