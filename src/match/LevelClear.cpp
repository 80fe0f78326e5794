/*
 * Ends a level when something enters the exit's trigger, or on the N key while developer keys are
 * on. Both ways lead to FinishLevel, which pays, saves, starts the overlay and loads the next
 * scene within one call. It relies on the references that onStart takes from the object tagged
 * GameManager; without them it does nothing. The overlay gets its positions in canvas units,
 * measured while this scene still stands.
 */
#include "match/LevelClear.h"

#include "economy/ChestProgressManager.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "match/LevelClearOverlay.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "shared/AudioManager.h"
#include "shared/GameNames.h"

namespace pinrise {

void LevelClear::onStart() {
  platform::GameObject* manager = engine().findWithTag("GameManager");
  if (!manager) return;
  gameManager = manager->getComponent<GameManager>();
  progressBar = manager->getComponent<ChestProgressManager>();
}

void LevelClear::onUpdate() {
  if (engine().devKeys && engine().input().keyWentUp(platform::Key::N)) FinishLevel();
}

void LevelClear::onTriggerEnter2D(platform::Collider2D& /*other*/) { FinishLevel(); }

void LevelClear::FinishLevel() {
  GameManager* gm = gameManager.get();
  // The claim comes before any reward, so a refused call changes no points, chest progress or
  // saved data.
  if (!gm || !gm->claimLevelFinish()) return;
  // The overlay shows the measured difference rather than the constant: a score going from 2500 to
  // 12500 gives +10000.
  const int32_t before = gm->score;
  gm->modifyCurrency(names::score, 10000, false);
  if (progressBar) progressBar->AdvanceChestProgress();
  gm->saveMatchData();
  // Before the load: the overlay reads where the exit and the score are in this scene.
  showClear(gm->score - before);
  gm->loadNextScene();
}

void LevelClear::showClear(int32_t pointsAdded) {
  playSound(names::sound::achievement);
  const platform::GameObject* overlayTemplate = clearOverlay.get();
  if (!overlayTemplate) return;
  platform::GameObject& copy = engine().instantiate(*overlayTemplate);
  LevelClearOverlay* overlay = copy.getComponent<LevelClearOverlay>();
  // A copy without the component would never be played or remove itself, so it is destroyed here.
  if (!overlay) {
    copy.destroy();
    return;
  }

  const platform::Screen& screen = engine().screen();
  platform::Vec2 exit{platform::Screen::referenceWidth / 2, platform::Screen::referenceHeight / 2};
  const platform::Transform* place = platform::Transform::of(gameObject());
  if (const platform::Camera* camera = platform::Camera::main(engine()); camera && place)
    exit = screen.screenToCanvas(camera->worldToScreenPoint(place->position()));
  // Without a score label the points fly 300 units straight up from the exit.
  platform::Vec2 score{exit.x, exit.y + 300};
  GameManager* gm = gameManager.get();
  if (GameUIManager* hud = gm ? gm->gameUImanager.get() : nullptr; hud && hud->scoreText) {
    // The digits' centre is in the label's own coordinates, and the label's matrix brings it to
    // the overlay's.
    const platform::GameObject& label = hud->scoreText->gameObject();
    score = platform::matrixOf(label).apply(scoreDigitsCentre(platform::rectOf(label)));
  }
  overlay->play(exit, score, pointsAdded);
}

}  // namespace pinrise
