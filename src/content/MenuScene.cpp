/*
 * Builds the main menu's object tree in one pass and connects it to the managers that run it. One
 * object carries the managers; a background canvas and a second canvas with a SafeArea take
 * everything that is seen. The builders return their objects or fill in references, and
 * buildMainMenu stores these in the managers' fields, so a screen has to exist before a step that
 * looks inside it. The layout constants given to placedAt are child positions, and later lookups
 * with child() rely on them.
 */
#include "content/MenuScene.h"

#include <cmath>

#include "content/ChestProgressBar.h"
#include "content/DailyRewardsScreen.h"
#include "content/HudAnimations.h"
#include "content/LevelSelectScreen.h"
#include "content/MenuAnimations.h"
#include "content/MenuScreens.h"
#include "content/QuestScreen.h"
#include "content/ShopScreen.h"
#include "content/SkinRecords.h"
#include "content/UpgradesScreen.h"
#include "economy/ChestManager.h"
#include "economy/CollectAnimationManager.h"
#include "economy/DailyRewardsManager.h"
#include "economy/DailyOfferManager.h"
#include "economy/MenuProgressBar.h"
#include "economy/PlayerInfoManager.h"
#include "economy/TimeManager.h"
#include "match/HintHand.h"
#include "match/MenuPinBall.h"
#include "progression/SkinManager.h"
#include "progression/QuestManager.h"
#include "menu/IndicatorManager.h"
#include "menu/MenuUIManager.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/ScrollRect.h"
#include "shared/GameNames.h"
#include "shared/MenuLayout.h"

