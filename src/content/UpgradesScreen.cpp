/*
 * Builds the upgrades screen as a tree of UI objects and connects its buy buttons to the
 * UpgradesScreenManager on the screen object. The builder takes the shared list screen, resizes
 * its scroll area, loads the level records, then adds a heading and rows for each currency. Each
 * row draws its level bar from the loaded records, which are copied into UpgradeInfo components on
 * the bar's pips. When the records fail to load, the rows are still built, but their bars have no
 * next pips. Child order and object names matter here, since other code finds rows and pips
 * through them.
 */
#include "content/UpgradesScreen.h"

#include <string>

#include "content/MenuScreens.h"
#include "content/UpgradeLevels.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/LayoutGroup.h"
#include "platform/LocalizedText.h"
#include "platform/Log.h"
#include "progression/UpgradeInfo.h"
#include "progression/UpgradesScreenManager.h"
#include "shared/GameNames.h"
#include "shared/MenuLayout.h"

namespace pinrise::content {

using namespace platform;
using layout::placedAt;
namespace menuAt = layout::menu;

namespace {

// Positions inside a row are measured from its centre, so its lower edge is at -140. The bar's
// pips, centred at -100 and 44 high, reach down to -122 and stay inside.
constexpr float kRowHeight = 280;
// The list starts right under the title, so that the first coin upgrade's buy button sits where
// the upgrades lesson's hand points: its insets from the screen's top and bottom.
constexpr float kListTop = 210;
constexpr float kListBottom = 90;

constexpr const char* kSlot = "sprites/ui/upgrade_slot.svg";
constexpr const char* kBought = "sprites/ui/progress_segment_earned.svg";
constexpr const char* kMarker = "sprites/ui/upgrade_marker.svg";
constexpr const char* kNext = "sprites/ui/progress_segment_next.svg";
constexpr Vec2 kPip{60, 44};
// With pips 60 wide, this leaves a gap of 8 between neighbours.
constexpr float kPipStep = 68;
// The bar's left end and height in the row, under the name and what the upgrade does.
constexpr float kBarLeft = -310;
constexpr float kBarY = -100;
// The buy button, on the right above the bar.
constexpr Vec2 kButtonAt{250, 30};
// Centred at x 250, the button covers 100 to 400. The name and effect boxes, 410 wide around -105,
// cover -310 to 100, so they end where the button begins; widening either one makes them overlap.
constexpr Vec2 kButtonSize{300, 124};

struct RowLook {
  const char* upgrade;
  const char* picture;
  const char* nameKey;
  const char* effectKey;
};

// In the order of the rows that the badge walks: 0 and 3 are the headings.
constexpr RowLook kCoinRows[] = {
    {"DoubleCoinsUpgrade", "sprites/world/powerup_coins.svg", "Upgrade_DoubleCoins", "Upgrade_DoubleCoins_Effect"},
    {"TripleScoreUpgrade", "sprites/world/powerup_score.svg", "Upgrade_TripleScore", "Upgrade_TripleScore_Effect"},
};
// These become children 4 to 6 of the list, after the coin heading at 0, the coin rows at 1 and 2,
// and the gem heading at 3. Another coin row would push the second heading off 3.
constexpr RowLook kGemRows[] = {
    {"LivesUpgrade", "sprites/world/powerup_life.svg", "Upgrade_Lives", "Upgrade_Lives_Effect"},
    {"ScoreMultiplierUpgrade", "sprites/ui/star.svg", "Upgrade_ScoreMultiplier", "Upgrade_ScoreMultiplier_Effect"},
    {"CoinsMultiplierUpgrade", "sprites/ui/icon_coin.svg", "Upgrade_CoinsMultiplier", "Upgrade_CoinsMultiplier_Effect"},
};

void heading(UiBuilder& ui, GameObject& rows, const std::string& name, const std::string& key) {
  const float height = textBoxHeight(TextRole::Heading);
  GameObject& row = ui.rect(rows, name, anchors::top, {}, {kListRowWidth, height}).gameObject();
  Text& t = ui.label(row, "Title", key, TextRole::Heading, anchors::stretch, {0, 0}, {-32, 0}, HorizontalAlignment::Left);
  t.color = palette::gold;
  localize(t, key);
}

// Purely decorative images: they take no raycasts, so they do not catch presses meant for
// controls, and the sprite is stretched to the given size.
Image& picture(UiBuilder& ui, GameObject& parent, const std::string& name, const char* sprite, Vec2 at, Vec2 size) {
  Image& i = ui.image(parent, name, sprite, anchors::center, at, size);
  i.preserveAspect = false;
  i.raycastTarget = false;
  return i;
}

// Adding half a pip turns the bar's left end into the first pip's centre: level 0 is at x -280 and
// level 2 at -144.
Vec2 pipAt(int level) { return {kBarLeft + kPip.x / 2 + kPipStep * float(level), kBarY}; }

// The level bar: the empty slots behind it, then "UpgradeBar" with the bought and the next rows.
void levelBar(UiBuilder& ui, GameObject& panel, const UpgradeKind& kind, const UpgradeLevels* levels) {
  const int count = kind.highestLevel + 1;
  GameObject& slots = ui.rect(panel, "Slots", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  // Slots, bought pips and next pips share pipAt, so the three layers line up exactly. The slots
  // are made first and lie behind the others.
  for (int k = 0; k < count; ++k) picture(ui, slots, "Slot" + std::to_string(k), kSlot, pipAt(k), kPip);

  GameObject& bar = ui.rect(panel, "UpgradeBar", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  GameObject& bought = ui.rect(bar, "BoughtLayout", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  GameObject& next = ui.rect(bar, "NextLayout", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  for (int k = 0; k < count; ++k) {
    Image& lit = picture(ui, bought, "Level" + std::to_string(k), kBought, pipAt(k), kPip);
    // Its first child marks the current level.
    picture(ui, lit.gameObject(), "Current", kMarker, {0, 0}, {76, 60});
    // Without a record there is no next pip for this level, though its slot and bought pip exist.
    // Pips are added from level 0 upwards, so a pip's child index in NextLayout is its level.
    if (!levels || std::size_t(k) >= levels->levels.size()) continue;
    Image& pip = picture(ui, next, "Level" + std::to_string(k), kNext, pipAt(k), kPip);
    auto& info = pip.gameObject().addComponent<pinrise::UpgradeInfo>();
    // The cast assigns only the record part of the component, leaving the rest of UpgradeInfo
    // alone. The currency belongs to the upgrade's kind, not to the level, and is filled in
    // separately.
    static_cast<pinrise::UpgradeLevelRecord&>(info) = levels->levels[std::size_t(k)];
    info.currencyType = std::string(kind.currency);
  }
}

// The button is built in its free state: the label says "Free" and the currency icon exists but is
// hidden. The icon is picked here once, since an upgrade's currency does not depend on its level.
Button& buyButton(UiBuilder& ui, GameObject& panel, const UpgradeKind& kind) {
  Image& face = ui.panel(panel, "UpgradeButton", kGreenButton, 48, anchors::center, kButtonAt, kButtonSize);
  face.alphaHitTestMinimumThreshold = 0.1f;
  Button& button = face.gameObject().addComponent<Button>();
  Text& label = ui.label(face.gameObject(), "UpgradeButtonText", "Free", TextRole::Button, anchors::stretch, {0, 4},
                         {-16, -16});
  label.raycastTarget = false;
  localize(label, "Free");
  // Any currency other than gems gets the coin icon, so a third currency would need its own case
  // here.
  const char* icon = kind.currency == names::gems ? "sprites/ui/icon_gem.svg" : "sprites/ui/icon_coin.svg";
  Image& currency = ui.image(face.gameObject(), "UpgradeButtonCurrency", icon, anchors::right, {-62, 2}, {80, 80});
  currency.raycastTarget = false;
  currency.gameObject().setActive(false);
  return button;
}

void upgradeRow(UiBuilder& ui, GameObject& rows, const RowLook& look, const UpgradeLevels* levels,
                pinrise::UpgradesScreenManager& manager) {
  // The lookup is dereferenced unchecked, so a name in the row tables must be one of upgradeKinds.
  const UpgradeKind& kind = *pinrise::upgradeKind(look.upgrade);
  GameObject& row = ui.rect(rows, look.upgrade, anchors::top, {}, {kListRowWidth, kRowHeight}).gameObject();
  Image& panel = ui.panel(row, "UpgradePanel", "sprites/ui/panel.svg", 48, anchors::stretch, {0, 0}, {0, 0});
  panel.raycastTarget = false;
  GameObject& p = panel.gameObject();
  picture(ui, p, "Icon", look.picture, {-380, 20}, {128, 128});
  levelBar(ui, p, kind, levels);
  Button& buy = buyButton(ui, p, kind);
  // The listener outlives this call, so it captures a Ref, tested at each press, and its own copy
  // of the name instead of references to locals.
  Ref<pinrise::UpgradesScreenManager> screen = &manager;
  const std::string name = look.upgrade;
  buy.onClick.addListener([screen, name] {
    if (pinrise::UpgradesScreenManager* m = screen.get()) m->BuyUpgrade(name);
  });
  // Between the picture and the button: the name above what it does.
  Text& title = ui.label(p, "Name", look.nameKey, TextRole::Heading, anchors::center, {-105, 88},
                         {410, textBoxHeight(TextRole::Heading)}, HorizontalAlignment::Left);
  title.color = palette::gold;
  localize(title, look.nameKey);
  Text& effect = ui.label(p, "Effect", look.effectKey, TextRole::Caption, anchors::center, {-105, -10},
                          {410, textBoxHeight(TextRole::Caption, 2)}, HorizontalAlignment::Left);
  effect.color = palette::muted;
  localize(effect, look.effectKey);
}

}  // namespace

GameObject& buildUpgradesScreen(UiBuilder& ui, GameObject& safeArea) {
  GameObject& screen = buildListScreen(ui, safeArea, "UpgradesScreen", "Upgrades", "closeButtonUpgrades", "");
  GameObject& scroll = *screen.child(menuAt::listScreen::scroll);
  // Turns the two insets into a centre offset and a size change. With 210 above and 90 below, the
  // area is 300 shorter than its parent and its centre sits 60 lower: 150 + 60 gives the top inset
  // and 150 - 60 the bottom one.
  if (auto* r = scroll.getComponent<RectTransform>()) {
    r->anchoredPosition.y = -(kListTop - kListBottom) / 2;
    r->sizeDelta.y = -(kListTop + kListBottom);
  }
  GameObject& content = *scroll.child(0);
  content.setName("PowerUpUpgrades");
  // The height of 0 is only a starting value; the size fitter sets it from the rows that the
  // layout group stacks.
  GameObject& rows = ui.rect(content, "VerticalLayout", anchors::top, {}, {kListRowWidth, 0}).gameObject();
  auto& column = rows.addComponent<VerticalLayoutGroup>();
  column.spacing = 16;
  column.controlChildCrossSize = true;
  rows.addComponent<ContentSizeFitter>();

  Engine& engine = ui.engine();
  std::vector<std::string> errors;
  const auto levels = loadUpgradeLevels(engine.assets().root() / "data" / "upgrades.json", errors);
  for (const std::string& e : errors) engine.log().write(e);
  // Gives null both when the file was rejected and when the upgrade is not in it. The pointer
  // leads into the local `levels`, which is enough because levelBar copies the records and keeps
  // no pointer.
  auto levelsOf = [&](const char* upgrade) -> const UpgradeLevels* {
    if (!levels) return nullptr;
    for (const UpgradeLevels& u : *levels)
      if (u.kind && u.kind->name == upgrade) return &u;
    return nullptr;
  };

  // The manager starts when the screen first shows, after its rows are built.
  auto& manager = screen.addComponent<pinrise::UpgradesScreenManager>();
  manager.powerUpUpgrades = &content;
  heading(ui, rows, "CoinUpgrades", "Upgrades_ForCoins");
  for (const RowLook& look : kCoinRows) upgradeRow(ui, rows, look, levelsOf(look.upgrade), manager);
  heading(ui, rows, "GemUpgrades", "Upgrades_ForGems");
  for (const RowLook& look : kGemRows) upgradeRow(ui, rows, look, levelsOf(look.upgrade), manager);
  return screen;
}

// Follows the same path the builder laid out, scroll, first child, then "VerticalLayout", and
// gives null if a step is absent. Renaming that object in the builder breaks this lookup.
GameObject* upgradeRowsOf(GameObject& upgradesScreen) {
  GameObject* scroll = upgradesScreen.child(menuAt::listScreen::scroll);
  GameObject* content = scroll ? scroll->child(0) : nullptr;
  return content ? content->find("VerticalLayout") : nullptr;
}

}  // namespace pinrise::content
