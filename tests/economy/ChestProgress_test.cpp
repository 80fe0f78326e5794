// The chest progress bars: the level scene's, counted in the match record, and the menu's, drawn
// from the stored keys. Both are built as the scenes build them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ChestProgressBar.h"
#include "content/UiBuilder.h"
#include "economy/ChestProgressManager.h"
#include "economy/MenuProgressBar.h"
#include "shared/PlayerMatchData.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "profile/Profile.h"
#include "support/Harness.h"

namespace {

using namespace platform;
using pinrise::ChestProgressManager;
using pinrise::MenuProgressBar;
using pinrise::PlayerMatchData;
namespace keys = pinrise::profile::keys;
namespace content = pinrise::content;

// The sprite carries nothing but a path. Tests read it back through icon.sprite->path to tell
// which chest was drawn.
Sprite namedSprite(const std::string& name) {
  auto data = std::make_shared<SpriteData>();
  data->path = name;
  return data;
}

// Which segments of a row have their image on, as a string of 0s and 1s.
std::string lit(const RectTransform& row) {
  // Character i is the row's child i, so a string compares order as well as count. Image is
  // dereferenced unchecked: each child of a row must have one.
  std::string out;
  for (GameObject* segment : row.gameObject().children()) out += segment->getComponent<Image>()->enabled() ? '1' : '0';
  return out;
}

// Members are initialised top to bottom, so the harness must come before the engine reference, and
// that before the profile which opens on its prefs. The record stays null until withRecord is
// called, and a test that never calls it runs without a match.
struct BarScene {
  testing_support::Harness h;
  Engine& e = *h.engine;
  pinrise::profile::Profile prefs{e.prefs()};
  PlayerMatchData* record = nullptr;
  Sprite bronze = namedSprite("bronze"), silver = namedSprite("silver"), golden = namedSprite("golden");
  Sprite before = namedSprite("before");

  std::unique_ptr<content::ChestProgressBar> build() {
    content::UiBuilder ui(e);
    GameObject& canvas = ui.canvas("HUDCanvas");
    auto bar = std::make_unique<content::ChestProgressBar>(
        content::buildChestProgressBar(ui, canvas, content::anchors::top, {0, -400}));
    // A sprite that none of the tests expects. If the manager or the menu bar left the icon alone,
    // the path "before" would fail the comparison.
    bar->icon.sprite = before;
    return bar;
  }

  void withRecord(int progress, int earned = 0) {
    record = &e.createObject("Record").addComponent<PlayerMatchData>();
    record->caseProgress = progress;
    record->earnedCases = earned;
  }

  // The level scene: the bar tagged for the manager to find, the manager on its own object.
  ChestProgressManager& levelManager(content::ChestProgressBar& bar) {
    // The tag is set before the manager exists, so a search by tag succeeds however early the
    // manager makes it.
    bar.bar.setTag("ChestProgress");
    GameObject& o = e.createObject("GameManager");
    o.setTag("GameManager");
    auto& m = o.addComponent<ChestProgressManager>();
    m.bronzeChestSprite = bronze;
    m.silverChestSprite = silver;
    m.goldenChestSprite = golden;
    return m;
  }
};

TEST(ChestProgress, TheBarHasTenSegmentsPerRowUnderTheNamesTheScenesUse) {
  BarScene s;
  auto bar = s.build();
  EXPECT_EQ(bar->bar.name(), "ChestProgress");
  GameObject* background = bar->bar.child(0);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->name(), "ProgressBarBackground");
  EXPECT_EQ(background->child(0), &bar->earnedRow.gameObject());
  EXPECT_EQ(background->child(1), &bar->nextRow.gameObject());
  EXPECT_EQ(bar->earnedRow.gameObject().name(), "ProgressBarEarned");
  EXPECT_EQ(bar->nextRow.gameObject().name(), "ProgressBarNext");
  EXPECT_EQ(bar->bar.child(1), &bar->icon.gameObject());
  // A freshly built bar has all twenty segments lit. A dark segment in the tests below was
  // therefore switched off by the code under test.
  EXPECT_EQ(lit(bar->earnedRow), "1111111111");
  EXPECT_EQ(lit(bar->nextRow), "1111111111");
}

