/*
 * Sorts a tap by the button's type string and passes it to the match, UI or chest manager,
 * skipping a manager that is absent. Closing the settings and continuing after a game over run as
 * coroutines: they trigger the screen's pop animation, wait for it and only then toggle the
 * screen. Both share one closing flag, which startClosing sets and the coroutine itself must
 * clear.
 */
#include "match/ButtonReferenceManager.h"

#include <algorithm>

#include "match/GameChestManager.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "profile/Profile.h"
#include "shared/AudioManager.h"
#include "shared/GameNames.h"
#include "shared/LedgerLine.h"
#include "shared/MatchArithmetic.h"

namespace pinrise {

namespace keys = profile::keys;

namespace {

// Waits while the screen's current animation (first layer) has played 90 % or less; a screen
// without an animator does not hold the sequence up.
platform::WaitAwaiter whilePlaying(platform::Ref<platform::GameObject> screen) {
  // Screen and animator are looked up again at each check, so a screen that is missing or
  // inactive, or an animator that is disabled, ends the wait instead of blocking it.
  return platform::waitWhile([screen] {
    platform::Animator* animator = screen ? screen->getComponent<platform::Animator>() : nullptr;
    return animator && animator->enabled() && screen->activeInHierarchy() &&
           animator->currentState(0).normalizedTime <= 0.9f;
  });
}

void pop(const platform::Ref<platform::GameObject>& screen) {
  if (auto* animator = screen ? screen->getComponent<platform::Animator>() : nullptr) animator->setTrigger("pop");
}

}  // namespace

void ButtonReferenceManager::onStart() { findManagers(); }

// All three managers are expected on the one tagged object. If it is not found the references stay
// as they were, and a later tap can try again.
void ButtonReferenceManager::findManagers() {
  platform::GameObject* manager = engine().findWithTag("GameManager");
  if (!manager) return;
  gameManager = manager->getComponent<GameManager>();
  gameUIManager = manager->getComponent<GameUIManager>();
  gameChestManager = manager->getComponent<GameChestManager>();
}

void ButtonReferenceManager::click() {
  playSound(names::sound::click);
}

void ButtonReferenceManager::giveUp() {
  click();
  if (GameUIManager* ui = gameUIManager.get()) {
    ui->toggleGameUI(false, false);
    ui->togglePostGameGUI(true);
    ui->setTint(false);
  }
}

void ButtonReferenceManager::ManageButton() {
  // A tap can come before this button's first frame (a script, or a button made this frame).
  if (!gameManager && !gameUIManager) findManagers();
  // Each of the three may still be null after the lookup, so the branches test the one they use.
  GameManager* gm = gameManager.get();
  GameUIManager* ui = gameUIManager.get();
  GameChestManager* chests = gameChestManager.get();
  const std::string& t = buttonType;

  if (t == "gameSettings") {
    click();
    if (!ui) return;
    // Settings that are showing go through the animated close; hidden ones are opened directly.
    if (ui->settingsScreen && ui->settingsScreen->activeSelf()) {
      startClosing(CloseSettings());
    } else {
      ui->toggleSettingsScreen();
    }
  } else if (t == "gameSettingsClose") {
    click();
    startClosing(CloseSettings());
  } else if (t == "giveUpEarly" || t == "gameOverGiveUp") {
    giveUp();
  } else if (t == "gameOverAd") {
    click();
    // With 9 gems the tap only clicks; with 10 the close begins. Nothing is charged yet:
    // CloseGameOver takes the gems after the animation.
    if (profile::Profile(engine()).readClamped(profile::ranged::availableGems) < continuePrice) return;
    startClosing(CloseGameOver());
  } else if (t == "highscoreTapToContinue") {
    click();
    if (ui) ui->closeHighscoreScreen();
  } else if (t == "gameSpecialResultAd") {
    click();
    // Read before doubleCurrency changes them, so that the results screen can count up from the
    // old amounts.
    const int32_t coinsBefore = gm ? gm->coins : 0;
    const int32_t gemsBefore = gm ? gm->gems : 0;
    if (gm) gm->doubleCurrency();
    if (ui) {
      ui->switchResultsScreen();
      ui->countUpResults(coinsBefore, gemsBefore);
    }
  } else if (t == "gameSpecialResultDismiss") {
    click();
    if (ui) ui->switchResultsScreen();
  } else if (t == "gameResultTapToContinue") {
    if (chests) chests->checkIfChestsPresent();
  } else if (t == "gameResultHome" || t == "chestOverviewHome") {
    click();
    // Going home and playing again differ only in the flag passed to saveMatchResults.
    if (gm) gm->saveMatchResults(false);
  } else if (t == "gameResultPlayAgain" || t == "chestOverviewPlayAgain") {
    click();
    if (gm) gm->saveMatchResults(true);
  } else if (t == "chestOverviewSettings") {
    click();
    if (chests) chests->toggleSettingsScreen();
  } else if (t == "chestOpenAll") {
    click();
    if (chests) chests->openAllChests();
  } else if (t == "chestContinue") {
    if (chests) chests->progressChest();
  } else if (t == "sfxButton" || t == "musicButton" || t == "nextLanguage" || t == "previousLanguage") {
    // For these types a click sound is all that this class adds.
    click();
  } else {
    log().write("(ManageButton) WRONG BUTTON TYPE!");
  }
}

// A screen closes once: a second tap while it shrinks away would charge a continue twice or open
// the settings again behind the closing ones.
void ButtonReferenceManager::startClosing(platform::Task sequence) {
  if (closing_) return;
  // Set before the task starts and shared by both sequences, so closing settings also hold off a
  // continue. Each way out of a sequence has to clear it; a new early return that forgot to would
  // leave this button unable to close a screen again.
  closing_ = true;
  startTask(std::move(sequence));
}

platform::Task ButtonReferenceManager::CloseSettings() {
  GameUIManager* ui = gameUIManager.get();
  if (!ui) {
    closing_ = false;
    co_return;
  }
  platform::Ref<platform::GameObject> screen = ui->settingsScreen;
  pop(screen);
  // A single wait ends once whatever state is current passes 90 %. Right after the trigger that
  // can still be the state before the pop, in which case the second wait covers the pop itself.
  co_await whilePlaying(screen);
  co_await whilePlaying(screen);
  closing_ = false;
  // The manager is fetched again because frames have passed since the check at the top.
  if (GameUIManager* hud = gameUIManager.get()) hud->toggleSettingsScreen();
}

platform::Task ButtonReferenceManager::CloseGameOver() {
  GameUIManager* ui = gameUIManager.get();
  if (!ui) {
    closing_ = false;
    co_return;
  }
  platform::Ref<platform::GameObject> screen = ui->gameOverScreen;
  pop(screen);
  co_await whilePlaying(screen);
  co_await whilePlaying(screen);
  // Taken after the waits; no suspension follows, so the same pointer serves for the launch at the
  // end.
  GameManager* gm = gameManager.get();
  if (gm) gm->modifyLives(1);
  profile::Profile p(engine());
  const int32_t gemsBefore = p.readClamped(profile::ranged::availableGems);
  // The floor keeps the wallet from going negative: 12 gems become 2, while 6 would give -4 and
  // are stored as 0.
  p.set(keys::availableGems, std::max(saturatingAdd(gemsBefore, -continuePrice), 0));
  // Stored at once: a continue that a kill cut short must not have been free.
  p.save();
  // The wallet is read back so that the line shows the real change: -10 for 12 gems, but -6 for a
  // wallet of 6.
  LedgerLine("continue", "-").add(names::gems, int64_t(p.readClamped(profile::ranged::availableGems)) - gemsBefore).write(log());
  closing_ = false;
  if (GameUIManager* hud = gameUIManager.get()) hud->toggleGameOverScreen();
  if (gm) gm->launchBall(0);
}

}  // namespace pinrise
