#include "match/GameUIManager.h"

#include <string>

#include "match/AmountText.h"
#include "match/GameManager.h"
#include "match/PlayerMatchData.h"
#include "platform/GameObject.h"
#include "platform/LocalizedText.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace pinrise {

namespace {

void setLabel(const platform::Ref<platform::Text>& label, std::string text) {
  if (label) label->setText(std::move(text));
}

// A label bound to a string-table entry ("Lives {0}") takes the value as the entry's argument,
// so it follows a change of language; an unbound one shows `fallback`.
void setArgument(const platform::Ref<platform::Text>& label, const std::string& value, const std::string& fallback) {
  if (!label) return;
  if (auto* bound = label->gameObject().getComponent<platform::LocalizedText>())
    bound->setArguments({value});
  else
    label->setText(fallback + value);
}

void setShown(const platform::Ref<platform::Text>& label, bool shown) {
  if (label) label->gameObject().setActive(shown);
}

}  // namespace

// The controller shares this object; looking it up each time keeps this header free of it.
GameManager* GameUIManager::controller() { return gameObject().getComponent<GameManager>(); }

void GameUIManager::updateText(const std::string& textType, float seconds) {
  GameManager* gm = controller();
  if (textType == "coins") {
    if (!coinsText) log().write("NO REFERENCE TO COINS TEXT!");
    else if (!gm) log().write("NO REFERENCE TO GAME MANAGER!");
    else coinsText->setText("<sprite=0> " + abbreviateAmount(gm->getCurrency("coins")));
  } else if (textType == "gems") {
    if (gm) setLabel(gemsText, "<sprite=1> " + abbreviateAmount(gm->getCurrency("gems")));
  } else if (textType == "score") {
    if (gm) setLabel(scoreText, abbreviateAmount(gm->getCurrency("score")));
  } else if (textType == "lives") {
    if (!gm) return;
    setArgument(livesText, generalNumber(gm->livesLeft), "Lives ");
    // The first-frame refresh only shows the lives; from then on running out ends the match.
    if (gm->livesLeft <= 0 && gm->matchDataLoaded) showGameOver();
  } else if (textType == "level") {
    if (PlayerMatchData* record = PlayerMatchData::matchInstance)
      setArgument(levelText, std::to_string(record->shownLevel()), "Level ");
  } else if (textType == "scoreMultiplier") {
    if (gm) setLabel(scoreMultiplierText, "x" + generalNumber(gm->getMultiplier("score")));
  } else if (textType == "coinsMultiplier") {
    if (gm) log().write("COINS MULTIPLIER NOW : " + generalNumber(gm->getMultiplier("coins")));
  } else if (textType == "specialCoinsTimer") {
    setLabel(specialCoinsTimeText, generalNumber(seconds) + "s");
  } else if (textType == "specialScoreTimer") {
    setLabel(specialScoreTimeText, generalNumber(seconds) + "s");
  } else {
    log().write("(updateText) INCORRECT TEXT TYPE!");
  }
}

void GameUIManager::startUIAnimation(const std::string& trigger) {
  if (trigger == "SpecialCoinsAppear") setShown(specialCoinsTimeText, true);
  else if (trigger == "SpecialCoinsDisappear") setShown(specialCoinsTimeText, false);
  else if (trigger == "SpecialScoreAppear") setShown(specialScoreTimeText, true);
  else if (trigger == "SpecialScoreDisappear") setShown(specialScoreTimeText, false);
  else log().write("(startUIAnimation) INCORRECT RIGGER NAME!");
}

void GameUIManager::FlashChestProgressBar() {}
void GameUIManager::toggleGameOverScreen() {}
void GameUIManager::toggleSettingsScreen() {}
void GameUIManager::toggleChestUnboxScreen() {}
void GameUIManager::togglePostGameBackground() {}
void GameUIManager::toggleChestProgress() {}
void GameUIManager::togglePostGameGUI(bool) {}
void GameUIManager::toggleResultsGameGUI(bool) {}
void GameUIManager::switchResultsScreen() {}
void GameUIManager::closeHighscoreScreen() {}
void GameUIManager::checkChestAmount() {}
void GameUIManager::toggleGameUI(bool, bool) {}
void GameUIManager::setTint(bool) {}
std::string GameUIManager::AbbreviateAmount(int32_t amount) { return abbreviateAmount(amount); }
void GameUIManager::onStart() {}
void GameUIManager::updateLives() {}
void GameUIManager::UpdateLivesIndicator(bool) {}
void GameUIManager::copyResultTexts(platform::GameObject&) {}
platform::Task GameUIManager::flashProgressBar(float) { co_return; }

void GameUIManager::pressSettingsButton() {
  // The match is already paused under the game-over screen; resuming it there would let the
  // drained ball play on.
  if (gameOverScreen && gameOverScreen->activeSelf()) return;
  if (settingsScreen) settingsScreen->setActive(!settingsScreen->activeSelf());
  if (GameManager* gm = controller()) gm->pauseGame(false, false, false);
}

void GameUIManager::showGameOver() {
  if (!gameOverScreen || gameOverScreen->activeSelf()) return;
  if (GameManager* gm = controller()) {
    setArgument(finalScoreText, abbreviateAmount(gm->score), "Score ");
    gm->pauseGame(false, true, false);
  }
  gameOverScreen->setActive(true);
}

}  // namespace pinrise
