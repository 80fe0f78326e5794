#pragma once
// The menu scene, "MainMenu": the fixed child positions that the menu's components reach.
//
//   MenuManager (tag "MenuManager"): MenuUIManager, PlayerInfoManager, ChestManager,
//                                    CollectAnimationManager, IndicatorManager
//   MenuGUIHorizontal (the canvas)
//   └─ SafeArea: the home screen and the screens laid over it, later ones drawn on top
//      ├─  0 HomeScreen (tag "HomeScreen")
//      │     ├─ 0 ChestBar: the chest progress (hidden for a new player)
//      │     ├─ 1 Logo
//      │     ├─ 2 MenuPinBall (animator: "StartAnimation"): 0 Table, 1 Ball (tag "Ball")
//      │     ├─ 3 TapToPlay (tag "TapToPlay"): 0 Label
//      │     └─ 4 LevelSelectButton ("levelSelectButton")
//      ├─  1 LevelSelectScreen (tag "LevelSelectScreen"): 0 CloseButton, 1 Title, 2 Scroll
//      │     (its content holds LevelsGrid, tag "LevelsGrid": child i - 1 is level i, 41 buttons,
//      │     each 0 Locked, 1 Current, 2 Passed)
//      ├─  2 ScoreboardScreen (tag "ScoreboardScreen"; ScoreTable): 0 CloseButton, 1 Title,
//      │     2 PlayerBand, 3 PlayerPlace, 4 PlayerBest, 5 ScrollArea (the scroll view): 0
//      │     ScoreEntryContainer: 0 ScoreEntryTemplate (inactive), then a row per place, each
//      │     0 ScoreEntryButton: ScoreEntryPlace, ScoreEntryValue, ScoreEntryName
//      ├─  3 ChestUnboxScreen (tag "ChestUnboxScreen")
//      │     ├─ 0 ChestArea: 0 TapArea, 1 Effect, 2 Chest (0 OpenChest, 1 ClosedChest),
//      │     │              3 RewardPanel (0 StepText, 1 RewardIcon, 2 RewardAmount)
//      │     ├─ 1 Overview: 0 Title, 1 Card, 2 Items, 3 CloseButton
//      │     ├─ 2 ChestsLeftText, 3 TapToOpenText, 4 TapToContinueText, 5 OpenAllButton
//      ├─  4 SettingsCorner: 0 SettingsButton (tag "MenuGUI"), 1 SettingsScreen (tag "SettingsScreen":
//      │     0 Backdrop, 1 Card, 2 Title, 3 CloseButton)
//      ├─  5 ShopScreen (tag "ShopScreen"): 0 CloseButton, 1 Scroll, 2 Title; the scroll's content
//      │     holds OfferGrid (tag "OfferGrid": the day's offer items, each 0 Reward, 1 BuyButton,
//      │     2 BoughtShade, 3 BoughtCheck), FreeChest, the fixed chests GoldenChestButton and
//      │     PlatinumChestButton, AdChest (WatchAdButton, AdTimerPanel with AdChestTimer) and the
//      │     NewOffersTimer label
//      ├─  6 QuestScreen (tag "QuestScreen"): 0 CloseButton, 1 Scroll, 2 Title, 3 NewQuestsTimer; the
//      │     scroll's content holds QuestsTitle (BronzeQuestChest, SilverQuestChest), the day's cards
//      │     (tag "Quest", named after their quest), AchievementsTitle (0 Text) and Achievements: 40
//      │     containers named after kind and tier ("gamesPlayed1" ... "powerupsCollected5"), each
//      │     0 Frame, 1 Card (3 Track / 0 Holder / 0 Fill, 4 Progress, 5 ClaimButton, 8 ClaimedMark)
//      ├─  7 UpgradesScreen (tag "UpgradesScreen"): 0 CloseButton, 1 Scroll, 2 Title
//      ├─  8 SkinsScreen (tag "SkinsScreen"): 0 Title ("SkinTitle"), 1 BackButton, 2 TabHeaders,
//      │     3 Stage (the previews), 4 PrevSkinButton, 5 NextSkinButton, 6 SkinName, 7 BuyButton,
//      │     8 Shelf, 9 PinsTab, 10 BallsTab (each 0 SkinTab*: 0 ScrollArea, the scroll view:
//      │     0 *SkinButtons; 1 ActiveHeader)
//      ├─  9 WalletBar: 0 Coins, 1 Gems (tag "MenuGUI"; each 0 Icon, 1 Amount tagged "Coins" / "Gems")
//      ├─ 10 NavigationButtons (tag "MenuGUI"): 0 Buttons: 0 UpgradesButton, 1 QuestsButton,
//      │     2 ShopButton, 3 SkinsButton, 4 ScoreboardButton (each 0 Icon, 1 Label, 2 Badge)
//      ├─ 11 DailyRewardsScreen (tag "DailyRewardsScreen"): 0 Title, 1 Card: 0 Days, 1 ClaimButton,
//      │     2 Caption (Days: child i - 1 is day i, 20 items, each 0 Back, 1 Today, 2 Label (0 Day,
//      │     1 Amount), 3 Icon, 4 Claimed)
//      ├─ 12 CoinPile (tag "CoinPile"), 13 GemPile (tag "GemPile"): where a burst's pieces start
//      ├─ 14 IntroScreen (tag "IntroScreen")
//      └─ 15 HintHandHolder: 0 HintHand: 0 Hand
//
// Every screen is named after itself. The screens whose features are built later hold their
// close control where the back key looks for it.