namespace pinrise::content {

using namespace platform;
using layout::placedAt;
using layout::resolve;
namespace menuAt = layout::menu;

namespace {

// The pieces of a collect burst: as many in each template as in its reference pile.
constexpr int kPilePieces = 10;
constexpr float kPieceSize = 84;

// The menu's pinball: the table picture and where the ball waits and runs, in the table's own
// anchored units (its centre is 0, 0).
constexpr Vec2 kTableSize{720, 900};
// Set on the parent of table and ball, so both shrink together and the path can stay in the
// table's own units. The 720 by 900 table shows as 532.8 by 666, and the ball's 54 as about 40.
constexpr float kTableScale = 0.74f;
// Used twice in buildHome, for the ball's built position and for the controller's first key. Both
// must stay equal, or the ball would jump when the animator first writes its position.
constexpr Vec2 kBallRest{282, -352};
constexpr float kBallSize = 54;

// Returns the 11 points the ball passes after the pull: three up the lane, six on the arc, two
// down into the table. The resting place is not among them, since menuPinBallController adds it
// itself. The clip spends the same time on each point, so points further apart make the ball
// faster.
std::vector<Vec2> launchPath() {
  // Up the lane on the right, round the top arc, and down into the middle of the table.
  std::vector<Vec2> path{{282, -200}, {282, 40}, {282, 240}};
  // Six steps of 22.5 degrees around (30, 220) with radius 236, 135 degrees in all. The first
  // point is about (248, 310), just above the lane's end at (282, 240); the last is about (-137,
  // 387), on the left, from where the ball drops to (-120, 160).
  for (int i = 1; i <= 6; ++i) {
    const float a = float(i) / 6.0f * 3.14159f * 0.75f;
    path.push_back({236 * std::cos(a) + 30, 236 * std::sin(a) + 220});
  }
  path.push_back({-120, 160});
  path.push_back({-40, -20});
  return path;
}

// The game's name on its banner: a name, the same in every language.
void gameTitle(UiBuilder& ui, GameObject& banner) {
  // Shared by the home screen's ribbon and the intro's. It is not passed to localize, unlike the
  // other words of the menu. Auto sizing without word wrap keeps the name on one line inside its
  // 740 by 150 box.
  Text& name = ui.label(banner, "Name", "PINRISE", 120, anchors::center, {0, 4}, {740, 150});
  name.weight = FontWeight::Bold;
  name.color = palette::ink;
  name.autoSize = true;
  name.wordWrap = false;
  name.raycastTarget = false;
}

// All managers sit on this one object, and the rest of the scene reaches them through getComponent
// on it. buildMainMenu dereferences several of those results at once, so a manager it asks for has
// to be added here first.
GameObject& buildMenuManager(Engine& engine) {
  GameObject& manager = engine.createObject("MenuManager");
  manager.setTag("MenuManager");
  manager.addComponent<pinrise::MenuUIManager>();
  manager.addComponent<pinrise::PlayerInfoManager>();
  manager.addComponent<pinrise::ChestManager>();
  manager.addComponent<pinrise::CollectAnimationManager>().pcControls = true;  // desktops click
  manager.addComponent<pinrise::IndicatorManager>();
  manager.addComponent<pinrise::DailyRewardsManager>();
  manager.addComponent<pinrise::DailyOfferManager>();
  manager.addComponent<pinrise::TimeManager>();
  configureSkinPictures(manager.addComponent<pinrise::SkinManager>());
  return manager;
}

// Fills the home screen from top to bottom: the chest bar, the ribbon, the pinball table, the tap
// area and the level select button. The menu is needed for the tap, which calls StartGame through
// it.
GameObject& buildHome(UiBuilder& ui, GameObject& safeArea, pinrise::MenuUIManager& menu) {
  GameObject& home = ui.rect(safeArea, "HomeScreen", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  placedAt(home, menuAt::safeArea::home);
  home.setTag("HomeScreen");
  UiBuilder::shareTextSizes(home);

  // The bar comes back as a set of parts. MenuProgressBar sits on the bar itself and gets the
  // chest sprites and the two rows here, since it has no other way in this code to learn of them.
  ChestProgressBar bar = buildChestProgressBar(ui, home, anchors::top, {0, -250});
  placedAt(bar.bar, menuAt::home::chestBar);
  auto& progress = bar.bar.addComponent<pinrise::MenuProgressBar>();
  bar.giveChestSprites(progress);
  progress.currentProgressTransform = &bar.earnedRow;
  progress.nextProgressTransform = &bar.nextRow;

  Image& ribbon = ui.image(home, "Logo", "sprites/menu/logo_ribbon.svg", anchors::top, {0, -450}, {900, 260});
  ribbon.raycastTarget = false;
  placedAt(ribbon.gameObject(), menuAt::home::logo);
  gameTitle(ui, ribbon.gameObject());

  RectTransform& pinBall = ui.rect(home, "MenuPinBall", anchors::center, {0, 30}, kTableSize);
  placedAt(pinBall.gameObject(), menuAt::home::pinBall);
  pinBall.setLocalScale({kTableScale, kTableScale, 1});
  Image& table = ui.image(pinBall.gameObject(), "Table", "sprites/menu/pinball_table.svg", anchors::stretch, {0, 0},
                          {0, 0});
  // Table, ball, ribbon and glow all give up raycasts, so that a touch on any of them reaches the
  // tap area instead.
  table.raycastTarget = false;
  placedAt(table.gameObject(), menuAt::pinBall::table);
  // The name "Ball" is what the controller's tracks look for below MenuPinBall, which carries the
  // Animator. Renaming or moving the ball means changing the tracks too.
  Image& ball = ui.image(pinBall.gameObject(), "Ball", "sprites/world/ball.svg", anchors::center, kBallRest,
                         {kBallSize, kBallSize});
  ball.raycastTarget = false;
  ball.gameObject().setTag("Ball");
  placedAt(ball.gameObject(), menuAt::pinBall::ball);
  pinBall.gameObject().addComponent<Animator>(menuPinBallController(kBallRest, launchPath()));
  pinBall.gameObject().addComponent<pinrise::MenuPinBall>();

  // The tap-to-play area: the table and the words under it, most of the screen.
  Image& tap = ui.image(home, "TapToPlay", "", anchors::center, {0, -70}, {1000, 880});
  tap.preserveAspect = false;
  // Fully transparent, but still a raycast target: the image is only there to give the button an
  // area of 1000 by 880 to be touched on.
  tap.color = Color{0, 0, 0, 0};
  placedAt(tap.gameObject(), menuAt::home::tapToPlay);
  tap.gameObject().setTag("TapToPlay");
  Image& glow = ui.image(tap.gameObject(), "Glow", "sprites/menu/tap_glow.svg", anchors::bottom, {0, 85}, {860, 220});
  glow.raycastTarget = false;
  // Inside the glow's pill, which is narrower than its halo.
  Text& words = ui.label(glow.gameObject(), "Label", "Tap to play", TextRole::Title, anchors::center, {0, 0},
                         {668, textBoxHeight(TextRole::Title)});
  words.color = palette::ink;
  localize(words, "TapToPlay");
  // The listener keeps a Ref and asks it for the manager at each tap, so a tap does nothing once
  // the manager is gone. A plain reference would dangle there.
  Ref<pinrise::MenuUIManager> manager = &menu;
  tap.gameObject().addComponent<Button>().onClick.addListener([manager] {
    if (pinrise::MenuUIManager* m = manager.get()) m->StartGame();
  });

  Button& levels = wordButton(ui, home, "LevelSelectButton", kBlueButton, "LevelSelect", {0, 0}, {560, 140});
  // wordButton is given no anchor, so the button is moved to the bottom centre afterwards. The
  // position is set last and counts from the new anchors: 375 units up from the home screen's
  // lower edge, whatever the screen's height.
  levels.gameObject().getComponent<RectTransform>()->anchorMin = {0.5f, 0};
  levels.gameObject().getComponent<RectTransform>()->anchorMax = {0.5f, 0};
  levels.gameObject().getComponent<RectTransform>()->anchoredPosition = {0, 375};
  placedAt(levels.gameObject(), menuAt::home::levelSelectButton);
  bindMenuButton(levels, "levelSelectButton");
  return home;
}

// A counter in the top band: its pill, its icon and its amount (tagged for the menu's counters).
void buildCounter(UiBuilder& ui, GameObject& bar, const std::string& name, const char* icon, Vec2 at, int place) {
  Image& pill = ui.panel(bar, name, "sprites/menu/counter_pill.svg", 48, anchors::top, at, {256, 96});
  pill.raycastTarget = false;
  placedAt(pill.gameObject(), place);
  pill.gameObject().setTag("MenuGUI");
  Image& picture = ui.image(pill.gameObject(), "Icon", icon, anchors::left, {20, 0}, {100, 100});
  picture.raycastTarget = false;
  placedAt(picture.gameObject(), menuAt::walletBar::counter::icon);
  // The size is relative to the pill: 256 - 116 leaves 140 across and 96 - 8 leaves 88 in height.
  // Moved 44 to the right, the box keeps clear of the icon, and auto sizing fits longer amounts
  // into it on one line.
  Text& amount = ui.label(pill.gameObject(), "Amount", "0", 56, anchors::stretch, {44, 2}, {-116, -8});
  amount.weight = FontWeight::Bold;
  amount.autoSize = true;
  amount.wordWrap = false;
  amount.gameObject().setTag(name);
  placedAt(amount.gameObject(), menuAt::walletBar::counter::amount);
}

// Built once for the whole menu, as a sibling of the screens and not a child of one, so the
// counters do not go away when a screen is switched off.
void buildWalletBar(UiBuilder& ui, GameObject& safeArea) {
  GameObject& bar = ui.rect(safeArea, "WalletBar", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  placedAt(bar, menuAt::safeArea::walletBar);
  // Where the collect burst's pieces land (CollectAnimationManager::coinTarget and gemTarget).
  buildCounter(ui, bar, "Coins", "sprites/ui/icon_coin.svg", pinrise::CollectAnimationManager::coinTarget,
               menuAt::walletBar::coins);
  buildCounter(ui, bar, "Gems", "sprites/ui/icon_gem.svg", pinrise::CollectAnimationManager::gemTarget,
               menuAt::walletBar::gems);
}

// One tile of the navigation row. The key serves both as the label's first text and as its
// localization key, and x is measured from the middle of the bar.
struct NavigationButton {
  const char* name;
  const char* icon;
  const char* key;
  float x;
};

// Builds the row of five tiles and gives each its click. Upgrades, quests and shop go through
// bindMenuButton with a button type, the other two through listeners of their own. The badges of
// upgrades and quests are also handed to the IndicatorManager.
GameObject& buildNavigation(UiBuilder& ui, GameObject& safeArea, pinrise::MenuUIManager& menu,
                            pinrise::IndicatorManager& badges) {
  // No bar behind the tiles: the tutorial shows them one by one, and a screen over the home
  // screen hides them all, so nothing is left standing empty.
  RectTransform& bar = ui.rect(safeArea, "NavigationButtons", anchors::bottom, {0, 130}, {1080, 260});
  GameObject& navigation = placedAt(bar.gameObject(), menuAt::safeArea::navigation);
  navigation.setTag("MenuGUI");
  UiBuilder::shareTextSizes(navigation);
  GameObject& row = ui.rect(navigation, "Buttons", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  placedAt(row, menuAt::navigation::buttons);
  // In the row's order of children; across the bar the lessons' three sit in the middle, where the
  // tutorial's hand points at them.
  const NavigationButton buttons[menuAt::navigation::count] = {
      {"UpgradesButton", "sprites/menu/nav_upgrades.svg", "Upgrades", 0},
      {"QuestsButton", "sprites/menu/nav_quests.svg", "Quests", 212},
      {"ShopButton", "sprites/menu/nav_shop.svg", "Shop", -212},
      {"SkinsButton", "sprites/menu/nav_skins.svg", "Skins", 424},
      {"ScoreboardButton", "sprites/menu/nav_scoreboard.svg", "Scoreboard", -424},
  };
  Ref<pinrise::MenuUIManager> manager = &menu;
  // The index serves three ends: the entry in the table above, the tile's place among the row's
  // children and the constant compared below to choose its click. Reordering the entries therefore
  // means changing the layout constants as well. Tiles stand 212 apart and are 196 wide, so 16
  // units stay free between them.
  for (int i = 0; i < menuAt::navigation::count; ++i) {
    const NavigationButton& b = buttons[i];
    Image& tile = ui.panel(row, b.name, "sprites/menu/nav_tile.svg", 48, anchors::center, {b.x, -6}, {196, 210});
    placedAt(tile.gameObject(), i);
    Button& button = tile.gameObject().addComponent<Button>();
    Image& icon = ui.image(tile.gameObject(), "Icon", b.icon, anchors::center, {0, 26}, {112, 112});
    icon.raycastTarget = false;
    placedAt(icon.gameObject(), menuAt::navigation::button::icon);
    // Wider than the tile: a long word may reach into the gap beside it.
    Text& label = ui.label(tile.gameObject(), "Label", b.key, TextRole::Caption, anchors::bottom, {0, 42},
                           {230, textBoxHeight(TextRole::Caption)});
    label.raycastTarget = false;
    localize(label, b.key);
    placedAt(label.gameObject(), menuAt::navigation::button::label);
    Image& badge = ui.image(tile.gameObject(), "Badge", "sprites/menu/badge.svg", anchors::topRight, {-14, -14},
                            {64, 64});
    badge.raycastTarget = false;
    placedAt(badge.gameObject(), menuAt::navigation::button::badge);
    Text& count = ui.label(badge.gameObject(), "Count", "0", 36, anchors::stretch, {0, 1}, {0, 0});
    count.weight = FontWeight::Bold;
    count.raycastTarget = false;
    // Starts hidden, because "0" is only a placeholder until there is something to count.
    badge.gameObject().setActive(false);
    if (i == menuAt::navigation::upgrades) {
      bindMenuButton(button, "upgradesButton");
      badges.upgradeIndicator = &badge.gameObject();
    } else if (i == menuAt::navigation::quests) {
      bindMenuButton(button, "questsButton");
      badges.questIndicator = &badge.gameObject();
    } else if (i == menuAt::navigation::shop) {
      bindMenuButton(button, "shopButton");
    } else {
      // The skins and the scoreboard have no button type: they open their screens themselves.
      const char* screen = i == menuAt::navigation::skins ? names::screen::skins : names::screen::scoreboard;
      // The screen's name is captured as a bare pointer, not copied, so it has to point at a
      // constant that lives as long as the button does.
      button.onClick.addListener([manager, screen] {
        if (pinrise::MenuUIManager* m = manager.get()) {
          m->toggleScreen(screen);
          m->playClickSound();
        }
      });
    }
  }
  return navigation;
}

// A reference pile of the collect burst, and its template of the same number of pieces.
GameObject& buildPile(UiBuilder& ui, GameObject& safeArea, const char* name, const char* tag, const char* piece,
                      Vec2 at, int place, Ref<GameObject>& templateOut) {
  // The pile has no size and hangs at the top centre, just as the template's anchors are set
  // below. The same offset therefore means the same point in both, and with (0, -960) that is 960
  // units below the top edge.
  GameObject& pile = ui.rect(safeArea, name, anchors::top, {0, 0}, {0, 0}).gameObject();
  placedAt(pile, place);
  pile.setTag(tag);
  GameObject& copy = ui.engine().createTemplate(std::string(name) + "Template");
  auto& r = copy.addComponent<RectTransform>();
  r.anchorMin = r.anchorMax = {0.5f, 1};
  // Pile and template get the same names, Piece1 to Piece10, at the same offset. All ten start on
  // one spot, so any spreading out has to come from whatever moves them.
  for (int i = 0; i < kPilePieces; ++i) {
    const std::string pieceName = "Piece" + std::to_string(i + 1);
    // The reference pieces only mark where pieces start; they are never seen.
    GameObject& mark = ui.rect(pile, pieceName, anchors::top, at, {kPieceSize, kPieceSize}).gameObject();
    (void)mark;
    Image& shown = ui.image(copy, pieceName, piece, anchors::top, at, {kPieceSize, kPieceSize});
    shown.raycastTarget = false;
    // At scale 0 a piece cannot be seen, so a fresh copy of the template shows nothing until its
    // pieces are scaled up.
    shown.gameObject().getComponent<RectTransform>()->setLocalScale({0, 0, 1});
  }
  // Writes the template straight into the manager's field passed by the caller. The pile itself is
  // found by its tag, so buildMainMenu can ignore the returned reference.
  templateOut = &copy;
  return pile;
}

// Covers the whole SafeArea with the background picture and the game's name, and leaves the fading
// and switching off to its animator.
GameObject& buildIntro(UiBuilder& ui, GameObject& safeArea) {
  Image& screen = ui.image(safeArea, "IntroScreen", "sprites/menu/background.svg", anchors::stretch, {0, 0}, {0, 0});
  screen.preserveAspect = false;
  // It fades away by itself and never holds up the first touch.
  screen.raycastTarget = false;
  placedAt(screen.gameObject(), menuAt::safeArea::intro);
  screen.gameObject().setTag("IntroScreen");
  Image& logo = ui.image(screen.gameObject(), "Logo", "sprites/menu/logo_ribbon.svg", anchors::center, {0, 120},
                         {900, 260});
  logo.raycastTarget = false;
  gameTitle(ui, logo.gameObject());
  // The group's alpha is what the fade track changes, taking picture and name along together.
  screen.gameObject().addComponent<CanvasGroup>().blocksRaycasts = false;
  // Stays full for 0.6 seconds, fades for 0.5 and is switched off at 1.1.
  screen.gameObject().addComponent<Animator>(introController(0.6f));
  screen.gameObject().setActive(false);
  return screen.gameObject();
}

// Three levels deep: the holder, the hand inside it, and the picture that plays the tap. Moving
// the holder does not disturb the hand's own place in it, nor the picture's animation.
pinrise::HintHand& buildHintHand(UiBuilder& ui, GameObject& safeArea) {
  RectTransform& holder = ui.rect(safeArea, "HintHandHolder", anchors::stretch, {0, 0}, {0, 0});
  placedAt(holder.gameObject(), menuAt::safeArea::hintHandHolder);
  // The holder is what the menu moves to the hand's anchor; the hand is placed inside it.
  RectTransform& hand = ui.rect(holder.gameObject(), "HintHand", anchors::center, {0, 0}, {170, 210});
  placedAt(hand.gameObject(), menuAt::hintHandHolder::hand);
  Image& picture = ui.image(hand.gameObject(), "Hand", "sprites/ui/hand.svg", anchors::stretch, {0, 0}, {0, 0});
  picture.raycastTarget = false;
  // The press is a push of 42 units, tilted 32 degrees to the left of straight up: about (-22.3,
  // 35.6).
  const float lean = std::sin(degToRad(32.0f));
  const Vec2 press{-lean * 42, std::cos(degToRad(32.0f)) * 42};
  picture.gameObject().addComponent<Animator>(handTapController(press, 0));
  // The tip of the pointing finger in the picture (hand.svg), turning and mirroring with it: the
  // point a look at the menu checks against the button the hand is meant to show.
  ui.rect(picture.gameObject(), "Fingertip", Anchor::at(0.16f, 0.85f), {0, 0}, {0, 0});
  // Only the picture starts hidden. The hand above it stays active, so its HintHand component is
  // not switched off along with the picture.
  picture.gameObject().setActive(false);
  return hand.gameObject().addComponent<pinrise::HintHand>();
}

// Finds the list of a screen by its child position, so it suits screens laid out like those of
// buildListScreen. It returns null when that child is absent or has no ScrollRect.
ScrollRect* listOf(GameObject& screen) {
  GameObject* list = screen.child(menuAt::listScreen::scroll);
  return list ? list->getComponent<ScrollRect>() : nullptr;
}

}  // namespace

// The entry point of the scene. The order matters: managers first, then the screens, and last the
// links between parts that are already built.
void buildMainMenu(Engine& engine) {
  UiBuilder ui(engine);
  GameObject& managerObject = buildMenuManager(engine);
  auto& menu = *managerObject.getComponent<pinrise::MenuUIManager>();

  // A canvas of its own, outside the SafeArea, which holds nothing but the picture.
  GameObject& backdrop = ui.canvas("MenuBackground", -1);
  Image& picture = ui.image(backdrop, "Background", "sprites/menu/background.svg", anchors::stretch, {0, 0}, {0, 0});
  picture.preserveAspect = false;
  picture.raycastTarget = false;

  GameObject& canvas = ui.canvas("MenuGUIHorizontal");
  GameObject& safeArea = ui.rect(canvas, "SafeArea", anchors::stretch, {0, 0}, {0, 0}).gameObject();

  menu.homeScreen = &buildHome(ui, safeArea, menu);
  // The level select screen gets bindMenuButton as an argument, so its buttons are routed the same
  // way as those built here. Its place is set by the caller, while most other screens set theirs
  // while building.
  menu.levelSelectScreen = &placedAt(buildLevelSelectScreen(ui, safeArea, bindMenuButton), menuAt::safeArea::levelSelect);
  menu.scoreboardScreen = &buildScoreboardScreen(ui, safeArea);
  auto& chests = *managerObject.getComponent<pinrise::ChestManager>();
  menu.chestUnboxScreen = &buildMenuChestUnboxScreen(ui, safeArea, chests);
  GameObject& corner = buildSettingsCorner(engine, ui, safeArea);
  // The builder returns the whole corner, button included, but the menu needs only the screen
  // inside it. The chest manager gets the same object.
  menu.settingsScreen = corner.child(menuAt::settingsCorner::screen);
  chests.settingsScreen = menu.settingsScreen;
  menu.shopScreen = &buildShopScreen(ui, safeArea, managerObject);
  menu.questsScreen = &buildQuestScreen(ui, safeArea, managerObject);
  menu.upgradesScreen = &buildUpgradesScreen(ui, safeArea);
  menu.skinsScreen = &buildSkinsScreen(ui, safeArea, menu);
  buildWalletBar(ui, safeArea);
  auto& badges = *managerObject.getComponent<pinrise::IndicatorManager>();
  menu.navigationButtons = &buildNavigation(ui, safeArea, menu, badges);
  auto& daily = *managerObject.getComponent<pinrise::DailyRewardsManager>();
  // Both links are set before the daily screen is built, because that builder is given this
  // manager.
  daily.menuManager = &menu;
  daily.playerInfo = managerObject.getComponent<pinrise::PlayerInfoManager>();
  menu.dailyRewardsScreen = &buildDailyRewardsScreen(ui, safeArea, daily);

  auto& collect = *managerObject.getComponent<pinrise::CollectAnimationManager>();
  buildPile(ui, safeArea, "CoinPile", "CoinPile", "sprites/ui/icon_coin.svg", {0, -960}, menuAt::safeArea::coinPile,
            collect.coinPileTemplate);
  buildPile(ui, safeArea, "GemPile", "GemPile", "sprites/ui/icon_gem.svg", {0, -960}, menuAt::safeArea::gemPile,
            collect.gemPileTemplate);
  menu.introScreen = &buildIntro(ui, safeArea);

  pinrise::HintHand& hand = buildHintHand(ui, safeArea);
  // The hand needs the finished screens: the lists are looked up inside them, so these lines have
  // to follow the lines that fill the menu's fields.
  hand.settingsScreen = menu.settingsScreen;
  hand.levelSelectScreen = menu.levelSelectScreen;
  hand.upgradeScroll = listOf(*menu.upgradesScreen);
  hand.shopScroll = listOf(*menu.shopScreen);
  hand.questScroll = listOf(*menu.questsScreen);
  // The QuestManager is not on the managers' object. It sits on the quest screen and can be
  // fetched only once that screen is built.
  managerObject.getComponent<pinrise::TimeManager>()->questManager =
      menu.questsScreen->getComponent<pinrise::QuestManager>();
  menu.hinthand = &hand;

  // Collects the rows, cards, chests and achievements from the finished screens. Three of the four
  // lists come from the same quest screen.
  badges.upgradeList = upgradeRowsOf(*menu.upgradesScreen);
  badges.questScreen = questCardsOf(*menu.questsScreen);
  badges.chestList = questChestsOf(*menu.questsScreen);
  badges.achList = questAchievementsOf(*menu.questsScreen);
}

}  // namespace pinrise::content
