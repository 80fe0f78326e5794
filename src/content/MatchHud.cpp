#include "content/MatchHud.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/AudioObjects.h"
#include "content/ChestProgressBar.h"
#include "content/ChestUnboxScreen.h"
#include "content/HudAnimations.h"
#include "content/LanguageControls.h"
#include "content/ScreenParts.h"
#include "content/UiBuilder.h"
#include "economy/ChestProgressManager.h"
#include "match/ButtonReferenceManager.h"
#include "match/ContinuePriceLook.h"
#include "match/GameChestManager.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "match/HideWhileShown.h"
#include "match/HintHand.h"
#include "match/ResultsOfferReveal.h"
#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/LocalizedText.h"
#include "shared/GameOverLayout.h"
#include "shared/HudLayout.h"
#include "shared/PauseLayout.h"
#include "shared/PostGameLayout.h"

namespace pinrise::content {

using namespace platform;
using layout::placedAt;

namespace {

constexpr const char* kBlue = kBlueButton;
constexpr const char* kGreen = kGreenButton;
constexpr const char* kRed = kRedButton;
constexpr const char* kGold = kGoldButton;
constexpr const char* kCard = kSolidCard;
constexpr int kLifeSlots = 5;
// The one size of the match screens' plain lines (questions, captions, prices).
constexpr float kMatchLabelSize = 46;

// A component the GameManager object was built with (GameManagerObject.h); the HUD only configures it.
template <class T>
T& managerPart(GameObject& gameManagerObject) {
  T* part = gameManagerObject.getComponent<T>();
  if (!part)
    throw std::logic_error("the HUD is built on an object without the match's components (buildGameManagerObject)");
  return *part;
}

void bindType(Button& button, const std::string& type) {
  auto& handler = button.gameObject().addComponent<pinrise::ButtonReferenceManager>(type);
  button.onClick.bind(handler, &pinrise::ButtonReferenceManager::ManageButton);
}

// A pill button of the match screens: its word from the string table, its tap from the type.
Button& wordButton(UiBuilder& ui, GameObject& parent, const std::string& name, const char* sprite,
                   const std::string& key, const std::string& type, Vec2 at, Vec2 size = {560, 150}) {
  Button& b = content::wordButton(ui, parent, name, sprite, key, at, size);
  bindType(b, type);
  return b;
}

Button& iconButton(UiBuilder& ui, GameObject& parent, const std::string& name, const char* icon,
                   const std::string& type, Anchor anchor, Vec2 at, float size) {
  Button& b = content::iconButton(ui, parent, name, icon, anchor, at, size);
  bindType(b, type);
  return b;
}

void animate(GameObject& screen, std::shared_ptr<const AnimatorController> controller) {
  animateScreen(screen, std::move(controller));
}

Text& counterLabel(UiBuilder& ui, GameObject& group, const std::string& name, const std::string& tag, Anchor anchor,
                   Vec2 at, Vec2 size, float fontSize) {
  Text& t = ui.label(group, name, "0", fontSize, anchor, at, size, HorizontalAlignment::Left);
  t.weight = FontWeight::Bold;
  t.autoSize = true;
  t.wordWrap = false;
  t.gameObject().setTag(tag);
  return t;
}

// A power-up badge, first in its counter's group, with its timer label first in it.
void badge(UiBuilder& ui, GameObject& group, const std::string& name, const char* picture, const std::string& caption,
           Anchor anchor, Vec2 at, const char* appear, const char* disappear) {
  Image& face = ui.image(group, name, picture, anchor, at, {256, 77});
  placedAt(face.gameObject(), layout::hud::counterGroup::badge);
  face.raycastTarget = false;
  Text& timer = ui.label(face.gameObject(), "Timer", "", 36, anchors::stretch, {64, 2}, {-168, 0},
                         HorizontalAlignment::Right);
  placedAt(timer.gameObject(), layout::hud::badge::timer);
  timer.weight = FontWeight::Bold;
  Text& what = ui.label(face.gameObject(), "Caption", caption, 34, anchors::stretch, {2, 2}, {-172, 0},
                        HorizontalAlignment::Left);
  what.weight = FontWeight::Bold;
  what.color = palette::gold;
  face.gameObject().addComponent<Animator>(badgeController(appear, disappear));
}

void icon(UiBuilder& ui, GameObject& parent, const std::string& name, const char* sprite, Anchor anchor, Vec2 at,
          float size) {
  ui.image(parent, name, sprite, anchor, at, {size, size}).raycastTarget = false;
}

void buildLives(UiBuilder& ui, GameObject& canvas, pinrise::GameUIManager& hud) {
  Assets& assets = ui.engine().assets();
  auto frame = [&](int lives, const char* look) {
    return assets.sprite("sprites/ui/hud/lives_frame_" + std::to_string(lives) + "_" + look + ".svg");
  };
  hud.livesIndicatorNormal_3 = frame(3, "normal");
  hud.livesIndicatorNormal_4 = frame(4, "normal");
  hud.livesIndicatorNormal_5 = frame(5, "normal");
  hud.livesIndicatorLow_3 = frame(3, "low");
  hud.livesIndicatorLow_4 = frame(4, "low");
  hud.livesIndicatorLow_5 = frame(5, "low");
  hud.lifeNormal = assets.sprite("sprites/ui/hud/life_normal.svg");
  hud.lifeLow = assets.sprite("sprites/ui/hud/life_low.svg");

  // Drawn at two thirds in the free corner below the left slope; the padding the HUD sets is in
  // the frame's own units.
  GameObject& group = ui.rect(canvas, "LivesGroup", anchors::bottomLeft, {186, 74}, {512, 120}).gameObject();
  placedAt(group, layout::hud::canvas::livesGroup);
  group.getComponent<RectTransform>()->setLocalScale({0.66f, 0.66f, 1});
  Image& lives = ui.image(group, "LivesIndicator", "sprites/ui/hud/lives_frame_3_normal.svg", anchors::stretch,
                          {0, 0}, {0, 0});
  lives.raycastTarget = false;
  lives.preserveAspect = false;
  lives.gameObject().setTag("LivesIndicator");
  placedAt(lives.gameObject(), layout::hud::livesGroup::indicator);
  RectTransform& row = ui.rect(lives.gameObject(), "LivesRow", anchors::stretch, {0, 0}, {0, 0});
  placedAt(row.gameObject(), layout::hud::livesIndicator::row);
  auto& layout = row.gameObject().addComponent<HorizontalLayoutGroup>();
  layout.padding.left = 129;
  layout.spacing = 8;
  layout.childAlignment = Alignment::MiddleLeft;
  for (int i = 0; i < kLifeSlots; ++i)
    icon(ui, row.gameObject(), "Life" + std::to_string(i + 1), "sprites/ui/hud/life_normal.svg", anchors::center,
         {0, 0}, 80);
}

void soundAndLanguage(Engine& engine, UiBuilder& ui, GameObject& card, float top) {
  content::soundAndLanguage(engine, ui, card, top, bindType);
}

// The pause button and the settings it opens.
void buildSettings(Engine& engine, UiBuilder& ui, GameObject& canvas) {
  GameObject& group = ui.rect(canvas, "Settings", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  placedAt(group, layout::hud::canvas::settings);
  placedAt(iconButton(ui, group, "SettingsButton", "sprites/ui/icon_pause.svg", "gameSettings", anchors::topRight,
                      {-76, -76}, 120)
               .gameObject(),
           layout::pause::button);
  auto [screen, card] = modal(ui, group, "SettingsScreen", {940, 1320}, 0);
  placedAt(screen, layout::pause::screen);
  title(ui, card, "Paused", TextRole::Title, {0, 540}, palette::ink);
  soundAndLanguage(engine, ui, card, 270);
  wordButton(ui, card, "ResumeButton", kGreen, "Resume", "gameSettingsClose", {0, -330});
  wordButton(ui, card, "GiveUpButton", kRed, "GiveUp", "giveUpEarly", {0, -510}, {480, 130});
  animate(screen, openScreenController());
  screen.setActive(false);
}

// The settings of the chest overview, which opens over a paused, finished match; laid out as
// the pause corner.
GameObject& buildOverviewSettings(Engine& engine, UiBuilder& ui, GameObject& canvas) {
  GameObject& group = ui.rect(canvas, "ChestSettings", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  placedAt(group, layout::hud::canvas::chestSettings);
  placedAt(iconButton(ui, group, "ChestSettingsButton", "sprites/ui/icon_settings.svg", "chestOverviewSettings",
                      anchors::topRight, {-76, -76}, 120)
               .gameObject(),
           layout::pause::button)
      .setActive(false);
  auto [screen, card] = modal(ui, group, "ChestSettingsScreen", {940, 1160}, 0.6f);
  placedAt(screen, layout::pause::screen);
  title(ui, card, "Settings", TextRole::Title, {0, 460}, palette::ink);
  soundAndLanguage(engine, ui, card, 190);
  wordButton(ui, card, "CloseButton", kBlue, "Close", "chestOverviewSettings", {0, -430});
  animate(screen, openScreenController());
  screen.setActive(false);
  return screen;
}

// Out of lives. The card's first line is the wallet's gems, under its caption and beside the
// gem, as the price on the continue button shows them.
void buildGameOver(UiBuilder& ui, GameObject& canvas) {
  auto [screen, card] = modal(ui, canvas, "GameOverScreen", {900, 960}, 0);
  placedAt(screen, layout::hud::canvas::gameOverScreen);
  placedAt(card, layout::gameOver::card);
  screen.setTag("GameOverScreen");
  // Centred with its gem whatever its width: the label fits its text, the gem hangs off its left
  // edge, and the pair's middle is the card's.
  constexpr float kGem = 60, kGap = 14;
  Text& wallet = ui.label(card, "TotalGemsText", "0", kMatchLabelSize, anchors::center, {(kGem + kGap) / 2, 145},
                          {120, 76});
  wallet.weight = FontWeight::Bold;
  wallet.wordWrap = false;
  wallet.gameObject().addComponent<ContentSizeFitter>().fitWidth = true;
  placedAt(wallet.gameObject(), layout::gameOver::cardChild::totalGemsText);
  icon(ui, wallet.gameObject(), "WalletGem", "sprites/ui/icon_gem.svg", anchors::left, {-kGap - kGem / 2, 4}, kGem);
  Text& yours = ui.label(card, "YourGems", "YourGems", TextRole::Caption, anchors::center, {0, 215},
                         {760, textBoxHeight(TextRole::Caption)});
  yours.color = palette::muted;
  localize(yours, "YourGems");
  title(ui, card, "GameOver", TextRole::Title, {0, 340}, palette::gold);
  Text& ask = ui.label(card, "ContinueQuestion", "ContinueQuestion", TextRole::Body, anchors::center, {0, 45},
                       {760, textBoxHeight(TextRole::Body)});
  ask.color = palette::muted;
  localize(ask, "ContinueQuestion");
  Button& more = wordButton(ui, card, "ContinueButton", kGold, "Continue", "gameOverAd", {0, -115}, {600, 160});
  const std::string price = std::to_string(pinrise::ButtonReferenceManager::continuePrice) + " <sprite=1>";
  Text& cost = ui.label(more.gameObject(), "Price", price, kMatchLabelSize, anchors::right, {-96, 6}, {170, 72},
                        HorizontalAlignment::Right);
  cost.weight = FontWeight::Bold;
  cost.spriteAsset = ui.inlineIcons();
  UiBuilder::labelOf(more).getComponent<RectTransform>()->anchoredPosition = {-50, 6};
  auto& look = more.gameObject().addComponent<pinrise::ContinuePriceLook>();
  look.price = pinrise::ButtonReferenceManager::continuePrice;
  look.priceLabel = &cost;
  look.face = more.gameObject().getComponent<Image>();
  wordButton(ui, card, "GiveUpButton", kRed, "GiveUp", "gameOverGiveUp", {0, -315}, {480, 130});
  animate(screen, popScreenController());
}

// One hand per flipper, inside the table above it, tapping toward it.
void buildHintHands(UiBuilder& ui, GameObject& canvas, pinrise::GameUIManager& hud) {
  RectTransform& holder = ui.rect(canvas, "HintHand", anchors::stretch, {0, 0}, {0, 0});
  placedAt(holder.gameObject(), layout::hud::canvas::hintHands);
  for (bool left : {true, false}) {
    // Upside down over the lowest open corner of the table, clear of the walls: the picture's
    // finger leans 32 degrees off its axis, so turned nearly round it points at the flipper.
    RectTransform& hand = ui.rect(holder.gameObject(), left ? "LeftHand" : "RightHand",
                                  left ? anchors::bottomLeft : anchors::bottomRight, {left ? 270.0f : -270.0f, 510},
                                  {170, 210});
    placedAt(hand.gameObject(), left ? layout::hud::hintHands::left : layout::hud::hintHands::right);
    hand.setRotation(left ? 172.0f : -172.0f);
    Image& picture = ui.image(hand.gameObject(), "Hand", "sprites/ui/hand.svg", anchors::stretch, {0, 0}, {0, 0});
    placedAt(picture.gameObject(), layout::hud::hintHand::picture);
    picture.raycastTarget = false;
    picture.flipX = !left;
    // Along the finger in the hand's own space (up, leaning as the picture's finger does), so the tap
    // goes toward the flipper; the two hands take turns.
    const float lean = std::sin(degToRad(32.0f));
    const Vec2 press{(left ? -lean : lean) * 42, std::cos(degToRad(32.0f)) * 42};
    auto& tapping = picture.gameObject().addComponent<Animator>(handTapController(press, left ? 0 : kHandTapCycle / 2));
    // Real time, as the screens: the lesson itself runs at time scale 1, but no hand should ever
    // freeze into a picture because a match is paused.
    tapping.updateMode = AnimatorUpdateMode::UnscaledTime;
    auto& h = hand.gameObject().addComponent<pinrise::HintHand>();
    h.settingsScreen = layout::resolve(&canvas, {layout::hud::canvas::settings, layout::pause::screen});
  }
  holder.gameObject().setActive(false);
  hud.hinthand = holder.gameObject();
}

// What the player sees after giving up: the new highscore, then the results with the offer to
// double the takings.
void buildPostGame(UiBuilder& ui, GameObject& root) {
  GameObject& post = ui.rect(root, "PostGameGUI", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  placedAt(post, layout::hud::root::postGame);
  post.setTag("PostGameGUI");

  Image& highscore = ui.image(post, "NewHighscoreScreen", "", anchors::stretch, {0, 0}, {0, 0});
  placedAt(highscore.gameObject(), layout::postGame::highscoreScreen);
  highscore.color = Color{0, 0, 0, 0};
  bindType(highscore.gameObject().addComponent<Button>(), "highscoreTapToContinue");
  icon(ui, highscore.gameObject(), "Trophy", "sprites/ui/icon_trophy.svg", anchors::center, {0, 420}, 360);
  UiBuilder::shareTextSizes(highscore.gameObject());
  title(ui, highscore.gameObject(), "NewHighscore", TextRole::Title, {0, 150}, palette::gold);
  Image& scoreCard = ui.panel(highscore.gameObject(), "ScoreCard", kCard, 48, anchors::center, {0, -120}, {720, 260});
  placedAt(scoreCard.gameObject(), layout::postGame::highscore::scoreCard);
  Text& caption = ui.label(scoreCard.gameObject(), "Caption", "Score", TextRole::Caption, anchors::center, {0, 70},
                           {600, 72});
  caption.color = palette::muted;
  localize(caption, "Score", {""});
  Text& best = ui.label(scoreCard.gameObject(), "HighscoreText", "0", 110, anchors::center, {0, -30}, {680, 140});
  best.weight = FontWeight::Bold;
  best.autoSize = true;
  best.wordWrap = false;
  placedAt(best.gameObject(), layout::postGame::scoreCard::highscoreText);
  Text& tap = ui.label(highscore.gameObject(), "TapToContinue", "TapToContinue", TextRole::Body, anchors::center,
                       {0, -420}, {800, textBoxHeight(TextRole::Body)});
  tap.color = palette::muted;
  localize(tap, "TapToContinue");
  highscore.gameObject().setActive(false);

  // One card: the match's score and takings above, and below them one section that first holds
  // the offer to double the takings and then the buttons that go on.
  GameObject& results = ui.rect(post, "MatchResults", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  results.setTag("MatchResults");
  placedAt(results, layout::postGame::results);
  Image& panel = ui.panel(results, "ResultsPanel", kCard, 48, anchors::center, {0, 0}, {900, 1280});
  GameObject& p = placedAt(panel.gameObject(), layout::postGame::resultsChild::panel);
  // The offer lies over the panel's lower half: one screen, one size per style.
  UiBuilder::shareTextSizes(results);
  // The first button and the last two trade places: earned chests are opened first, otherwise
  // the match ends here.
  placedAt(wordButton(ui, p, "OpenChestsButton", kGold, "OpenChests", "gameResultTapToContinue", {0, -345}, {640, 170})
               .gameObject(),
           layout::postGame::panel::openChestsButton);
  ui.image(p, "Ribbon", "sprites/ui/ribbon.svg", anchors::center, {0, 600}, {800, 160}).raycastTarget = false;
  title(ui, p, "Results", TextRole::Title, {0, 606}, palette::ink, 600);
  auto row = [&](const char* name, const char* iconSprite, const char* labelName, float y) {
    Image& r = ui.panel(p, name, "sprites/ui/row.svg", 32, anchors::center, {0, y}, {700, 150});
    icon(ui, r.gameObject(), "Icon", iconSprite, anchors::left, {90, 0}, 96);
    Text& amount = ui.label(r.gameObject(), labelName, "0", 72, anchors::center, {-160, 0}, {440, 110},
                            HorizontalAlignment::Left);
    amount.weight = FontWeight::Bold;
    // Held by its left edge, so the swell of a counted amount grows away from the icon.
    amount.gameObject().getComponent<RectTransform>()->pivot = {0, 0.5f};
  };
  row("ScoreRow", "sprites/ui/star.svg", "MatchResultsRScoreText", 410);
  row("CoinsRow", "sprites/ui/icon_coin.svg", "MatchResultsRCoinsText", 240);
  row("GemsRow", "sprites/ui/icon_gem.svg", "MatchResultsRGemsText", 70);
  Image& divider = ui.image(p, "Divider", "", anchors::center, {0, -60}, {700, 4});
  divider.color = Color{palette::muted.r, palette::muted.g, palette::muted.b, 0.3f};
  divider.raycastTarget = false;
  // Shown with the buttons that end the match here, when no chest was earned.
  Button& again = wordButton(ui, p, "PlayAgainButton", kGreen, "PlayAgain", "gameResultPlayAgain", {0, -320});
  placedAt(again.gameObject(), layout::postGame::panel::playAgainButton);
  Text& hint = ui.label(again.gameObject(), "ChestHint", "ChestHint", TextRole::Caption, anchors::top, {0, 60},
                        {640, textBoxHeight(TextRole::Caption)});
  hint.color = palette::muted;
  localize(hint, "ChestHint");
  placedAt(wordButton(ui, p, "HomeButton", kBlue, "Home", "gameResultHome", {0, -490}, {480, 130}).gameObject(),
           layout::postGame::panel::homeButton);
  p.setActive(false);

  // The offer is the card's lower section, laid over the buttons that wait below it until it is
  // answered.
  GameObject& offer = ui.rect(results, "DoubleOffer", anchors::center, {0, -345}, {820, 530}).gameObject();
  placedAt(offer, layout::postGame::resultsChild::doubleOffer);
  GameObject& offerCard = ui.panel(offer, "Card", "sprites/ui/row.svg", 32, anchors::stretch, {0, 0}, {0, 0}).gameObject();
  title(ui, offerCard, "DoubleRewards", TextRole::Heading, {0, 170}, palette::gold, 740, 2);
  wordButton(ui, offerCard, "DoubleButton", kGold, "Double", "gameSpecialResultAd", {0, -15}, {560, 150});
  wordButton(ui, offerCard, "DismissButton", kBlue, "NoThanks", "gameSpecialResultDismiss", {0, -180}, {460, 120});
  offer.setActive(false);
  p.addComponent<pinrise::ResultsOfferReveal>().offer = offer;
}

}  // namespace

GameObject& buildMatchHud(Engine& engine, GameObject& gameManagerObject) {
  UiBuilder ui(engine);
  auto& hud = managerPart<pinrise::GameUIManager>(gameManagerObject);
  configureGameChestManager(ui, managerPart<pinrise::GameChestManager>(gameManagerObject));

  GameObject& root = ui.canvas("HUD", 10);
  Image& tint = ui.image(root, "Tint", "", anchors::stretch, {0, 0}, {0, 0});
  placedAt(tint.gameObject(), layout::hud::root::tint);
  tint.color = Color{0.02f, 0.02f, 0.08f, 0.66f};
  tint.raycastTarget = false;
  // A deep veil over the table rather than a picture of its own: a second full-screen picture
  // would cost as much memory as the table's.
  Image& backdrop = ui.image(root, "PostGameBackground", "", anchors::stretch, {0, 0}, {0, 0});
  backdrop.color = Color{0.03f, 0.03f, 0.10f, 0.9f};
  backdrop.gameObject().setTag("PostGameBackground");
  placedAt(backdrop.gameObject(), layout::hud::root::postGameBackground);

  GameObject& canvas =
      placedAt(ui.rect(root, "HUDCanvas", anchors::stretch, {0, 0}, {0, 0}).gameObject(), layout::hud::root::canvas);
  GameObject& score = placedAt(ui.rect(canvas, "ScoreGroup", anchors::stretch, {0, 0}, {0, 0}).gameObject(),
                               layout::hud::canvas::scoreGroup);
  badge(ui, score, "SpecialScoreBadge", "sprites/ui/hud/badge_score.svg", "x3", anchors::topLeft, {160, -262},
        "SpecialScoreAppear", "SpecialScoreDisappear");
  counterLabel(ui, score, "ScoreText", "Score", anchors::topLeft, {200, -70}, {340, 100}, 76);
  GameObject& coins = placedAt(ui.rect(canvas, "CoinsGroup", anchors::stretch, {0, 0}, {0, 0}).gameObject(),
                               layout::hud::canvas::coinsGroup);
  badge(ui, coins, "SpecialCoinsBadge", "sprites/ui/hud/badge_coins.svg", "x2", anchors::topRight, {-160, -262},
        "SpecialCoinsAppear", "SpecialCoinsDisappear");
  icon(ui, coins, "CoinIcon", "sprites/ui/icon_coin.svg", anchors::topRight, {-346, -56}, 58);
  counterLabel(ui, coins, "CoinsText", "Coins", anchors::topRight, {-220, -56}, {180, 70}, 52);
  GameObject& gems = placedAt(ui.rect(canvas, "GemsGroup", anchors::stretch, {0, 0}, {0, 0}).gameObject(),
                              layout::hud::canvas::gemsGroup);
  icon(ui, gems, "GemIcon", "sprites/ui/icon_gem.svg", anchors::topRight, {-346, -130}, 58);
  counterLabel(ui, gems, "GemsText", "Gems", anchors::topRight, {-220, -130}, {180, 70}, 52);
  buildLives(ui, canvas, hud);
  buildSettings(engine, ui, canvas);
  GameObject& overviewSettings = buildOverviewSettings(engine, ui, canvas);
  buildGameOver(ui, canvas);
  placedAt(ui.rect(canvas, "Effects", anchors::stretch, {0, 0}, {0, 0}).gameObject(), layout::hud::canvas::effects);
  Text& times = ui.label(score, "ScoreMultiplierText", "x1", 44, anchors::topLeft, {120, -146}, {200, 72},
                         HorizontalAlignment::Left);
  times.color = palette::cyan;
  times.weight = FontWeight::Bold;
  times.gameObject().setTag("ScoreMultiplier");
  // The overview's settings lie below the unbox screen in the canvas; the unbox screen steps
  // aside while they are open.
  overviewSettings.addComponent<pinrise::HideWhileShown>().target =
      placedAt(buildChestUnboxScreen(ui, canvas, bindType), layout::hud::canvas::chestUnboxScreen);
  buildHintHands(ui, canvas, hud);
  GameObject& level = placedAt(ui.rect(canvas, "LevelGroup", anchors::stretch, {0, 0}, {0, 0}).gameObject(),
                               layout::hud::canvas::levelGroup);
  Text& levelText = ui.label(level, "LevelText", "", TextRole::Caption, anchors::bottomRight, {-170, 70}, {300, 70});
  placedAt(levelText.gameObject(), layout::hud::levelGroup::text);
  levelText.weight = FontWeight::Bold;
  levelText.color = palette::cyan;
  localize(levelText, "Level", {""});

  buildPostGame(ui, root);
  // Last in the canvas: over the game-over screen, and hidden with the rest when the match is
  // given up.
  ChestProgressBar bar = buildChestProgressBar(ui, canvas, anchors::top, {0, -390});
  bar.bar.setTag("ChestProgress");
  placedAt(bar.bar, layout::hud::canvas::chestProgress);
  bar.giveChestSprites(managerPart<pinrise::ChestProgressManager>(gameManagerObject));
  return canvas;
}

}  // namespace pinrise::content
