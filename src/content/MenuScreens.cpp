/*
 * Builds the menu's card screens, its chest unbox screen and the settings corner, and supplies the
 * frame, title, list and button helpers they share. A card screen starts in screenRoot, which
 * gives it its place, tag and animation, then gets a close control, its content and a title, and
 * is returned switched off. Clicks go to the menu either through a button type held by a handler
 * component or through a direct listener; the chest screen's clicks go to the ChestManager.
 */
#include "content/MenuScreens.h"

#include "content/ChestUnboxScreen.h"
#include "content/HudAnimations.h"
#include "content/ScoreboardScreen.h"
#include "content/SkinsScreen.h"
#include "economy/ChestManager.h"
#include "menu/MenuButtonReferenceManager.h"
#include "menu/MenuUIManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/LayoutGroup.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "shared/AudioManager.h"
#include "shared/GameNames.h"
#include "shared/MenuLayout.h"

namespace pinrise::content {

using namespace platform;
using layout::placedAt;
namespace menuAt = layout::menu;

namespace {

// Stretched as a sliced panel: the top border of 144 keeps the header band at its height on a card
// of any size.
constexpr const char* kPanel = "sprites/menu/screen_panel.svg";
// The card's corners, and its header band at the top.
const Border kPanelBorder{64, 64, 64, 144};
constexpr const char* kRow = "sprites/ui/row.svg";
// Every screen leaves the top band to the coin and gem counters.
constexpr float kTopBand = 200;
// Above the card's top right corner, in the counters' band, where the settings button sits on the
// home screen and where the tutorial's hand points for the way back.
constexpr Vec2 kClosePlace{-70, 116};

// A screen over the whole SafeArea but the counters' band: the card it lies on and its name as tag.
GameObject& screenRoot(UiBuilder& ui, GameObject& safeArea, const std::string& name, int place) {
  // The size is relative to the SafeArea: 40 narrower and 240 lower, with the centre moved down by
  // 90. That leaves 20 at each side, 30 at the bottom and 210 at the top, which is the counters'
  // 200 and 10 to spare.
  Image& back = ui.panel(safeArea, name, kPanel, kPanelBorder, anchors::stretch, {0, -kTopBand / 2 + 10}, {-40, -kTopBand - 40});
  GameObject& screen = placedAt(back.gameObject(), place);
  screen.setTag(name);
  UiBuilder::shareTextSizes(screen);
  animateScreen(screen, menuScreenController());
  return screen;
}

Text& screenTitle(UiBuilder& ui, GameObject& screen, const std::string& key, int place) {
  // In the card's header band.
  Text& t = ui.label(screen, "Title", key, TextRole::Title, anchors::top, {0, -72}, {760, textBoxHeight(TextRole::Title)});
  t.color = palette::gold;
  localize(t, key);
  placedAt(t.gameObject(), place);
  return t;
}

// A vertical list that scrolls: the frame is the scroll view and its own viewport, and its child 0
// the content that moves.
GameObject& scrollList(UiBuilder& ui, GameObject& parent, const std::string& name, Anchor anchor, Vec2 at, Vec2 size) {
  Image& frame = ui.panel(parent, name, kRow, 32, anchor, at, size);
  frame.color = Color{1, 1, 1, 0.35f};
  frame.gameObject().addComponent<RectMask>();
  // Hangs from the top edge with its pivot there, so the content grows downwards as rows are added
  // and the first row stays where it is.
  auto& content = ui.rect(frame.gameObject(), "Content", anchors::stretchTop, {}, {0, 0}, {0.5f, 1});
  auto& column = content.gameObject().addComponent<VerticalLayoutGroup>();
  column.padding = {16, 16, 16, 16};
  column.spacing = 16;
  column.controlChildCrossSize = true;
  // Fits the content to its rows, so the scroll view knows how far it may move.
  content.gameObject().addComponent<ContentSizeFitter>();
  auto& scroll = frame.gameObject().addComponent<ScrollRect>();
  scroll.content = &content;
  scroll.viewport = frame.gameObject().getComponent<RectTransform>();
  return frame.gameObject();
}

// Relies on scrollList making the content the frame's first child.
GameObject& contentOf(GameObject& list) { return *list.child(0); }

Text& caption(UiBuilder& ui, GameObject& parent, const std::string& key, Vec2 at) {
  Text& t = ui.label(parent, "Caption", key, TextRole::Body, anchors::center, at, {760, textBoxHeight(TextRole::Body, 2)});
  t.color = palette::muted;
  localize(t, key);
  return t;
}

// For buttons that have no button type. The screen's name is kept as a pointer, so callers must
// pass a constant that outlives the button; the menu is held by a Ref and checked at each click.
void bindClick(Button& button, MenuUIManager& menu, const char* screen) {
  Ref<MenuUIManager> manager = &menu;
  button.onClick.addListener([manager, screen] {
    if (MenuUIManager* m = manager.get()) {
      m->toggleScreen(screen);
      m->playClickSound();
    }
  });
}

}  // namespace

// The handler is added to the button's own object, so it lives and dies with the button it serves.
// The type given here is how ManageButton can tell the buttons apart.
void bindMenuButton(Button& button, const std::string& buttonType) {
  auto& handler = button.gameObject().addComponent<pinrise::MenuButtonReferenceManager>(buttonType);
  button.onClick.bind(handler, &pinrise::MenuButtonReferenceManager::ManageButton);
}

// Lands on the spot of the home screen's settings button. The card's corner is 20 in and 210 down,
// so (-70, 116) from there is (-90, -94) from the SafeArea's corner, the place used in
// buildSettingsCorner, with the same size of 120.
Button& closeControl(UiBuilder& ui, GameObject& screen, const char* icon) {
  return iconButton(ui, screen, "CloseButton", icon, anchors::topRight, kClosePlace, 120);
}

GameObject& buildListScreen(UiBuilder& ui, GameObject& safeArea, const std::string& name, const std::string& titleKey,
                            const std::string& closeType, const std::string& captionKey) {
  // Counted before the screen is added, so the number is the position the new child will get. The
  // callers must therefore build their list screens in the order the layout expects.
  const int place = int(safeArea.childCount());
  GameObject& screen = screenRoot(ui, safeArea, name, place);
  Button& close = closeControl(ui, screen);
  placedAt(close.gameObject(), menuAt::listScreen::closeButton);
  bindMenuButton(close, closeType);
  // Leaves 330 free at the top for the header and title, 90 at the bottom and 40 at each side.
  GameObject& list = scrollList(ui, screen, "Scroll", anchors::stretch, {0, -120}, {-80, -420});
  placedAt(list, menuAt::listScreen::scroll);
  // Put into the content and not on the card, so it is the first row and scrolls with the others.
  // The column places it, which is why its own position is (0, 0). An empty key leaves it out.
  if (!captionKey.empty()) caption(ui, contentOf(list), captionKey, {0, 0});
  screenTitle(ui, screen, titleKey, menuAt::listScreen::title);
  screen.setActive(false);
  return screen;
}

GameObject& buildScoreboardScreen(UiBuilder& ui, GameObject& safeArea) {
  GameObject& screen = screenRoot(ui, safeArea, "ScoreboardScreen", menuAt::safeArea::scoreboard);
  Button& close = closeControl(ui, screen);
  placedAt(close.gameObject(), menuAt::scoreboard::closeButton);
  bindMenuButton(close, "closeButtonScoreboard");
  screenTitle(ui, screen, "Scoreboard", menuAt::scoreboard::title);
  addScoreboard(ui, screen);
  screen.setActive(false);
  return screen;
}

GameObject& buildSkinsScreen(UiBuilder& ui, GameObject& safeArea, MenuUIManager& menu) {
  GameObject& screen = screenRoot(ui, safeArea, "SkinsScreen", menuAt::safeArea::skins);
  Text& title = screenTitle(ui, screen, "Skins_Pins", menuAt::skins::title);
  Button& back = closeControl(ui, screen, "sprites/menu/icon_back.svg");
  // closeControl names its button "CloseButton", so the name is changed here.
  back.gameObject().setName("BackButton");
  placedAt(back.gameObject(), menuAt::skins::backButton);
  // Toggles the same screen that the navigation tile opens, so one call serves both ways.
  bindClick(back, menu, names::screen::skins);
  fillSkinsScreen(ui, screen, title);
  screen.setActive(false);
  return screen;
}

// Builds the screen in two halves, the chest area and the overview of rewards, with the texts and
// the "open all" button beside them as children of the screen. All clicks go to the given opener,
// which also receives the parts it has to show and hide.
GameObject& buildMenuChestUnboxScreen(UiBuilder& ui, GameObject& safeArea, ChestManager& opener) {
  namespace unbox = menuAt::chestUnbox;
  Image& dim = ui.image(safeArea, "ChestUnboxScreen", "", anchors::stretch, {0, 0}, {0, 0});
  dim.preserveAspect = false;
  dim.color = Color::hex(0x0E1026, 0.94f);
  GameObject& screen = placedAt(dim.gameObject(), menuAt::safeArea::chestUnbox);
  screen.setTag("ChestUnboxScreen");
  UiBuilder::shareTextSizes(screen);
  // The listeners below copy this Ref, since the opener parameter is gone from their reach once
  // the function returns.
  Ref<ChestManager> chests = &opener;

  RectTransform& area = ui.rect(screen, "ChestArea", anchors::stretch, {0, 0}, {0, 0});
  placedAt(area.gameObject(), unbox::chestArea);
  Button& tap = addChestTapArea(ui, area.gameObject());
  placedAt(tap.gameObject(), unbox::area::tapArea);
  tap.onClick.addListener([chests] {
    if (ChestManager* c = chests.get()) c->progressChest();
  });
  constexpr Vec2 chestAt{0, 170};
  placedAt(addChestEffect(ui, area.gameObject(), chestAt), unbox::area::effect);
  placedAt(addChest(ui, area.gameObject(), chestAt), unbox::area::chest);
  GameObject& reward = placedAt(addRewardPanel(ui, area.gameObject()), unbox::area::rewardPanel);

  // The overview: the summed rewards and the way back.
  RectTransform& overview = ui.rect(screen, "Overview", anchors::stretch, {0, 0}, {0, 0});
  GameObject& o = placedAt(overview.gameObject(), unbox::overview);
  Text& title = ui.label(o, "Title", "Rewards", TextRole::Title, anchors::center, {0, 560},
                         {860, textBoxHeight(TextRole::Title)});
  title.color = palette::gold;
  localize(title, "Rewards");
  placedAt(title.gameObject(), unbox::overviewChild::title);
  Image& card = ui.panel(o, "Card", kSolidCard, 48, anchors::center, {0, 0}, {960, 900});
  placedAt(card.gameObject(), unbox::overviewChild::card);
  placedAt(addOverviewItems(ui, o, {0, 0}, {880, 760}), unbox::overviewChild::items);
  Button& close = wordButton(ui, o, "CloseButton", kGreenButton, "Continue", {0, -600}, {520, 150});
  placedAt(close.gameObject(), unbox::overviewChild::closeButton);
  close.onClick.addListener([chests] {
    if (ChestManager* c = chests.get()) c->closeChestRewardOVerview();
  });

  GameObject& left = placedAt(addChestsLeftText(ui, screen), unbox::chestsLeftText);
  GameObject& tapToOpen = placedAt(addTapToOpenText(ui, screen), unbox::tapToOpenText);
  GameObject& tapToContinue = placedAt(addTapToContinueText(ui, screen), unbox::tapToContinueText);
  Button& openAll = addOpenAllButton(ui, screen);
  placedAt(openAll.gameObject(), unbox::openAllButton);
  openAll.onClick.addListener([chests] {
    if (ChestManager* c = chests.get()) c->openAllChests();
  });

  // The opener gets the chest area here, not the whole screen, so hiding it leaves the overview,
  // the texts and the button alone.
  opener.unboxScreenTransform = &area.gameObject();
  opener.unboxReward = &reward;
  opener.overviewScreen = &o;
  opener.chestUnboxAmountText = &left;
  opener.tapToOpenText = &tapToOpen;
  opener.tapToContinueText = &tapToContinue;
  opener.openAllButton = &openAll.gameObject();
  // Comes last, when the opener already has its parts.
  configureChestOpener(ui, opener);
  // Built shown: the menu hides the screen as it starts, the opener its overview.
  return screen;
}

// The button and the screen it opens share one parent, which is returned. The caller picks the
// screen out by its position.
GameObject& buildSettingsCorner(Engine& engine, UiBuilder& ui, GameObject& safeArea) {
  GameObject& corner = ui.rect(safeArea, "SettingsCorner", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  placedAt(corner, menuAt::safeArea::settingsCorner);
  Button& open = iconButton(ui, corner, "SettingsButton", "sprites/ui/icon_settings.svg", anchors::topRight,
                            {-90, -94}, 120);
  placedAt(open.gameObject(), menuAt::settingsCorner::button);
  open.gameObject().setTag("MenuGUI");
  bindMenuButton(open, "settingsButton");

  RectTransform& screenRect = ui.rect(corner, "SettingsScreen", anchors::stretch, {0, 0}, {0, 0});
  GameObject& screen = placedAt(screenRect.gameObject(), menuAt::settingsCorner::screen);
  screen.setTag("SettingsScreen");
  UiBuilder::shareTextSizes(screen);
  Image& backdrop = ui.image(screen, "Backdrop", "", anchors::stretch, {0, 0}, {0, 0});
  backdrop.preserveAspect = false;
  backdrop.color = Color{0, 0, 0, 0.6f};
  placedAt(backdrop.gameObject(), menuAt::settings::backdrop);
  Image& card = ui.panel(screen, "Card", kSolidCard, 48, anchors::center, {0, -20}, {940, 1160});
  placedAt(card.gameObject(), menuAt::settings::card);
  // The music, effects and language rows click as the menu's buttons do.
  soundAndLanguage(engine, ui, card.gameObject(), 190, [](Button& b, const std::string&) {
    b.onClick.addListener([] { pinrise::playSound(names::sound::click); });
  });
  Text& t = ui.label(screen, "Title", "Settings", TextRole::Title, anchors::center, {0, 440},
                     {860, textBoxHeight(TextRole::Title)});
  localize(t, "Settings");
  placedAt(t.gameObject(), menuAt::settings::title);
  Button& close = wordButton(ui, screen, "CloseButton", kBlueButton, "Close", {0, -450});
  placedAt(close.gameObject(), menuAt::settings::closeButton);
  bindMenuButton(close, "closeButtonSettings");
  animateScreen(screen, menuScreenController());
  // Only the screen is switched off. The corner stays active, or the button that opens the
  // settings would vanish with it.
  screen.setActive(false);
  return corner;
}

}  // namespace pinrise::content
