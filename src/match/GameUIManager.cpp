/*
 * Draws the match's counters, lives and badges from the GameManager's current values and switches
 * the screens that cover or follow play. onStart fills the references by tag and by place in the
 * scene tree, and the methods below skip a part that is null. updateText redraws one counter by
 * name, and its "lives" case can also open the game-over screen. The chest bar is shared by the
 * game-over screen, the settings screen and the flash, which keep out of each other's way through
 * gameOverActive and progressBarShown. After the match, togglePostGameGUI leads to the results, by
 * way of the highscore screen if the record was beaten.
 */
#include "match/GameUIManager.h"

#include <string>

#include "economy/ChestProgressManager.h"
#include "match/GameManager.h"
#include "match/HintHand.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/LocalizedText.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "profile/Profile.h"
#include "shared/AmountText.h"
#include "shared/AudioManager.h"
#include "shared/GameNames.h"
#include "shared/GameOverLayout.h"
#include "shared/HudLayout.h"
#include "shared/PauseLayout.h"
#include "shared/PlayerMatchData.h"
#include "shared/PostGameLayout.h"

namespace pinrise {

namespace keys = profile::keys;
namespace hud = layout::hud;
namespace postGame = layout::postGame;
using layout::resolve;
using platform::GameObject;

namespace {

void setLabel(const platform::Ref<platform::Text>& label, std::string text) {
  if (label) label->setText(std::move(text));
}

void setShown(const platform::Ref<GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

// Goes by the object's own flag, so two calls cancel out and callers must know the state they
// start from.
void flip(const platform::Ref<GameObject>& object) {
  if (object) object->setActive(!object->activeSelf());
}

// Takes null so that the outcome of a failed search can be passed straight in.
template <class T>
T* componentOf(GameObject* object) {
  return object ? object->getComponent<T>() : nullptr;
}

// Searches depth first and finishes one child's subtree before the next sibling, so with duplicate
// names the first in that order wins. The root's own name is not compared.
GameObject* findByName(GameObject& root, const std::string& name) {
  for (GameObject* c : root.children()) {
    if (c->name() == name) return c;
    if (GameObject* found = findByName(*c, name)) return found;
  }
  return nullptr;
}

// The badge next to a counter, in the counter's group, and the badge's timer.
void takeBadge(platform::Text* label, platform::Ref<platform::Animator>& animator, platform::Ref<platform::Text>& timer) {
  // Without a badge the animator ends up null, and startUIAnimation then does nothing for that
  // counter.
  GameObject* badge = label ? resolve(label->gameObject().parent(), hud::counterGroup::badge) : nullptr;
  animator = componentOf<platform::Animator>(badge);
  timer = componentOf<platform::Text>(resolve(badge, hud::badge::timer));
}

}  // namespace

std::string GameUIManager::AbbreviateAmount(int32_t amount) { return abbreviateAmount(amount); }

void GameUIManager::onStart() {
  platform::Engine& e = engine();
  GameObject* lives = e.findWithTag("LivesIndicator");
  livesIndicatorSpriteRef = componentOf<platform::Image>(lives);
  livesRow_ = resolve(lives, hud::livesIndicator::row);
  scoreText = componentOf<platform::Text>(e.findWithTag("Score"));
  scoreMultiplierText = componentOf<platform::Text>(e.findWithTag("ScoreMultiplier"));
  coinsText = componentOf<platform::Text>(e.findWithTag("Coins"));
  takeBadge(scoreText.get(), specialScoreTimeAnimator, specialScoreTimeText);
  takeBadge(coinsText.get(), specialCoinsTimeAnimator, specialCoinsTimeText);
  gemsText = componentOf<platform::Text>(e.findWithTag("Gems"));
  gameManager = gameObject().getComponent<GameManager>();

  // The canvas is the game-over screen's parent; the rest sits at fixed places under it.
  if (!gameOverScreen) gameOverScreen = e.findWithTag("GameOverScreen");
  GameObject* canvas = gameOverScreen ? gameOverScreen->parent() : nullptr;
  hudCanvas_ = canvas;
  // A reference that is already set is kept, here and in the similar checks below; the search only
  // fills an empty one.
  if (!chestScreen) chestScreen = resolve(canvas, hud::canvas::chestUnboxScreen);
  levelText = componentOf<platform::Text>(resolve(canvas, {hud::canvas::levelGroup, hud::levelGroup::text}));

  progressBar = e.findWithTag("ChestProgress");
  setShown(progressBar, false);
  if (gameOverScreen) {
    totalGemsText = componentOf<platform::Text>(
        resolve(gameOverScreen.get(), {layout::gameOver::card, layout::gameOver::cardChild::totalGemsText}));
    gameOverScreen->setActive(false);
  }
  // The tint hangs from the canvas's parent, so toggleGameUI, which walks the canvas's children,
  // does not reach it through that list.
  if (!tint) tint = resolve(canvas ? canvas->parent() : nullptr, hud::root::tint);
  if (!hinthand) hinthand = resolve(canvas, hud::canvas::hintHands);
  setShown(tint, false);
  if (!settingsScreen) settingsScreen = resolve(canvas, {hud::canvas::settings, layout::pause::screen});
  setShown(settingsScreen, false);
  postGameUI = e.findWithTag("PostGameGUI");
  setShown(postGameUI, false);
  postGameBackground = e.findWithTag("PostGameBackground");
  // This flips instead of hiding, so it relies on the background being active when the scene
  // starts.
  togglePostGameBackground();
  if (auto* bar = gameObject().getComponent<ChestProgressManager>()) bar->UpdateChestProgressUI();
}

// Values are read at the moment of the call, so a counter has to be changed first and refreshed
// afterwards. A name that matches no case is logged and changes no label.
void GameUIManager::updateText(const std::string& textType, float seconds) {
  GameManager* gm = gameManager.get();
  if (textType == "score") {
    if (gm) setLabel(scoreText, AbbreviateAmount(gm->getCurrency(names::score)));
  } else if (textType == "coins") {
    if (!coinsText) log().write("NO REFERENCE TO COINS TEXT!");
    else if (!gm) log().write("NO REFERENCE TO GAME MANAGER!");
    else coinsText->setText(AbbreviateAmount(gm->getCurrency(names::coins)));
  } else if (textType == "gems") {
    if (gm) setLabel(gemsText, AbbreviateAmount(gm->getCurrency(names::gems)));
  } else if (textType == "totalGems") {
    // This amount comes from the stored profile and not from the match, so it needs no
    // GameManager.
    setLabel(totalGemsText, AbbreviateAmount(profile::Profile(engine()).readClamped(profile::ranged::availableGems)));
  } else if (textType == "scoreMultiplier") {
    if (gm) setLabel(scoreMultiplierText, "x" + generalNumber(gm->getMultiplier(names::score)));
  } else if (textType == "coinsMultiplier") {
    if (gm) log().write("COINS MULTIPLIER NOW : " + generalNumber(gm->getMultiplier(names::coins)));
  } else if (textType == "lives") {
    updateLives();
  } else if (textType == "level") {
    PlayerMatchData* record = PlayerMatchData::matchInstance;
    if (!record || !levelText) return;
    // A localized label takes the number as an argument, because setText would replace its whole
    // text with the bare number.
    if (auto* bound = levelText->gameObject().getComponent<platform::LocalizedText>())
      bound->setArguments({std::to_string(record->shownLevel())});
    else
      levelText->setText(std::to_string(record->shownLevel()));
  } else if (textType == "specialScoreTimer") {
    setLabel(specialScoreTimeText, generalNumber(seconds) + "s");
  } else if (textType == "specialCoinsTimer") {
    setLabel(specialCoinsTimeText, generalNumber(seconds) + "s");
  } else {
    log().write("(updateText) INCORRECT TEXT TYPE!");
  }
}

void GameUIManager::updateLives() {
  GameManager* gm = gameManager.get();
  if (!gm) return;
  const float lives = gm->livesLeft;
  if (livesRow_) {
    const auto& icons = livesRow_->children();
    for (std::size_t i = 0; i < icons.size(); ++i) {
      // The sprite is set again on each refresh, so the last icon returns to lifeNormal once a
      // second life is gained.
      if (auto* image = icons[i]->getComponent<platform::Image>())
        image->sprite = (i == std::size_t{hud::livesRow::lastLife} && lives == 1) ? lifeLow : lifeNormal;
      // Icon i stands for life i + 1: with 2 lives, icons 0 and 1 are on (2 >= 1, 2 >= 2) and icon
      // 2 is off (2 >= 3 fails).
      icons[i]->setActive(lives >= static_cast<float>(i + 1));
    }
  }
  if (lives == 1) {
    UpdateLivesIndicator(false);
  } else if (lives > 0) {
    UpdateLivesIndicator(true);
  } else {
    UpdateLivesIndicator(false);
    // toggleGameOverScreen flips, so a repeated "lives" refresh at zero would close the screen
    // again without this check. The post-game UI counts too, because togglePostGameGUI itself sets
    // the lives to 0.
    const bool overOpen = gameOverScreen && gameOverScreen->activeSelf();
    const bool postGameOpen = postGameUI && postGameUI->activeSelf();
    if (!overOpen && !postGameOpen) {
      playSound(names::sound::gameOver);
      toggleGameOverScreen();
      updateText("totalGems", 0);
    }
  }
}

// The stored upgrade level picks both the frame sprite and the row's left padding, which shrinks
// as the level rises: level 0 uses the _3 pair with 129, level 2 the _5 pair with 40. An unknown
// level is logged and leaves both as they were.
void GameUIManager::UpdateLivesIndicator(bool normal) {
  const int32_t level = profile::Profile(engine().prefs()).get(keys::livesLevel);
  const platform::Sprite* sprite = nullptr;
  float padding = 0;
  switch (level) {
    case 0: sprite = normal ? &livesIndicatorNormal_3 : &livesIndicatorLow_3; padding = 129; break;
    case 1: sprite = normal ? &livesIndicatorNormal_4 : &livesIndicatorLow_4; padding = 85; break;
    case 2: sprite = normal ? &livesIndicatorNormal_5 : &livesIndicatorLow_5; padding = 40; break;
    default: log().write("(UpdateLivesIndicator) INCORRECT LIVES UPGRADE LEVEL!"); return;
  }
  if (livesIndicatorSpriteRef) livesIndicatorSpriteRef->sprite = *sprite;
  if (auto* row = componentOf<platform::HorizontalLayoutGroup>(livesRow_.get())) row->padding.left = padding;
}

void GameUIManager::startUIAnimation(const std::string& triggerName) {
  platform::Animator* badge = nullptr;
  std::string opposite;
  if (triggerName == "SpecialCoinsAppear") badge = specialCoinsTimeAnimator.get(), opposite = "SpecialCoinsDisappear";
  else if (triggerName == "SpecialCoinsDisappear") badge = specialCoinsTimeAnimator.get(), opposite = "SpecialCoinsAppear";
  else if (triggerName == "SpecialScoreAppear") badge = specialScoreTimeAnimator.get(), opposite = "SpecialScoreDisappear";
  else if (triggerName == "SpecialScoreDisappear") badge = specialScoreTimeAnimator.get(), opposite = "SpecialScoreAppear";
  else {
    log().write("(startUIAnimation) INCORRECT RIGGER NAME!");
    return;
  }
  if (!badge) return;
  // Clears an opposite trigger that may still be waiting, so that an appear and a disappear asked
  // for in quick succession do not compete.
  badge->resetTrigger(opposite);
  badge->setTrigger(triggerName);
}

// --- screens -----------------------------------------------------------------------------------

void GameUIManager::toggleGameOverScreen() {
  // The flag flips even if there is no screen object; toggleSettingsScreen and the flash go by
  // this flag, not by the screen.
  gameOverActive = !gameOverActive;
  if (GameManager* gm = gameManager.get()) gm->pauseGame(false, false, false);
  setShown(tint, gameOverActive);
  // The bar is flipped along with the screen, so opening and closing leave it as it was as long as
  // nothing else flips it in between. flashProgressBar therefore holds back its own flips while
  // gameOverActive is set.
  toggleChestProgress();
  if (!gameOverScreen) return;
  flip(gameOverScreen);
  if (auto* animator = gameOverScreen->getComponent<platform::Animator>()) animator->setTrigger("pop");
}

void GameUIManager::toggleSettingsScreen() {
  if (gameOverActive) return;
  if (GameManager* gm = gameManager.get()) gm->pauseGame(false, false, false);
  // Must be read before the flip below, since it decides whether this call is closing the screen.
  const bool wasOpen = settingsScreen && settingsScreen->activeSelf();
  // Opening hides the bar; closing shows it only if the flash last recorded it as shown. If the
  // flash reached its step i = 2 meanwhile, progressBarShown is true and the bar comes back.
  setShown(progressBar, wasOpen && progressBarShown);
  flip(settingsScreen);
  setShown(tint, settingsScreen && settingsScreen->activeSelf());
  if (hinthand) {
    // The hands check whether the settings screen is open, so this has to come after the flip.
    for (int side : {hud::hintHands::left, hud::hintHands::right})
      if (auto* hand = componentOf<HintHand>(resolve(hinthand.get(), side))) hand->UpdateGameHandVisibility();
  }
}

void GameUIManager::pressSettingsButton() {
  // As a tap would: a button that is out of sight (the HUD hidden after giving up) takes none.
  GameObject* group = settingsScreen ? settingsScreen->parent() : nullptr;
  GameObject* buttonObject = resolve(group, layout::pause::button);
  // activeInHierarchy is needed here because a button under a hidden group still has its own flag
  // set.
  if (!buttonObject || !buttonObject->activeInHierarchy()) return;
  if (auto* button = buttonObject->getComponent<platform::Button>()) button->click();
}

void GameUIManager::toggleChestUnboxScreen() {
  // Searches again in case onStart found no chest screen.
  if (!chestScreen) chestScreen = engine().findWithTag("ChestUnboxScreen");
  flip(chestScreen);
}

void GameUIManager::togglePostGameBackground() { flip(postGameBackground); }
void GameUIManager::toggleChestProgress() { flip(progressBar); }
void GameUIManager::setTint(bool shown) { setShown(tint, shown); }

void GameUIManager::toggleGameUI(bool value, bool settingsVisible) {
  if (!hudCanvas_) return;
  // Only the canvas's direct children are set, and their earlier states are not remembered. A
  // skipped "Settings" keeps its state and is not forced on.
  for (GameObject* child : hudCanvas_->children()) {
    if (settingsVisible && child->name() == "Settings") continue;
    child->setActive(value);
  }
}

// --- after the match ---------------------------------------------------------------------------

void GameUIManager::togglePostGameGUI(bool value) {
  // The background flips on each call, whatever `value` is, so opening and closing calls have to
  // alternate.
  togglePostGameBackground();
  GameManager* gm = gameManager.get();
  if (gm) gm->livesLeft = 0;
  setShown(postGameUI, value);
  if (!value || !postGameUI) return;
  const int32_t score = gm ? gm->score : 0;
  // A tie goes straight to the results: with 5000 stored, a score of 5000 skips the highscore
  // screen and 5001 opens it. The record is only read here, so a new one must be stored after this
  // call; stored earlier, it would equal the score and the screen would not appear.
  if (profile::Profile(engine()).readClamped(profile::ranged::playerHighscore) >= score) {
    toggleResultsGameGUI(true);
    return;
  }
  GameObject* highscore = resolve(postGameUI.get(), postGame::highscoreScreen);
  if (!highscore) return;
  highscore->setActive(true);
  if (auto* label = componentOf<platform::Text>(resolve(postGameUI.get(), postGame::path::highscoreText)))
    label->setText(std::to_string(score));
}

// Resumes the path to the results that togglePostGameGUI left for the highscore screen.
void GameUIManager::closeHighscoreScreen() {
  setShown(resolve(postGameUI.get(), postGame::highscoreScreen), false);
  toggleResultsGameGUI(true);
}

// With false the whole post-game UI is hidden, while the panel inside keeps its own flag.
void GameUIManager::toggleResultsGameGUI(bool value) {
  setShown(postGameUI, value);
  if (!value || !postGameUI) return;
  GameObject* panel = resolve(postGameUI.get(), postGame::path::panel);
  if (!panel) return;
  panel->setActive(true);
  copyResultTexts(*panel);
  checkChestAmount();
}

void GameUIManager::switchResultsScreen() {
  GameObject* results = engine().findWithTag("MatchResults");
  if (!results) return;
  setShown(resolve(results, postGame::resultsChild::doubleOffer), false);
  GameObject* panel = resolve(results, postGame::resultsChild::panel);
  if (!panel) return;
  panel->setActive(true);
  // The panel is filled at the switch, so it picks up counters redrawn while the offer was open.
  copyResultTexts(*panel);
  checkChestAmount();
}

// The results show the counters exactly as the HUD last drew them.
void GameUIManager::copyResultTexts(GameObject& panel) {
  // Text is copied, not values, so updateText must have run for a counter before its result is
  // right. A missing HUD label gives "0".
  if (auto* label = componentOf<platform::Text>(findByName(panel, "MatchResultsRScoreText")))
    label->setText(scoreText ? scoreText->text() : "0");
  if (auto* label = componentOf<platform::Text>(findByName(panel, "MatchResultsRCoinsText")))
    label->setText(coinsText ? coinsText->text() : "0");
  if (auto* label = componentOf<platform::Text>(findByName(panel, "MatchResultsRGemsText")))
    label->setText(gemsText ? gemsText->text() : "0");
}

void GameUIManager::checkChestAmount() {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  if (!record || !postGameUI) return;
  GameObject* panel = resolve(postGameUI.get(), postGame::path::panel);
  if (!panel) return;
  // The two sides exclude each other: with 2 earned cases the open-chests button is on and
  // play-again and home are off; with 0 it is the other way round.
  const bool earned = record->earnedCases != 0;
  if (GameObject* notice = resolve(panel, postGame::panel::openChestsButton)) notice->setActive(earned);
  for (int button : {postGame::panel::playAgainButton, postGame::panel::homeButton})
    if (GameObject* none = resolve(panel, button)) none->setActive(!earned);
}

void GameUIManager::countUpResults(int32_t coinsFrom, int32_t gemsFrom) {
  GameObject* results = engine().findWithTag("MatchResults");
  GameObject* panel = resolve(results, postGame::resultsChild::panel);
  GameManager* gm = gameManager.get();
  if (!panel || !gm) return;
  // An earlier count is stopped first, or two tasks would write different amounts into the same
  // labels.
  stopTask(countUp_);
  // The targets are passed by value, so the count heads for the amounts held at this moment even
  // if the counters change later.
  countUp_ = startTask(countResultsUp(panel, coinsFrom, gemsFrom, gm->coins, gm->gems));
}

platform::Task GameUIManager::countResultsUp(platform::Ref<GameObject> panel, int32_t coinsFrom, int32_t gemsFrom,
                                             int32_t coinsTo, int32_t gemsTo) {
  constexpr float kSeconds = 0.9f;
  platform::Text* coins = componentOf<platform::Text>(findByName(*panel, "MatchResultsRCoinsText"));
  platform::Text* gems = componentOf<platform::Text>(findByName(*panel, "MatchResultsRGemsText"));
  auto between = [](int32_t from, int32_t to, double share) {
    // Working in double keeps the difference from overflowing int32_t; the cast back drops the
    // fraction.
    return static_cast<int32_t>(static_cast<double>(from) + (static_cast<double>(to) - from) * share);
  };
  // The amounts swell while they count and settle when they land, so the doubling reads as a
  // gain even where a count is short. Real time: the match stays paused under the results.
  for (platform::Text* label : {coins, gems})
    if (label) platform::Tween::scale(label->gameObject(), {1.2f, 1.2f, 1}, 0.15f).realTime().ease(platform::Ease::OutQuad);
  playSound(names::sound::coin);
  for (float elapsed = 0; elapsed < kSeconds; elapsed += engine().time().unscaledDeltaTime) {
    const double t = elapsed / kSeconds;
    // Halfway, at 0.45 s, t is 0.5 and the share is 1 - 0.25 = 0.75, so a count from 100 to 200
    // already shows 175.
    const double share = 1 - (1 - t) * (1 - t);  // quick at first, settling on the sum
    if (coins) coins->setText(AbbreviateAmount(between(coinsFrom, coinsTo, share)));
    if (gems) gems->setText(AbbreviateAmount(between(gemsFrom, gemsTo, share)));
    co_await platform::nextFrame();
    // The raw label pointers belong to objects under the panel, so the panel is checked after each
    // wait before they are used again.
    if (!panel) co_return;
  }
  // The loop ends before the share reaches 1, so the last frame may fall short of the sum. Copying
  // the HUD's texts closes the gap, which requires those labels to be up to date by now.
  copyResultTexts(*panel);
  for (platform::Text* label : {coins, gems})
    if (label) platform::Tween::scale(label->gameObject(), {1, 1, 1}, 0.3f).realTime().ease(platform::Ease::OutBack);
}

// --- the chest bar's flash ---------------------------------------------------------------------

void GameUIManager::FlashChestProgressBar() { startTask(flashProgressBar(0.5f)); }

// Makes six steps, the first after one delay and the last after six, so 3 seconds at 0.5. An even
// number of flips returns the bar to where it started: hidden, then on at i = 0, 2, 4 and off at i
// = 1, 3, 5.
platform::Task GameUIManager::flashProgressBar(float delay_length) {
  co_await platform::waitSeconds(delay_length);
  for (int i = 0; i < 6; ++i) {
    // A pause or the game over can land on the very frame of a step, after its own screen has
    // set the bar: the bar then stays as that screen left it, and closing the settings brings
    // back what the flash has reached.
    const bool screenOpen = gameOverActive || (settingsScreen && settingsScreen->activeSelf());
    if (!screenOpen) toggleChestProgress();
    // Recorded even when the flip was skipped, so that toggleSettingsScreen can catch up on
    // closing. The last step, i = 5, leaves it false.
    progressBarShown = (i % 2 == 0);
    if (i < 5) co_await platform::waitSeconds(delay_length);
  }
}

}  // namespace pinrise
