/*
 * Builds the daily rewards screen once, hidden, and connects it to the manager that runs it. The
 * days are loaded from the content file during the build, and each becomes an item in the grid
 * that carries its own record. Parts go to the child positions named by the shared menu layout, so
 * that layout and this code have to change together. The marks for today and for claimed days are
 * built on every item but start switched off.
 */
#include "content/DailyRewardsScreen.h"

#include "content/DailyRewardDays.h"
#include "content/HudAnimations.h"
#include "economy/DailyRewardsManager.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "shared/GameNames.h"
#include "shared/MenuLayout.h"

namespace pinrise::content {

using namespace platform;
using layout::placedAt;
namespace menuAt = layout::menu;
namespace item = menuAt::dailyRewards::dayItem;

namespace {

constexpr const char* kPanel = "sprites/menu/screen_panel.svg";
const Border kPanelBorder{64, 64, 64, 144};
constexpr const char* kGlass = "sprites/ui/icon_shard_glass.svg";

constexpr int kColumns = 4;
// Exactly filled by the cells: 4 columns of 225 make 900 and 5 rows of 192 make 960. Changing the
// columns, the cell or the number of days means working this size out again.
constexpr Vec2 kDaysSize{900, 960};
// Has to hold the larger card too: a big day leaves 3 units across and 2 down between neighbours,
// an ordinary one 21 and 16.
constexpr Vec2 kCell{225, 192};
constexpr Vec2 kCard{204, 176};
// Every seventh day and the last one stand out.
constexpr Vec2 kBigCard{222, 190};

// Picks days 7, 14 and 20 in the cycle of 20; the last needs its own test because 20 is not a
// multiple of 7.
bool isBigDay(int day) { return day % 7 == 0 || day == dailyReward::cycleDays; }

// A reward type added without a line here would show the glass shard instead of failing.
const char* iconFor(const std::string& type) {
  if (type == names::coins) return "sprites/ui/icon_coin.svg";
  if (type == names::gems) return "sprites/ui/icon_gem.svg";
  if (type == dailyReward::chests) return "sprites/chests/chest_platinum_closed.svg";
  if (type == names::pirateShards) return "sprites/ui/icon_shard_pirate.svg";
  if (type == names::magmaShards) return "sprites/ui/icon_shard_magma.svg";
  if (type == names::cyberShards) return "sprites/ui/icon_shard_cyber.svg";
  // Glass, and the placeholder until the cycle's kind replaces it as the screen opens.
  return kGlass;
}

// `day` counts from 1, as players see it, while the grid place and the child index count from 0.
void buildDay(UiBuilder& ui, GameObject& days, int day, const DailyRewardRecord& record) {
  const int i = day - 1;
  // Centres the grid on its parent, filling rows from the left and from the top down. Day 1 lands
  // at (-337.5, 384); day 20 has index 19, so column 3 and row 4, and lands at (337.5, -384).
  const Vec2 at{(float(i % kColumns) - (kColumns - 1) / 2.0f) * kCell.x,
                kDaysSize.y / 2 - kCell.y / 2 - float(i / kColumns) * kCell.y};
  const bool big = isBigDay(day);
  const Vec2 size = big ? kBigCard : kCard;
  GameObject& dayItem = ui.rect(days, "Day" + std::to_string(day), anchors::center, at, size).gameObject();
  placedAt(dayItem, i);
  // The item keeps the day's type and amount, so they can be read from it later without going back
  // to the file.
  dayItem.addComponent<DailyRewardInfo>().record() = record;

  Image& back = ui.panel(dayItem, "Back", big ? kGoldButton : kSolidCard, 48, anchors::stretch, {0, 0}, {0, 0});
  back.borderScale = 0.6f;
  back.raycastTarget = false;
  placedAt(back.gameObject(), item::back);

  // Over the back: a gold rimmed card of its own, a little larger than the day.
  Image& glow = ui.panel(dayItem, "Today", "sprites/ui/card_glow.svg", 48, anchors::stretch, {0, 0}, {16, 16});
  glow.borderScale = 0.6f;
  glow.raycastTarget = false;
  placedAt(glow.gameObject(), item::todayHighlight);
  glow.gameObject().setActive(false);

  GameObject& label = ui.rect(dayItem, "Label", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  placedAt(label, item::label);
  // The offset runs to the middle of the text box, so half its height is added to the 12 units of
  // space below the card's top edge.
  Text& dayText = ui.label(label, "Day", "Day", TextRole::Caption, anchors::top, {0, -12 - textBoxHeight(TextRole::Caption) / 2},
                          {size.x - 12, textBoxHeight(TextRole::Caption)});
  dayText.raycastTarget = false;
  localize(dayText, "DailyRewards_Day", {std::to_string(day)});
  placedAt(dayText.gameObject(), item::labelChild::day);
  // Chests are shown as a count and other rewards as a plain amount: 3 chests read "x3", 150 coins
  // read "150".
  const bool counted = record.rewardType == dailyReward::chests;
  Text& amount = ui.label(label, "Amount", (counted ? "x" : "") + std::to_string(record.rewardAmount),
                          big ? 46.0f : 40.0f, anchors::bottom, {0, 28}, {size.x - 16, 50});
  amount.weight = FontWeight::Bold;
  amount.autoSize = true;
  amount.wordWrap = false;
  amount.raycastTarget = false;
  placedAt(amount.gameObject(), item::labelChild::amount);
  // Big days have the gold back, so both of their texts switch to the dark colour.
  if (big) dayText.color = amount.color = palette::night;

  const float iconSize = big ? 96 : 76;
  Image& icon = ui.image(dayItem, "Icon", iconFor(record.rewardType), anchors::center, {0, -6}, {iconSize, iconSize});
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  placedAt(icon.gameObject(), item::rewardIcon);

  // Claimed: the day dimmed under a check.
  Image& claimed = ui.image(dayItem, "Claimed", "", anchors::stretch, {0, 0}, {0, 0});
  claimed.preserveAspect = false;
  claimed.color = Color{0.02f, 0.03f, 0.1f, 0.55f};
  claimed.raycastTarget = false;
  placedAt(claimed.gameObject(), item::claimedMark);
  // A child of the dimming image, so switching that one object shows or hides the check along with
  // it.
  Image& check = ui.image(claimed.gameObject(), "Check", "sprites/ui/check.svg", anchors::center, {0, 0}, {110, 110});
  check.raycastTarget = false;
  claimed.gameObject().setActive(false);
}

}  // namespace

// The manager receives the screen and its pictures even when the days fail to load; in that case
// the card, the title and the button exist around an empty grid.
GameObject& buildDailyRewardsScreen(UiBuilder& ui, GameObject& safeArea, DailyRewardsManager& rewards) {
  // A card over the home screen rather than in its place, between the counters and the
  // navigation row, which stay in front.
  Image& dim = ui.image(safeArea, "DailyRewardsScreen", "", anchors::stretch, {0, 0}, {0, 0});
  dim.preserveAspect = false;
  dim.color = Color{0, 0, 0, 0.75f};
  GameObject& screen = placedAt(dim.gameObject(), menuAt::safeArea::dailyRewards);
  screen.setTag("DailyRewardsScreen");
  UiBuilder::shareTextSizes(screen);
  animateScreen(screen, menuScreenController());
  Text& t = ui.label(screen, "Title", "DailyRewards", TextRole::Title, anchors::center, {0, 690},
                     {900, textBoxHeight(TextRole::Title)});
  t.color = palette::gold;
  localize(t, "DailyRewards");
  placedAt(t.gameObject(), menuAt::dailyRewards::title);
  Image& card = ui.panel(screen, "Card", kPanel, kPanelBorder, anchors::center, {0, -35}, {980, 1310});
  placedAt(card.gameObject(), menuAt::dailyRewards::card);

  // With its centre at 10, the grid spans -470 to 490 on the card. The claim button, 140 tall at
  // -550, reaches up to -480, so only 10 units separate them.
  RectTransform& days = ui.rect(card.gameObject(), "Days", anchors::center, {0, 10}, kDaysSize);
  placedAt(days.gameObject(), menuAt::dailyRewards::cardChild::days);
  Engine& engine = ui.engine();
  std::vector<std::string> errors;
  const auto records = loadDailyRewardDays(engine.assets().root() / "data" / "dailyrewards.json", errors);
  for (const std::string& e : errors) engine.log().write(e);
  // Problems in the file are logged above and don't stop the build. The items are made in file
  // order, so a record's place in the list decides its day number.
  if (records)
    for (std::size_t i = 0; i < records->size(); ++i) buildDay(ui, days.gameObject(), int(i) + 1, (*records)[i]);

  Button& claim = wordButton(ui, card.gameObject(), "ClaimButton", kGreenButton, "DailyRewards_Claim", {0, -550},
                             {520, 140});
  placedAt(claim.gameObject(), menuAt::dailyRewards::cardChild::claimButton);
  claim.onClick.bind(rewards, &DailyRewardsManager::ClaimDailyReward);

  Text& caption = ui.label(card.gameObject(), "Caption", "DailyRewards_Caption", TextRole::Body, anchors::center,
                           {0, 583}, {860, textBoxHeight(TextRole::Body)});
  caption.color = palette::muted;
  localize(caption, "DailyRewards_Caption");
  placedAt(caption.gameObject(), menuAt::dailyRewards::cardChild::caption);

  rewards.dailyRewardsScreen = &screen;
  // The four shard pictures are handed over because a placeholder day is built with the glass one,
  // before the cycle's kind is known here.
  rewards.glassShardSprite = engine.assets().sprite(kGlass);
  rewards.pirateShardSprite = engine.assets().sprite("sprites/ui/icon_shard_pirate.svg");
  rewards.magmaShardSprite = engine.assets().sprite("sprites/ui/icon_shard_magma.svg");
  rewards.cyberShardSprite = engine.assets().sprite("sprites/ui/icon_shard_cyber.svg");
  screen.setActive(false);
  return screen;
}

}  // namespace pinrise::content