// The HUD's first frame may draw the bar before the manager's own start has found it.
TEST(ChestProgress, LevelSegmentsFollowTheRecordFromTheFirstCall) {
  struct Case {
    int progress;
    const char* earned;
    const char* next;
  };
  // The earned row lights the first `progress` segments and the next row only the one at index
  // `progress`. With 4, indices 0 to 3 are earned and index 4 is next. At 10 there is no eleventh
  // segment to mark, and -1 lights neither row.
  const Case cases[] = {
      {0, "0000000000", "1000000000"}, {4, "1111000000", "0000100000"}, {9, "1111111110", "0000000001"},
      {10, "1111111111", "0000000000"}, {-1, "0000000000", "0000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    BarScene s;
    s.withRecord(c.progress);
    auto bar = s.build();
    ChestProgressManager& m = s.levelManager(*bar);
    // No frame has been stepped yet, so this call has to work without relying on the manager's
    // start.
    m.UpdateChestProgressUI();
    EXPECT_EQ(lit(bar->earnedRow), c.earned);
    EXPECT_EQ(lit(bar->nextRow), c.next);
  }
}

TEST(ChestProgress, WithoutAMatchRecordNoSegmentIsLit) {
  BarScene s;
  auto bar = s.build();
  ChestProgressManager& m = s.levelManager(*bar);
  s.h.step();
  m.UpdateChestProgressUI();
  EXPECT_EQ(lit(bar->earnedRow), "0000000000");
  EXPECT_EQ(lit(bar->nextRow), "0000000000");
  // The icon still gets a sprite without a record: bronze replaces the one build() put there.
  EXPECT_EQ(bar->icon.sprite, s.bronze);
}

TEST(ChestProgress, TheTenthSegmentEarnsAChestAndEmptiesTheBar) {
  BarScene s;
  s.withRecord(9, 2);
  auto bar = s.build();
  ChestProgressManager& m = s.levelManager(*bar);
  // 9 + 1 reaches ten, so the earned count goes from 2 to 3 and the progress returns to 0 within
  // this one call, without a frame in between.
  m.AdvanceChestProgress();
  EXPECT_EQ(s.record->earnedCases, 3);
  EXPECT_EQ(s.record->caseProgress, 0);
  EXPECT_TRUE(s.h.log.saw("CHEST OBTAINED! CURRENT AMOUNT OF CHESTS : 3"));
  m.UpdateChestProgressUI();
  EXPECT_EQ(lit(bar->earnedRow), "0000000000");
  EXPECT_EQ(lit(bar->nextRow), "1000000000");
}

TEST(ChestProgress, ACountAlreadyPastTenNeverEarns) {
  BarScene s;
  s.withRecord(10);
  ChestProgressManager& m = s.e.createObject("GameManager").addComponent<ChestProgressManager>();
  // Starting at 10, the count runs from 11 to 35 and passes 20 and 30 on the way. Neither earns a
  // chest, so the reward depends on arriving at ten, not on being past it or on a multiple of it.
  for (int i = 0; i < 25; ++i) m.AdvanceChestProgress();
  EXPECT_EQ(s.record->caseProgress, 35);
  EXPECT_EQ(s.record->earnedCases, 0);
  EXPECT_TRUE(s.h.logLines().empty());
}

// The icon shows the chest being filled: the stored turn moved on by the chests of this match.
TEST(ChestProgress, LevelIconIsTheGradeBeingFilled) {
  struct Case {
    bool record;
    int offset, earned;
    const char* icon;
  };
  // The grade is (offset + earned) modulo 3: 2 + 1 wraps to bronze, 0 + 5 leaves 2, golden. An
  // offset outside 0 to 2 counts as 0 first, which is why 4 with one chest gives silver and not
  // golden. Without a record the icon is bronze even when the stored offset is 1.
  const Case cases[] = {
      {true, 0, 0, "bronze"}, {true, 1, 0, "silver"}, {true, 2, 0, "golden"}, {true, 2, 1, "bronze"},
      {true, 0, 5, "golden"}, {true, -2, 0, "bronze"}, {true, 4, 1, "silver"}, {false, 1, 0, "bronze"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " + " << c.earned << (c.record ? "" : " without record"));
    BarScene s;
    s.prefs.set(keys::chestOffset, c.offset);
    if (c.record) s.withRecord(0, c.earned);
    auto bar = s.build();
    s.levelManager(*bar);
    s.h.step();
    ASSERT_NE(bar->icon.sprite, nullptr);
    EXPECT_EQ(bar->icon.sprite->path, c.icon);
  }
}

TEST(ChestProgress, MenuBarDrawsTheStoredProgressOnceAtStart) {
  struct Case {
    int offset, progress;
    int offsetRead, progressRead;  // a damaged turn starts over at bronze, progress is kept within the bar
    const char* icon;
    const char* earned;
    const char* next;
  };
  // Offset 5 is read as 0, not as 5 modulo 3. Progress 14 is cut to 9, so a next segment always
  // remains to be lit.
  const Case cases[] = {
      {1, 4, 1, 4, "silver", "1111000000", "0000100000"},
      {0, 0, 0, 0, "bronze", "0000000000", "1000000000"},
      {2, 9, 2, 9, "golden", "1111111110", "0000000001"},
      {5, 2, 0, 2, "bronze", "1100000000", "0010000000"},
      {-1, 14, 0, 9, "bronze", "1111111110", "0000000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << ", " << c.progress);
    BarScene s;
    s.prefs.set(keys::chestOffset, c.offset);
    s.prefs.set(keys::chestProgress, c.progress);
    // Seven matches none of the progress values expected above, so a bar that took it would fail.
    s.withRecord(7);  // the menu's bar never reads the match record
    auto bar = s.build();
    auto& menu = bar->bar.addComponent<MenuProgressBar>();
    menu.bronzeChestSprite = s.bronze;
    menu.silverChestSprite = s.silver;
    menu.goldenChestSprite = s.golden;
    s.h.step();
    EXPECT_EQ(menu.chestProgressOffset, c.offsetRead);
    EXPECT_EQ(menu.chestProgress, c.progressRead);
    EXPECT_EQ(bar->icon.sprite->path, c.icon);
    EXPECT_EQ(lit(bar->earnedRow), c.earned);
    EXPECT_EQ(lit(bar->nextRow), c.next);

    // No case shows eight earned segments, so a redraw in the three following frames would change
    // the row.
    s.prefs.set(keys::chestProgress, 8);
    s.h.step(3);
    EXPECT_EQ(lit(bar->earnedRow), c.earned);
  }
}

}  // namespace