#include "shared/ChestUnboxLayout.h"
#include "shared/LayoutPath.h"

namespace pinrise::layout::menu {

namespace safeArea {
inline constexpr int home = 0;
inline constexpr int levelSelect = 1;
inline constexpr int scoreboard = 2;
inline constexpr int chestUnbox = 3;
inline constexpr int settingsCorner = 4;
inline constexpr int shop = 5;
inline constexpr int quests = 6;
inline constexpr int upgrades = 7;
inline constexpr int skins = 8;
inline constexpr int walletBar = 9;
inline constexpr int navigation = 10;
// Over the navigation row: the day's reward is the one thing to do while it shows.
inline constexpr int dailyRewards = 11;
inline constexpr int coinPile = 12;
inline constexpr int gemPile = 13;
inline constexpr int intro = 14;
inline constexpr int hintHandHolder = 15;
// The element of the home screen's parent that shows only on the home screen during the
// tutorial's first lessons: child 0 of this child.
inline constexpr int homeOnlyHolder = settingsCorner;
}  // namespace safeArea

namespace home {
inline constexpr int chestBar = 0;
inline constexpr int logo = 1;
inline constexpr int pinBall = 2;
inline constexpr int tapToPlay = 3;
inline constexpr int levelSelectButton = 4;
}  // namespace home

namespace pinBall {
inline constexpr int table = 0;
inline constexpr int ball = 1;
}  // namespace pinBall

namespace settingsCorner {
inline constexpr int button = 0;
inline constexpr int screen = 1;
}  // namespace settingsCorner

namespace settings {
inline constexpr int backdrop = 0;
inline constexpr int card = 1;
inline constexpr int title = 2;
inline constexpr int closeButton = 3;
}  // namespace settings

// Shop, quests and upgrades: the close control and the list that scrolls.
namespace listScreen {
inline constexpr int closeButton = 0;
inline constexpr int scroll = 1;
inline constexpr int title = 2;
}  // namespace listScreen

// An item of the shop's offer grid: the buy control, and the two marks that replace it once bought.
namespace offerItem {
inline constexpr int reward = 0;
inline constexpr int buyControl = 1;
inline constexpr int boughtMark = 2;
inline constexpr int boughtCheck = 3;
}  // namespace offerItem

namespace levelSelect {
inline constexpr int closeButton = 0;
inline constexpr int title = 1;
inline constexpr int scroll = 2;
}  // namespace levelSelect

// A level button's three looks, one shown at a time.
namespace levelButton {
inline constexpr int locked = 0;
inline constexpr int current = 1;
inline constexpr int passed = 2;
}  // namespace levelButton

namespace scoreboard {
inline constexpr int closeButton = 0;
inline constexpr int title = 1;
// The player's place and best score, pinned over the list.
inline constexpr int band = 2;
inline constexpr int place = 3;
inline constexpr int best = 4;
inline constexpr int scroll = 5;
inline constexpr int rows = 0;  // of the scroll: the row container, its child 0 the template
}  // namespace scoreboard

namespace skins {
inline constexpr int title = 0;
inline constexpr int backButton = 1;
inline constexpr int tabHeaders = 2;
inline constexpr int stage = 3;
inline constexpr int prevButton = 4;
inline constexpr int nextButton = 5;
inline constexpr int name = 6;
inline constexpr int buyButton = 7;
inline constexpr int pinsTab = 9;
inline constexpr int ballsTab = 10;
// Of a tab: its scroll view, and the parent of its skin buttons.
inline constexpr LayoutPath listScroll{0, 0};
inline constexpr LayoutPath buttons{0, 0, 0};
}  // namespace skins

namespace dailyRewards {
inline constexpr int title = 0;
inline constexpr int card = 1;
namespace cardChild {
inline constexpr int days = 0;
// The screen's one control, which the back key presses too: the reward is taken, not declined.
inline constexpr int claimButton = 1;
inline constexpr int caption = 2;
}  // namespace cardChild
// A child of Days: one day of the cycle, carrying its DailyRewardInfo.
namespace dayItem {
inline constexpr int back = 0;
inline constexpr int todayHighlight = 1;
inline constexpr int label = 2;
inline constexpr int rewardIcon = 3;
inline constexpr int claimedMark = 4;
namespace labelChild {
inline constexpr int day = 0;
inline constexpr int amount = 1;
}  // namespace labelChild
}  // namespace dayItem
}  // namespace dailyRewards

namespace chestUnbox {
inline constexpr int chestArea = 0;
inline constexpr int overview = 1;
inline constexpr int chestsLeftText = 2;
inline constexpr int tapToOpenText = 3;
inline constexpr int tapToContinueText = 4;
inline constexpr int openAllButton = 5;
namespace area {
inline constexpr int tapArea = 0;
inline constexpr int effect = 1;
inline constexpr int chest = 2;
inline constexpr int rewardPanel = 3;
}  // namespace area
// The chest and the reward panel hold their parts as the match's unbox screen does.
namespace chestChild = ::pinrise::layout::chestUnbox::chestChild;
namespace rewardPanelChild = ::pinrise::layout::chestUnbox::rewardPanelChild;
namespace overviewChild {
inline constexpr int title = 0;
inline constexpr int card = 1;
inline constexpr int items = 2;
inline constexpr int closeButton = 3;
}  // namespace overviewChild
}  // namespace chestUnbox

namespace walletBar {
inline constexpr int coins = 0;
inline constexpr int gems = 1;
namespace counter {
inline constexpr int icon = 0;
inline constexpr int amount = 1;
}  // namespace counter
}  // namespace walletBar

namespace navigation {
inline constexpr int buttons = 0;
// Children of `buttons`; the tutorial's hand positions 1, 2 and 3 point at the first three.
inline constexpr int upgrades = 0;
inline constexpr int quests = 1;
inline constexpr int shop = 2;
inline constexpr int skins = 3;
inline constexpr int scoreboard = 4;
inline constexpr int count = 5;
namespace button {
inline constexpr int icon = 0;
inline constexpr int label = 1;
inline constexpr int badge = 2;  // its child 0 is the count
}  // namespace button
}  // namespace navigation

namespace hintHandHolder {
inline constexpr int hand = 0;
}

// Paths from SafeArea.
namespace path {
inline constexpr LayoutPath homeOnlyElement{safeArea::homeOnlyHolder, 0};
inline constexpr LayoutPath settingsButton{safeArea::settingsCorner, settingsCorner::button};
inline constexpr LayoutPath settingsScreen{safeArea::settingsCorner, settingsCorner::screen};
inline constexpr LayoutPath ball{safeArea::home, home::pinBall, pinBall::ball};
inline constexpr LayoutPath tapToPlay{safeArea::home, home::tapToPlay};
inline constexpr LayoutPath levelSelectButton{safeArea::home, home::levelSelectButton};
inline constexpr LayoutPath navigationRow{safeArea::navigation, navigation::buttons};
inline constexpr LayoutPath coinsAmount{safeArea::walletBar, walletBar::coins, walletBar::counter::amount};
inline constexpr LayoutPath gemsAmount{safeArea::walletBar, walletBar::gems, walletBar::counter::amount};
inline constexpr LayoutPath hintHand{safeArea::hintHandHolder, hintHandHolder::hand};
inline constexpr LayoutPath upgradesBadge{safeArea::navigation, navigation::buttons, navigation::upgrades,
                                          navigation::button::badge};
inline constexpr LayoutPath questsBadge{safeArea::navigation, navigation::buttons, navigation::quests,
                                        navigation::button::badge};
inline constexpr LayoutPath dailyRewardDays{safeArea::dailyRewards, dailyRewards::card, dailyRewards::cardChild::days};
inline constexpr LayoutPath dailyRewardClaim{safeArea::dailyRewards, dailyRewards::card,
                                             dailyRewards::cardChild::claimButton};
inline constexpr LayoutPath overviewClose{safeArea::chestUnbox, chestUnbox::overview,
                                          chestUnbox::overviewChild::closeButton};
}  // namespace path

inline constexpr NamedPath paths[] = {
    {"home", safeArea::home},
    {"levelSelect", safeArea::levelSelect},
    {"dailyRewards", safeArea::dailyRewards},
    {"chestUnbox", safeArea::chestUnbox},
    {"settingsCorner", safeArea::settingsCorner},
    {"shop", safeArea::shop},
    {"quests", safeArea::quests},
    {"upgrades", safeArea::upgrades},
    {"scoreboard", safeArea::scoreboard},
    {"skins", safeArea::skins},
    {"walletBar", safeArea::walletBar},
    {"navigation", safeArea::navigation},
    {"coinPile", safeArea::coinPile},
    {"gemPile", safeArea::gemPile},
    {"intro", safeArea::intro},
    {"hintHandHolder", safeArea::hintHandHolder},
    {"chestBar", {safeArea::home, home::chestBar}},
    {"logo", {safeArea::home, home::logo}},
    {"pinBall", {safeArea::home, home::pinBall}},
    {"ball", path::ball},
    {"tapToPlay", path::tapToPlay},
    {"levelSelectButton", path::levelSelectButton},
    {"levelSelectClose", {safeArea::levelSelect, levelSelect::closeButton}},
    {"levelSelectScroll", {safeArea::levelSelect, levelSelect::scroll}},
    {"dailyRewardsClaim", path::dailyRewardClaim},
    {"dailyRewardDays", path::dailyRewardDays},
    {"chestArea", {safeArea::chestUnbox, chestUnbox::chestArea}},
    {"chestTapArea", {safeArea::chestUnbox, chestUnbox::chestArea, chestUnbox::area::tapArea}},
    {"chestEffect", {safeArea::chestUnbox, chestUnbox::chestArea, chestUnbox::area::effect}},
    {"chest", {safeArea::chestUnbox, chestUnbox::chestArea, chestUnbox::area::chest}},
    {"openChest", {safeArea::chestUnbox, chestUnbox::chestArea, chestUnbox::area::chest, chestUnbox::chestChild::openChest}},
    {"closedChest",
     {safeArea::chestUnbox, chestUnbox::chestArea, chestUnbox::area::chest, chestUnbox::chestChild::closedChest}},
    {"rewardPanel", {safeArea::chestUnbox, chestUnbox::chestArea, chestUnbox::area::rewardPanel}},
    {"overview", {safeArea::chestUnbox, chestUnbox::overview}},
    {"overviewItems", {safeArea::chestUnbox, chestUnbox::overview, chestUnbox::overviewChild::items}},
    {"overviewClose", path::overviewClose},
    {"chestsLeftText", {safeArea::chestUnbox, chestUnbox::chestsLeftText}},
    {"tapToOpenText", {safeArea::chestUnbox, chestUnbox::tapToOpenText}},
    {"tapToContinueText", {safeArea::chestUnbox, chestUnbox::tapToContinueText}},
    {"openAllButton", {safeArea::chestUnbox, chestUnbox::openAllButton}},
    {"settingsButton", path::settingsButton},
    {"settingsScreen", path::settingsScreen},
    {"settingsBackdrop", path::settingsScreen.then(settings::backdrop)},
    {"settingsClose", path::settingsScreen.then(settings::closeButton)},
    {"shopClose", {safeArea::shop, listScreen::closeButton}},
    {"shopScroll", {safeArea::shop, listScreen::scroll}},
    {"questsClose", {safeArea::quests, listScreen::closeButton}},
    {"questsScroll", {safeArea::quests, listScreen::scroll}},
    {"upgradesClose", {safeArea::upgrades, listScreen::closeButton}},
    {"upgradesScroll", {safeArea::upgrades, listScreen::scroll}},
    {"scoreboardClose", {safeArea::scoreboard, scoreboard::closeButton}},
    {"scoreboardRows", {safeArea::scoreboard, scoreboard::scroll, scoreboard::rows}},
    {"skinsBack", {safeArea::skins, skins::backButton}},
    {"ballListScroll", LayoutPath{safeArea::skins, skins::ballsTab}.then(skins::listScroll)},
    {"pinListScroll", LayoutPath{safeArea::skins, skins::pinsTab}.then(skins::listScroll)},
    {"skinsBuy", {safeArea::skins, skins::buyButton}},
    {"skinsNext", {safeArea::skins, skins::nextButton}},
    {"skinsPrev", {safeArea::skins, skins::prevButton}},
    {"coinsAmount", path::coinsAmount},
    {"gemsAmount", path::gemsAmount},
    {"navigationRow", path::navigationRow},
    {"upgradesBadge", path::upgradesBadge},
    {"questsBadge", path::questsBadge},
    {"hintHand", path::hintHand},
};

inline constexpr ScreenLayout contract{"MainMenu", paths};

}  // namespace pinrise::layout::menu
